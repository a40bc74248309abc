#include "graphics/compositor/command/XCmdServer.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/Log.h"
#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "graphics/compositor/command/CmdVerbs.h"
#include "common/foundation/JobThread.h"
#include "platform/window/WndHandle.h"

namespace {

// From the start, because a window is given only those messages whose names are registered.
const uint32_t g_msgCmdChannel = RegisterWindowMessage(CmdMessage::kWindowMessage);

constexpr QByteArrayView kTextEnd("\0\0", 2);

// A tree begins with its version word, 1; in UTF-16 text the second character is not zero.
bool IsTreeForm(const QByteArray& request) {
    return request.mid(1, 3) == QByteArray(3, '\0');
}

bool WriteReply(std::span<uint8_t> payload, const QByteArray& reply) {
    if (static_cast<size_t>(reply.size()) > payload.size())
        return false;
    std::ranges::copy(AsByteSpan(reply), payload.begin());
    return true;
}

CmdChannelResult AnswerTree(CGRFXLayerList& layers, const QByteArray& request, std::span<uint8_t> payload) {
    float position = 0;
    const CmdChannelResult result = ExecuteTree(layers, request, position);
    CByteWriter reply;
    reply.WriteU32(sizeof position);
    reply.WriteFloat(position);
    return result != kCmdReply || WriteReply(payload, reply.GetBytes()) ? result : kCmdRefused;
}

CmdChannelResult AnswerXml(CGRFXLayerList& layers, const QByteArray& request, std::span<uint8_t> payload,
                           const std::function<void()>& requestClose) {
    if (static_cast<size_t>(request.size() + kTextEnd.size()) > payload.size())
        return kCmdRefused;
    CXmlNode reply;
    const CmdChannelResult result = ExecuteXml(layers, FromUtf16Le(request), reply, requestClose);
    // The refusals have the reply's bit too, and so bring whatever the queries before them have answered.
    return !(result & kCmdReply) || WriteReply(payload, ToUtf16Le(reply.GetXml()).append(kTextEnd)) ? result
                                                                                                    : kCmdRefused;
}

CmdChannelResult ExecuteRequest(CGRFXLayerList* layers, uint32_t clientId, int64_t length, int instance,
                                const std::function<void()>& requestClose) {
    if (length == 0)
        return kCmdDone;
    if (!layers)
        return kCmdRefused;
    CSharedMemory block;
    if (!block.Open(CmdMessage::GetClientBlockName(clientId, instance))) {
        DebugTrace("ERR No cmd mapping");
        return kCmdRefused;
    }
    const auto payload = block.GetBytes().subspan(std::min(CmdMessage::kPayloadOffset, block.GetBytes().size()));
    if (length < 0 || static_cast<uint64_t>(length) > payload.size())
        return kCmdRefused;

    // A copy, because the client could change its block while the request is being read.
    const QByteArray request(reinterpret_cast<const char*>(payload.data()), length);
    return IsTreeForm(request) ? AnswerTree(*layers, request, payload)
                               : AnswerXml(*layers, request, payload, requestClose);
}

struct QueuedRequest {
    CGRFXLayerList* layers;
    uint32_t clientId;
    int64_t length;
    int instance;
    CPortReply reply;
};

} // namespace

// The requests that came through the port, executed one at a time in the order of their coming.
class CXCmdServer::CQueue final : public CJobThread<QueuedRequest> {
public:
    explicit CQueue(std::function<void()> requestClose)
        : CJobThread("Render commands"), m_requestClose(std::move(requestClose)) {
        SetPriority(ThreadPriority::Normal);
        Start();
    }
    ~CQueue() override {
        Drain();
        Stop();
    }

    void Drain() {
        for (QueuedRequest& request : TakeWaiting())
            request.reply.Send(kCmdRefused);
        WaitForCurrent();
    }

private:
    void Execute(QueuedRequest& request) override {
        request.reply.Send(
            ExecuteRequest(request.layers, request.clientId, request.length, request.instance, m_requestClose));
    }

    const std::function<void()> m_requestClose;
};

CXCmdServer::CXCmdServer(Host host) : m_host(std::move(host)) {}

CXCmdServer::~CXCmdServer() = default;

bool CXCmdServer::Create(PortId window) {
    CByteWriter header;
    header.WriteU32(window);
    Close();
    for (m_instance = 0; m_instance < CmdMessage::kServerInstances; ++m_instance) {
        if (m_mark.Create(CmdMessage::GetServerMarkName(m_instance), CmdMessage::kBlockSize, header.GetBytes()))
            return true;
    }
    DebugTrace("ERR cmd creating mapping");
    return false;
}

void CXCmdServer::Close() {
    m_mark.Close();
    Drain();
}

void CXCmdServer::Drain() {
    if (m_queue)
        m_queue->Drain();
}

bool CXCmdServer::OnWindowMessage(intptr_t& result, uint32_t message, intptr_t wParam, intptr_t lParam) {
    if (message != g_msgCmdChannel)
        return false;
    CPortReply reply = TakePortReply();
    if (!reply) {
        result = HandleRequest(static_cast<uint32_t>(wParam), lParam);
        return true;
    }
    if (!m_queue)
        m_queue = std::make_unique<CQueue>(m_host.requestClose);
    m_queue->Add({m_host.getLayers(), static_cast<uint32_t>(wParam), lParam, m_instance, std::move(reply)});
    return true;
}

CmdChannelResult CXCmdServer::HandleRequest(uint32_t clientId, int64_t length) {
    return ExecuteRequest(m_host.getLayers(), clientId, length, m_instance, m_host.requestClose);
}
