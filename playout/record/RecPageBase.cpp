#include "playout/record/RecPageBase.h"

#include "common/foundation/NumberText.h"
#include "playout/setup/ValueMenu.h"

#include <cmath>

void CRecPageBase::ShowAndReport(Command command) {
    ShowProfile();
    ReportChange(command);
}

bool CRecPageBase::ChooseCodec(int buttonId, const std::vector<AVCodecID>& codecs, AVCodecID& codec) {
    const AVCodecID previous = codec;
    CValueMenu menu(codec);
    for (const AVCodecID offered : codecs)
        menu.Add(GetRecordCodec(offered)->name, offered);
    menu.Choose(this, buttonId, codec);
    return codec != previous;
}

void CRecPageBase::AddBitRateEdit(int id, Box box, double unit, const AVCodecID& codec, int64_t& bitRate) {
    AddLiveEdit(id, {}, box, EditStyle::Right, [=, this, &codec, &bitRate] {
        const RecordCodec& limits = *GetRecordCodec(codec);
        const double typed = GetDlgItemDouble(this, id) * unit;
        bitRate = typed > 0 ? std::llround(std::clamp<double>(typed, limits.minBitRate, limits.maxBitRate)) : 0;
        ReportChange();
    });
    BindCommand(id, CommandCode::EditKillFocus, [=, this, &codec, &bitRate] { ShowBitRate(id, unit, codec, bitRate); });
}

void CRecPageBase::ShowBitRate(int id, double unit, AVCodecID codec, int64_t bitRate) {
    const RecordCodec& limits = *GetRecordCodec(codec);
    EnableDlgItem(this, id, limits.defaultBitRate > 0);
    ShowText(id, FormatDoubleMax2OrEmpty(double(limits.GetBitRate(bitRate)) / unit));
}
