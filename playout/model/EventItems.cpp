#include "playout/model/EventItems.h"

#include "common/foundation/Format.h"
#include "graphics/compositor/CgLayerNames.h"
#include "platform/system/Path.h"
#include "playout/model/DtmfPresets.h"
#include "playout/model/OptionalAttributes.h"

namespace {

void WriteEventCode(CXmlNode& element, ItemEventCode code) {
    element.SetAttributeInt("Event", int(code));
}

const char* KeyName(CWaitEvent::Key key) {
    switch (key) {
    case CWaitEvent::Key::Internal:
        return "Internal";
    case CWaitEvent::Key::External:
        return "External";
    }
    return "???";
}

} // namespace

void CEventItem::CopyFrom(const CTreeNode& other) {
    CPlayItem::CopyFrom(other);
    if (const auto* item = dynamic_cast<const CPlayItem*>(&other); item && item->GetKind() == GetKind()) {
        for (const Property& property : GetPropertyTable())
            property.Set(*this, property.Get(*item));
    }
    RebuildText();
}

bool CEventItem::ReadXml(const CXmlNode& element, ItemXml form) {
    if (!CPlayItem::ReadXml(element, form))
        return false;
    ReadFields(element);
    RebuildText();
    return true;
}

void CEventItem::WriteXml(CXmlNode& element, ItemXml form) const {
    CPlayItem::WriteXml(element, form);
    WriteFields(element);
}

void CEventItem::SetField(int32_t& field, int32_t value) {
    if (std::exchange(field, value) == value)
        return;
    RebuildText();
    OnChanged();
}

// Stop

void CStopEvent::WriteFields(CXmlNode& element) const {
    WriteEventCode(element, ItemEventCode::Stop);
}

// Wait

QString WaitModeName(CWaitEvent::Mode mode) {
    switch (mode) {
    case CWaitEvent::Mode::LastFrame:
        return "Last frame";
    case CWaitEvent::Mode::Black:
        return "Black";
    case CWaitEvent::Mode::Live:
        return "Live";
    }
    return "???";
}

std::span<const CPlayItem::Property> CWaitEvent::GetPropertyTable() const {
    static constexpr Property kTable[] = {
        {"WaitM", &CWaitEvent::m_mode}, {"BlendM", &CWaitEvent::m_key}, {"Dur", &CWaitEvent::m_duration}};
    return kTable;
}

QString CWaitEvent::MakeText() const {
    return GetWaitMode() == Mode::Live ? Format("Live (%s key)", KeyName(GetBlendMode()))
                                       : Format("Wait: %s", WaitModeName(GetWaitMode()));
}

void CWaitEvent::ReadFields(const CXmlNode& element) {
    m_duration = ParseItemTime(element.GetAttribute("DurR"));
    m_key = element.GetAttributeInt("EPlane", int(Key::External));
    m_mode = element.GetAttributeInt("sMod");
}

void CWaitEvent::WriteFields(CXmlNode& element) const {
    WriteEventCode(element, ItemEventCode::Wait);
    WriteUnlessZero(element, "DurR", m_duration);
    element.SetAttributeInt("EPlane", m_key);
    WriteUnlessZero(element, "sMod", m_mode);
}

// CG

std::span<const CPlayItem::Property> CCgEvent::GetPropertyTable() const {
    static constexpr Property kTable[] = {
        {"Event", &CCgEvent::m_code}, {"CGPlane", &CCgEvent::m_plane}, {"File", &CCgEvent::m_file}};
    return kTable;
}

QString CCgEvent::MakeText() const {
    if (GetEventCode() == ItemEventCode::CgShow)
        return Format("CG [%s]: %s", FormatCgLayerLabel(m_plane), ExtractFileTitle(m_file));
    if (GetEventCode() == ItemEventCode::CgClear)
        return Format("CG [%s]: Clear", FormatCgLayerLabel(m_plane));
    return "???";
}

void CCgEvent::ReadFields(const CXmlNode& element) {
    m_code = element.GetAttributeInt("Event", m_code);
    m_file = element.GetAttribute("File");
    m_plane = element.GetAttributeInt("EPlane", 1);
}

void CCgEvent::WriteFields(CXmlNode& element) const {
    WriteEventCode(element, GetEventCode());
    WriteUnlessEmpty(element, "File", m_file);
    element.SetAttributeInt("EPlane", m_plane);
}

// GPI out

std::span<const CPlayItem::Property> CGpiOutEvent::GetPropertyTable() const {
    static constexpr Property kTable[] = {{"GpiMask", &CGpiOutEvent::m_mask}, {"GpiNote", &CGpiOutEvent::m_gpiNote}};
    return kTable;
}

void CGpiOutEvent::CopyFrom(const CTreeNode& other) {
    if (const auto* event = dynamic_cast<const CGpiOutEvent*>(&other))
        m_plane = event->m_plane;
    CEventItem::CopyFrom(other);
}

