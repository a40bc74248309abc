#include "playout/automation/MosDevice.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/TimeText.h"

#include <zlib.h>

namespace {

constexpr int kProfileCount = 8;

constexpr std::pair<const char*, QString MosIdentity::*> kIdentityFields[] = {
    {"manufacturer", &MosIdentity::manufacturer},
    {"model", &MosIdentity::model},
    {"hwRev", &MosIdentity::hwRev},
    {"swRev", &MosIdentity::swRev},
    {"DOM", &MosIdentity::dateOfManufacture},
    {"SN", &MosIdentity::serialNumber},
    {"ID", &MosIdentity::id},
};

QString GetTimeText() {
    return FormatDateTime(QDateTime::currentDateTime(), "%Y-%m-%dT%H:%M:%S");
}

} // namespace

QByteArray MosPackedMessage::Pack(const QByteArray& text) {
    uLongf size = compressBound(text.size());
    std::vector<Bytef> packed(size);
    if (compress2(packed.data(), &size, AsByteSpan(text).data(), text.size(), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(size);
    CByteWriter message;
    message.WriteBytes(kMarker);
    message.WriteU32(uint32_t(text.size()));
    message.WriteU32(uint32_t(size));
    message.WriteBytes(packed);
    return message.GetBytes();
}

MosIdentity MosIdentity::ReadXml(const CXmlNode& machineInfo) {
    MosIdentity identity;
    for (const auto& [name, field] : kIdentityFields) {
        if (const CXmlNode* element = machineInfo.FindChild(name))
            identity.*field = element->GetText();
    }
    return identity;
}

void CMosDevice::Feed(QByteArrayView bytes) {
    for (const char byte : bytes) {
        if (m_tokenizer.PutChar(byte) == CXmlTokenizer::Result::Complete) {
            const CXmlNode document = std::exchange(m_incoming, {});
            OnTopElement(*document.GetChild(0));
        }
    }
}

void CMosDevice::OnTopElement(const CXmlNode& envelope) {
    if (!envelope.HasName("mos") && !envelope.HasName("znr"))
        return;
    for (const auto& child : envelope.GetChildren()) {
        if (child->HasName("mosID"))
            m_mosId = child->GetText();
        else if (child->HasName("ncsID"))
            m_ncsId = child->GetText();
        else
            OnMessage(*child);
    }
}

CXmlNode CMosDevice::Wrap(const CXmlNode& message, MosRootKind root) {
    CXmlNode envelope(root == MosRootKind::Mos ? "mos" : "znr");
    envelope.AddChild("mosID", m_mosId);
    envelope.AddChild("ncsID", m_ncsId);
    envelope.AddChild("messageID", QString::number(int32_t(++m_messageCount)));
    envelope.AddClone(message);
    return envelope;
}

bool CMosDevice::SendDocument(CXmlNode& envelope, bool mirror, MosPacking packing) {
    AddStatus(envelope);
    const QByteArray text = envelope.GetXml().toUtf8();
    const QByteArray bytes = packing == MosPacking::Packed ? MosPackedMessage::Pack(text) : text;
    if (bytes.isEmpty())
        return false;
    const bool sent = m_sender.Send(bytes);
    if (mirror)
        m_sender.SendToOthers(bytes);
    return sent;
}

bool CMosDevice::SendXml(const CXmlNode& message, MosRootKind root, MosPacking packing) {
    CXmlNode envelope = Wrap(message, root);
    return SendDocument(envelope, false, packing);
}

bool CMosDevice::SendMirrored(const CXmlNode& message) {
    CXmlNode envelope = Wrap(message, MosRootKind::Znr);
    return SendDocument(envelope, true, MosPacking::Plain);
}

bool CMosDevice::SendRoAck(const QString& status) {
    CXmlNode message("roAck");
    message.AddChild("status", status);
    return SendXml(message, MosRootKind::Mos);
}

bool CMosDevice::SendMachInfo() {
    CXmlNode message("listMachInfo");
    for (const auto& [name, field] : kIdentityFields)
        message.AddChild(name, m_identity.*field);
    message.AddChild("ID", m_mosId);
    const QString now = GetTimeText();
    message.AddChild("time", now);
    message.AddChild("opTime", now);
    message.AddChild("mosRev", "2.8.4");
    CXmlNode& profiles = *message.AddChild("supportedProfiles");
    profiles.SetAttribute("deviceType", "MOS");
    for (int number = 0; number < kProfileCount; ++number)
        profiles.AddChild("mosProfile", number == 0 ? "YES" : "NO")->SetAttributeInt("number", number);
    return SendXml(message, MosRootKind::Mos);
}

bool CMosDevice::SendHeartbeat() {
    CXmlNode message("heartbeat");
    message.AddChild("time", GetTimeText());
    return SendXml(message, MosRootKind::Mos);
}
