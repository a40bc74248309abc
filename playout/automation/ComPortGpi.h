#pragma once

#include "common/foundation/WorkerThread.h"
#include "platform/system/ModemLines.h"

#include <functional>

// The contacts on one serial port: a thread watches its four input lines, and the owner switches its two outputs.
class CComPortGpi final : public CWorkerThread {
public:
    // Gets the ModemInput bits that have just come on, or were found on at the open. It runs on the watching thread,
    // so it only posts.
    using TriggerHandler = std::function<void(uint32_t portNumber, uint32_t risen)>;
    using Opener = std::function<std::unique_ptr<IModemLines>(uint32_t portNumber)>;

    explicit CComPortGpi(TriggerHandler onTrigger = {}, Opener open = OpenModemLines);
    ~CComPortGpi() override { Close(); }

    // Open, Close and the output operations belong to one thread. Lines that are on already trigger once, at the open.
    bool Open(uint32_t portNumber);
    void Close();
    // 0 while closed.
    uint32_t GetPortNumber() const { return m_portNumber; }
    // The ModemInput bits as last read.
    uint32_t GetInputs() const { return m_inputs; }

    // The masks hold ModemOutput bits. Inverted levels negate "on" in both.
    bool SetOutputs(uint32_t mask, bool on);
    bool GetOutputs(uint32_t mask) const { return ((m_outputs & mask) != 0) != m_inverted; }
    void SetInverted(bool inverted) { m_inverted = inverted; }
    bool IsInverted() const { return m_inverted; }

private:
    void Run() override;

    const TriggerHandler m_onTrigger;
    const Opener m_open;
    std::unique_ptr<IModemLines> m_lines;
    uint32_t m_portNumber = 0;
    std::atomic<uint32_t> m_inputs = 0;
    uint32_t m_outputs = 0;
    bool m_inverted = false;
};