QString CGpiOutEvent::MakeText() const {
    return Format("GPIOut %s", m_gpiNote);
}

void CGpiOutEvent::ReadFields(const CXmlNode& element) {
    m_gpiNote = element.GetAttribute("File");
    m_plane = element.GetAttributeInt("EPlane", 1);
    m_mask = element.GetAttributeInt("sMod");
}

void CGpiOutEvent::WriteFields(CXmlNode& element) const {
    WriteEventCode(element, ItemEventCode::GpiOut);
    WriteUnlessEmpty(element, "File", m_gpiNote);
    element.SetAttributeInt("EPlane", m_plane);
    WriteUnlessZero(element, "sMod", m_mask);
}

// TCP

std::span<const CPlayItem::Property> CTcpEvent::GetPropertyTable() const {
    static constexpr Property kTable[] = {{"TcpAddr", &CTcpEvent::m_address}, {"TcpComm", &CTcpEvent::m_command}};
    return kTable;
}

QString CTcpEvent::MakeText() const {
    return Format("TCP %s", m_address);
}

void CTcpEvent::ReadFields(const CXmlNode& element) {
    m_address = element.GetAttribute("File");
    m_command = element.GetText();
}

void CTcpEvent::WriteFields(CXmlNode& element) const {
    WriteEventCode(element, ItemEventCode::Tcp);
    WriteUnlessEmpty(element, "File", m_address);
    element.SetText(m_command);
}

// DTMF tone

std::span<const CPlayItem::Property> CDtmfToneEvent::GetPropertyTable() const {
    static constexpr Property kTable[] = {{"DtmfCmd", &CDtmfToneEvent::m_command},
                                          {"DtmfAMask", &CDtmfToneEvent::m_mask}};
    return kTable;
}

QString CDtmfToneEvent::MakeText() const {
    return Format("DTMF Tone: %s", m_command);
}

void CDtmfToneEvent::ReadFields(const CXmlNode& element) {
    m_command = element.GetAttribute("File");
    m_mask = element.GetAttributeInt("sMod");
}

void CDtmfToneEvent::WriteFields(CXmlNode& element) const {
    WriteEventCode(element, ItemEventCode::DtmfTone);
    WriteUnlessEmpty(element, "File", m_command);
    WriteUnlessZero(element, "sMod", m_mask);
}

// DTMF command

void CDtmfCmdItem::CopyFrom(const CTreeNode& other) {
    if (const auto* item = dynamic_cast<const CDtmfCmdItem*>(&other))
        m_preset = item->m_preset;
    CEventItem::CopyFrom(other);
}

void CDtmfCmdItem::RefreshText(ItemKind kind) {
    if (kind == kKind)
        RebuildText();
}

QString CDtmfCmdItem::MakeText() const {
    const QString name = g_DtmfPresets.GetPresetName(m_preset);
    return m_preset >= CDtmfPresets::kFirstUser ? Format("DTMF %d %s", m_preset - CDtmfPresets::kFirstUser + 1, name)
                                                : Format("DTMF %s", name);
}

void CDtmfCmdItem::ReadFields(const CXmlNode& element) {
    m_preset = element.GetAttributeInt("Idx", kNoPreset);
}

void CDtmfCmdItem::WriteFields(CXmlNode& element) const {
    element.SetAttributeInt("Idx", m_preset);
}

// Live

std::span<const CPlayItem::Property> CLiveItem::GetPropertyTable() const {
    static constexpr Property kTable[] = {{"Input", &CLiveItem::m_input}, {"Dur", &CLiveItem::m_duration}};
    return kTable;
}

QString CLiveItem::MakeText() const {
    return Format("LIVE  Input: %d", int64_t(m_input) + 1);
}

void CLiveItem::ReadFields(const CXmlNode& element) {
    m_input = element.GetAttributeInt("InpNo");
    m_duration = ParseItemTime(element.GetAttribute("DurR"));
}

void CLiveItem::WriteFields(CXmlNode& element) const {
    WriteUnlessZero(element, "InpNo", m_input);
    WriteUnlessZero(element, "DurR", m_duration);
}

// Note

std::span<const CPlayItem::Property> CNoteItem::GetPropertyTable() const {
    static constexpr Property kTable[] = {{"INote", &CNoteItem::m_name}};
    return kTable;
}

void CNoteItem::CopyFrom(const CTreeNode& other) {
    if (const auto* note = dynamic_cast<const CNoteItem*>(&other))
        m_backColor = note->m_backColor;
    CEventItem::CopyFrom(other);
}

void CNoteItem::ReadFields(const CXmlNode& element) {
    m_name = element.GetText();
    m_backColor = int32_t(element.GetAttributeHex("ClrBG"));
}

void CNoteItem::WriteFields(CXmlNode& element) const {
    element.SetText(m_name);
    if (m_backColor != 0)
        element.SetAttribute("ClrBG", Format("%04X", GetBackColor()));
}
