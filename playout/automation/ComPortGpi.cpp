#include "playout/automation/ComPortGpi.h"

namespace {
// Well inside a field, and inside the shortest pulse that a mixer sends.
constexpr std::chrono::milliseconds kPollPeriod(4);
} // namespace

CComPortGpi::CComPortGpi(TriggerHandler onTrigger, Opener open)
    : CWorkerThread("GPI"), m_onTrigger(std::move(onTrigger)), m_open(std::move(open)) {
    SetPriority(ThreadPriority::Normal);
}

bool CComPortGpi::Open(uint32_t portNumber) {
    Close();
    m_lines = m_open(portNumber);
    const auto inputs = m_lines ? m_lines->ReadInputs() : std::nullopt;
    m_portNumber = portNumber;
    m_inputs = inputs.value_or(0);
    m_outputs = kModemDtr | kModemRts;
    if (inputs && Start())
        return true;
    Close();
    return false;
}

void CComPortGpi::Close() {
    Stop();
    m_lines.reset();
    m_portNumber = m_outputs = m_inputs = 0;
}

bool CComPortGpi::SetOutputs(uint32_t mask, bool on) {
    if (!m_lines)
        return false;
    const bool level = on != m_inverted;
    for (const ModemOutput line : {kModemDtr, kModemRts}) {
        if (!(mask & line))
            continue;
        if (!m_lines->SetOutput(line, level))
            return false;
        m_outputs = level ? m_outputs | line : m_outputs & ~line;
    }
    return true;
}

void CComPortGpi::Run() {
    // A line that is already on when the port opens is reported once, as if it had just come on.
    if (const uint32_t found = m_inputs; found != 0 && m_onTrigger)
        m_onTrigger(m_portNumber, found);
    while (Sleep(kPollPeriod)) {
        const auto inputs = m_lines->ReadInputs();
        const uint32_t risen = inputs ? *inputs & ~m_inputs.exchange(*inputs) : 0;
        if (risen != 0 && m_onTrigger)
            m_onTrigger(m_portNumber, risen);
    }
}
