#include "playout/model/ClipItem.h"

#include "common/foundation/Format.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"
#include "playout/model/BlockItem.h"
#include "playout/model/FileNameParser.h"
#include "playout/model/OptionalAttributes.h"

std::span<const CPlayItem::Property> CClipItem::GetPropertyTable() const {
    static constexpr Property kTable[] = {
        {"File", &CClipItem::m_file},          {"Subtitles", &CClipItem::m_subtitles},
        {"CCaptions", &CClipItem::m_captions}, {"TrimIn", &CClipItem::m_trimIn},
        {"TrimOut", &CClipItem::m_trimOut},    {"TrimGroup", &CClipItem::m_trimGroup},
        {"TrimPart", &CClipItem::m_trimPart},
    };
    return kTable;
}

void CClipItem::CopyFrom(const CTreeNode& other) {
    CPlayItem::CopyFrom(other);
    const auto* clip = dynamic_cast<const CClipItem*>(&other);
    if (!clip)
        return;
    m_file = clip->m_file;
    m_subtitles = clip->m_subtitles;
    m_captions = clip->m_captions;
    m_media = clip->m_media;
    m_trimIn = clip->m_trimIn;
    m_trimOut = clip->m_trimOut;
    m_trimGroup = 0;
    m_trimPart = 0;
    m_audioStream = clip->m_audioStream;
    m_parameters = clip->m_parameters;
    m_insideEvents = clip->m_insideEvents ? clip->m_insideEvents->CloneList() : nullptr;
}

int64_t CClipItem::GetDuration() const {
    if (!IsValid())
        return 0;
    const int64_t length = (m_trimOut != 0 ? m_trimOut : m_media.duration) - m_trimIn;
    return length <= 0 ? m_media.duration : std::min(length, m_media.duration);
}

void CClipItem::SetFile(const QString& path) {
    m_file = path;
    m_name = ExtractFileTitle(m_file);
    ApplyFileNameParser(nullptr);
}

void CClipItem::ApplyFileNameParser(const CFileNameParser* parser) {
    m_parameters.RemoveAll();
    if (parser)
        parser->Match(m_name, m_parameters, CFileNameParser::Mode::Always);
    else
        g_FileNameParser.Match(m_name, m_parameters, CFileNameParser::Mode::IfActive);
    SetCategory(m_parameters.GetValueOr("Category", GetCategory()));
    SetNote(m_parameters.GetValueOr("Note", GetNote()));
}

QString CClipItem::FormatDisplayName() const {
    if (m_media.validity & ClipMedia::kMissing)
        return Format("<<%s>>", m_name);
    if (m_media.validity & ClipMedia::kNotMedia)
        return Format("?? %s ??", m_name);
    if (m_media.validity & ClipMedia::kNoStreams)
        return Format("!>>%s>>", m_name);
    return m_name;
}

bool CClipItem::SetMedia(ClipMedia media) {
    if (media == m_media)
        return false;
    const CItemEdit edit(*this);
    m_media = std::move(media);
    OnChanged();
    return true;
}

bool CClipItem::SetAudioStreams(std::vector<ClipAudioInfo> streams) {
    ClipMedia media = m_media;
    media.audio = std::move(streams);
    return SetMedia(std::move(media));
}

void CClipItem::ReadInsideEvents(const CXmlNode* element) {
    m_insideEvents.reset();
    if (element && element->GetChildCount() > 0) {
        m_insideEvents = std::make_unique<CInsideEventList>();
        m_insideEvents->ReadXml(*element);
    }
}

void CClipItem::WriteInsideEvents(CXmlNode& element) const {
    if (m_insideEvents)
        m_insideEvents->WriteXml(element);
}

bool CClipItem::ReadXml(const CXmlNode& element, ItemXml form) {
    if (!CPlayItem::ReadXml(element, form))
        return false;
    m_media.validity = element.GetAttributeInt("CVaF");
    if (const QString* file = element.FindAttribute("File")) {
        SetFile(*file);
        m_media.validity = (m_media.validity & ~ClipMedia::kMissing) | (FileExists(m_file) ? 0 : ClipMedia::kMissing);
        m_subtitles = element.GetAttribute("Subtitles");
        m_captions = element.GetAttribute("CCaptions");
    }
    m_media.duration = ParseItemTime(element.GetAttribute("DurR"));
    m_media.fileSize = int64_t(element.GetAttributeHex64("FSize"));
    m_media.ReadStreamsXml(element);

    m_trimIn = ParseItemTime(element.GetAttribute("TrimI"));
    m_trimOut = ParseItemTime(element.GetAttribute("TrimO"));
    if (m_trimOut != 0 && m_trimOut <= m_trimIn)
        m_trimIn = m_trimOut = 0;
    m_trimGroup = element.GetAttributeInt("TrimGrp");
    m_trimPart = element.GetAttributeInt("TrimPrt");
    m_audioStream = element.GetAttributeInt("AudStr");
    ReadInsideEvents(element.FindElement("InE"));

    if (form == ItemXml::ProbeClips)
        ProbeFile(*this, m_file);
    return true;
}

void CClipItem::WriteXml(CXmlNode& element, ItemXml form) const {
    CPlayItem::WriteXml(element, form);
    element.SetAttribute("File", m_file);
    if (m_file.isEmpty())
        return;
    if (!IsValid()) {
        element.SetAttribute("FLStatus", "ERR");
        element.SetAttributeUInt("CVaF", m_media.validity);
    }
    element.SetAttributeInt64("DurR", m_media.duration);
    WriteUnlessZero(element, "TrimI", m_trimIn);
    WriteUnlessZero(element, "TrimO", m_trimOut);
    WriteUnlessZero(element, "TrimGrp", m_trimGroup);
    WriteUnlessZero(element, "TrimPrt", m_trimGroup != 0 ? m_trimPart : 0);
    WriteUnlessZero(element, "AudStr", m_audioStream);
    if (m_media.fileSize != 0)
        element.SetAttributeHex64("FSize", m_media.fileSize, true);
    m_media.WriteStreamsXml(element);
    WriteUnlessEmpty(element, "Subtitles", m_subtitles);
    WriteUnlessEmpty(element, "CCaptions", m_captions);
    if (m_insideEvents && m_insideEvents->GetChildCount() > 0)
        WriteInsideEvents(*element.AddChild("InE"));
}

bool ProbeFile(CClipItem& clip, const QString& path) {
    ClipMedia media = clip.GetMedia();
    const bool usable = media.Probe(path);
    if (!(media.validity & ClipMedia::kNotMedia))
        clip.SetFile(path);
    clip.SetMedia(std::move(media));
    return usable;
}
