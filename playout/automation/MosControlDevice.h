#pragma once

#include "playout/automation/MosDevice.h"
#include "playout/automation/MosMessages.h"
#include "playout/automation/PlayoutHost.h"

#include <deque>

// Answers an automation client's questions and turns its commands and list edits into calls of the operations
// below, which a subclass carries out. Positions and offsets are in milliseconds.
class CMosControlDevice : public CMosDevice {
public:
    CMosControlDevice(INetSender& sender, MosIdentity identity, IPlayoutHost& host)
        : CMosDevice(sender, std::move(identity)), m_host(host) {}

protected:
    // The play actions of "roCtrl". A negative position stands for the item's own. Those that take an answer give it
    // once they are carried out, or could not be, which makes it "ERROR".
    virtual void PlayItem(ItemId id, int64_t position, int64_t offset, NetAnswer answer) = 0;
    virtual void Play(NetAnswer answer) = 0;
    virtual void PlayProgramFile(const QString& file, int index, int64_t position, int64_t offset,
                                 NetAnswer answer) = 0;
    virtual void Pause() = 0;
    virtual void CueItem(ItemId id, int64_t position, NetAnswer answer) = 0;
    virtual void Cue(NetAnswer answer) = 0;
    virtual void Decue(ItemId id) = 0;
    virtual void Stop() = 0;
    virtual void Next(NetAnswer answer) = 0;
    virtual void Jump(ItemId id, int64_t position, int64_t offset, NetAnswer answer) = 0;

    // The list edits of "ElementAction". Ids come as the client wrote them. An edit that is refused in part or whole
    // is answered "ERROR".
    virtual void OnDeleteItems(const QStringList& ids) = 0;
    virtual void OnMoveItems(const QStringList& ids, const MosTarget& target) = 0;
    virtual void OnInsertItems(const CXmlNode& sources, const MosTarget& target) = 0;
    virtual void OnItemProperties(std::span<const MosPropertyEntry> entries) = 0;

    // The status of a "roAck" that answers a request which could not be carried out.
    static constexpr char kError[] = "ERROR";

    // How a text that a client left out appears in the log.
    static QString OrNull(const QString& text) { return text.isEmpty() ? "Null" : text; }

    IPlayoutHost& m_host;

    // Holds this client's later messages, heartbeats too, until the resume is called, so that each sees what the one
    // being carried out does and is answered after it. Other clients are served meanwhile. The resume sends a "roAck"
    // of its status first, unless that is empty, and does nothing once this device is gone.
    using Resume = std::function<void(const QString& status)>;
    Resume HoldMessages();

private:
    void OnMessage(const CXmlNode& message) override;
    void Dispatch(const CXmlNode& message);
    void ResumeMessages();
    void OnHeartbeat() override { SendHeartbeat(); }
    void OnRoCtrl(const CXmlNode& message);
    // Sends the "roAck" with the command, or with "ERROR", when the command has been carried out, if this device is
    // still there.
    NetAnswer AnswerFor(const QString& command);
    void OnPlay(const CXmlNode* extension, const QString& command);
    void OnJump(const CXmlNode& command);
    void OnElementAction(const CXmlNode& action);
    void OnGetList(const CXmlNode& message);
    void OnGetItem(const CXmlNode& message);

    std::shared_ptr<int> m_alive = std::make_shared<int>();
    bool m_holding = false;
    // While messages that were held are being carried out, so that a resume within one leaves them to the loop.
    bool m_resuming = false;
    std::deque<CXmlNode> m_held;
};
