#include "common/kit/PropertyOptions.h"

#include "common/foundation/NumberText.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace {

using Row = std::unique_ptr<CMPropertyItem>;

struct TypedValue {
    PropertyKind kind;
    PropertyValue value;
};

TypedValue GetDefault(const AVOption& option) {
    const auto& initial = option.default_val;
    switch (option.type) {
    case AV_OPT_TYPE_FLAGS:
        return {PropertyKind::Flags, initial.i64};
    case AV_OPT_TYPE_INT:
    case AV_OPT_TYPE_BOOL:
        return {PropertyKind::Int, initial.i64};
    case AV_OPT_TYPE_INT64:
    case AV_OPT_TYPE_UINT64:
    case AV_OPT_TYPE_CHANNEL_LAYOUT:
        return {PropertyKind::Int64, initial.i64};
    case AV_OPT_TYPE_DOUBLE:
        return {PropertyKind::Double, initial.dbl};
    case AV_OPT_TYPE_FLOAT:
        return {PropertyKind::Float, double(float(initial.dbl))};
    case AV_OPT_TYPE_RATIONAL: {
        const AVRational ratio = av_d2q(initial.dbl, INT_MAX);
        return {PropertyKind::Rational, PropertyRational{ratio.num, ratio.den}};
    }
    case AV_OPT_TYPE_DURATION:
        return {PropertyKind::Text, FormatDoubleInvariant(double(initial.i64) / AV_TIME_BASE, 0, 6)};
    case AV_OPT_TYPE_PIXEL_FMT:
        return {PropertyKind::Text, QString(av_get_pix_fmt_name(AVPixelFormat(initial.i64)))};
    case AV_OPT_TYPE_SAMPLE_FMT:
        return {PropertyKind::Text, QString(av_get_sample_fmt_name(AVSampleFormat(initial.i64)))};
    default: // texts, and what is given as one: sizes, rates, colours, layouts, dictionaries, binary data
        return {PropertyKind::Text, QString(initial.str)};
    }
}

QString GetOptionLetters(int flags) {
    constexpr std::pair<int, char> kLetters[] = {
        {AV_OPT_FLAG_ENCODING_PARAM, 'E'}, {AV_OPT_FLAG_DECODING_PARAM, 'D'}, {1 << 2, 'M'},
        {AV_OPT_FLAG_AUDIO_PARAM, 'A'},    {AV_OPT_FLAG_VIDEO_PARAM, 'V'},    {AV_OPT_FLAG_SUBTITLE_PARAM, 'S'}};
    QString letters;
    for (const auto& [flag, letter] : kLetters)
        letters += QChar(flags & flag ? letter : '.');
    return letters;
}

Row MakeRow(const AVOption& option, const TypedValue& initial) {
    auto row = std::make_unique<CMPropertyItem>(initial.kind, option.name);
    row->Initialize(initial.value);
    row->m_help = option.help;
    row->m_minimum = option.min;
    row->m_maximum = option.max;
    row->m_userFlags = uint32_t(option.flags);
    row->m_optionLetters = GetOptionLetters(option.flags);
    row->m_display = CMPropertyItem::kShowChoiceName;
    return row;
}

void AddConstant(CMPropertyItem& row, const AVOption& constant) {
    if (row.GetKind() == PropertyKind::Flags)
        row.AddRow(MakeRow(constant, {PropertyKind::FlagBit, constant.default_val.i64}));
    else if (row.GetKind() == PropertyKind::Text)
        row.AddChoice(MakeRow(constant, {PropertyKind::Text, QString(constant.name)}));
    else
        row.AddChoice(MakeRow(constant, {PropertyKind::Int64, constant.default_val.i64}));
}

void AddOptionRow(CMPropertyItem& parent, const AVOption& option, std::span<const AVOption* const> options) {
    CMPropertyItem& row = *parent.AddRow(MakeRow(option, GetDefault(option)));
    if (option.type == AV_OPT_TYPE_BOOL) {
        if (option.min < 0)
            row.AddIntChoice("auto", -1);
        row.AddIntChoice("false", 0);
        row.AddIntChoice("true", 1);
    }
    for (const AVOption* other : options) {
        if (other->type == AV_OPT_TYPE_CONST && option.unit && qstrcmp(option.unit, other->unit) == 0)
            AddConstant(row, *other);
    }
}

} // namespace

void AddClassOptions(CMPropertyItem& parent, const AVClass* optionClass, int mask) {
    std::vector<const AVOption*> options;
    for (const AVOption* option = nullptr; (option = av_opt_next(&optionClass, option));) {
        if (option->flags & mask)
            options.push_back(option);
    }
    for (const AVOption* option : options) {
        if (option->type != AV_OPT_TYPE_CONST)
            AddOptionRow(parent, *option, options);
    }
    parent.SetExpanded(true);
}

void AddFormatOptions(CMPropertyItem& parent, int mask) {
    AddClassOptions(parent, avformat_get_class(), mask);
}

void AddCodecOptions(CMPropertyItem& parent, int mask) {
    AddClassOptions(parent, avcodec_get_class(), mask);
}

bool AddMuxerOptions(CMPropertyItem& parent, const QString& formatName, int mask) {
    const AVOutputFormat* const muxer = av_guess_format(formatName.toUtf8().constData(), nullptr, nullptr);
    if (muxer)
        AddClassOptions(parent, muxer->priv_class, mask);
    return muxer != nullptr;
}

bool AddEncoderOptions(CMPropertyItem& parent, int codecId, int mask) {
    const AVCodec* const encoder = avcodec_find_encoder(AVCodecID(codecId));
    if (encoder)
        AddClassOptions(parent, encoder->priv_class, mask);
    return encoder != nullptr;
}
