#pragma once

#include "playout/automation/MosDevice.h"
#include "playout/automation/PlayoutHost.h"

// Answers an automation client's questions and hands its play commands to the host. List edits are left to a
// subclass.
class CMosControlDevice : public CMosDevice {
public:
    CMosControlDevice(INetSender& sender, MosIdentity identity, IPlayoutHost& host)
        : CMosDevice(sender, std::move(identity)), m_host(host) {}

protected:
    virtual void OnElementAction(const CXmlNode& action) = 0;

    // How a text that a client left out appears in the log.
    static QString OrNull(const QString& text) { return text.isEmpty() ? "Null" : text; }

    IPlayoutHost& m_host;

private:
    void OnMessage(const CXmlNode& message) override;
    void OnRoCtrl(const CXmlNode& message);
    void OnPlay(const CXmlNode* extension);
    void OnJump(const CXmlNode& command);
    void OnGetList(const CXmlNode& message);
    void OnGetItem(const CXmlNode& message);
};
