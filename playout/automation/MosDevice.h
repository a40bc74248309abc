#pragma once

#include "common/foundation/XmlNode.h"
#include "common/foundation/XmlTokenizer.h"
#include "common/net/NetSender.h"

#include <array>

// The standard vocabulary goes under "mos", Castora's own under "znr".
enum class MosRootKind { Mos, Znr };
enum class MosPacking { Plain, Packed };

// A message packed on request: the marker, the lengths of the plain and the packed text (u32, little-endian), and
// the UTF-8 text packed by zlib.
struct MosPackedMessage {
    static constexpr std::array<uint8_t, 16> kMarker = {0x11, 0x77, 0x33, 0xD3, 0xEF, 0x71, 0xC3, 0xA3,
                                                        0xBB, 0xE0, 0x35, 0x57, 0xAE, 0x5F, 0xE8, 0x55};
    static constexpr size_t kHeaderSize = 24;

    // Empty when zlib runs out of memory.
    static QByteArray Pack(const QByteArray& text);
};

struct MosIdentity {
    QString manufacturer;
    QString model = "Test model";
    QString hwRev = "0.0.0.0";
    QString swRev = "1.0.0.0";
    QString dateOfManufacture;
    QString serialNumber = "0000000";
    QString id;

    // From a received "listMachInfo".
    static MosIdentity ReadXml(const CXmlNode& machineInfo);
};

// One end of a connection that speaks in XML envelopes: it splits the incoming stream into messages, and wraps the
// outgoing ones. Used on one thread. The send operations give false when the connection has failed.
class CMosDevice {
public:
    CMosDevice(INetSender& sender, MosIdentity identity) : m_sender(sender), m_identity(std::move(identity)) {}
    virtual ~CMosDevice() = default;

    // Takes the stream in any pieces. Malformed input is dropped without an answer.
    void Feed(QByteArrayView bytes);

    // Adds the status to a whole envelope and sends it; mirrored, the same bytes go to the server's other peers too.
    bool SendDocument(CXmlNode& envelope, bool mirror, MosPacking packing);
    bool SendXml(const CXmlNode& message, MosRootKind root, MosPacking packing = MosPacking::Plain);
    bool SendZnrElement(const CXmlNode& message) { return SendXml(message, MosRootKind::Znr); }
    // The same bytes go to the server's other peers too.
    bool SendMirrored(const CXmlNode& message);

    bool SendRoAck(const QString& status);
    bool SendMachInfo();
    bool SendHeartbeat();

protected:
    virtual void OnMessage(const CXmlNode& message) = 0;
    virtual void OnHeartbeat() = 0;
    // Appends to every outgoing envelope.
    virtual void AddStatus(CXmlNode&) {}

private:
    void OnTopElement(const CXmlNode& envelope);
    CXmlNode Wrap(const CXmlNode& message, MosRootKind root);

    INetSender& m_sender;
    MosIdentity m_identity;
    QString m_mosId = "MosDevice"; // these two follow the last envelope received
    QString m_ncsId = "ncs";
    uint32_t m_messageCount = 0;
    CXmlNode m_incoming;
    CXmlTokenizer m_tokenizer{m_incoming};
};
