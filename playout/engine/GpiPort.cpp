#include "playout/engine/GpiPort.h"

#include "platform/window/Wnd.h"
#include "playout/app/MainIni.h"

CGpiPort::CGpiPort(const CWnd& window, CComPortGpi::Opener open)
    : m_port([&window](uint32_t port, uint32_t risen) { window.PostMessage(g_msgGpiTrigger, port, risen); },
             std::move(open)) {}

void CGpiPort::LoadSettings() {
    for (InputLine& line : m_inputLines)
        line.action = FindGpiInputAction(GetMainIniString(kInputSection, line.key));
    SetInverted(GetMainIniInt(kOutputSection, "Rev", 0) != 0);
    if (const int number = GetMainIniInt(kInputSection, "Com", 0); number > 0)
        Open(uint32_t(number));
}

void CGpiPort::SaveSettings() const {
    WriteMainIniInt(kInputSection, "Com", int(GetPortNumber()));
    for (const InputLine& line : m_inputLines) {
        if (line.action)
            WriteMainIniString(kInputSection, line.key, line.action->key);
        else
            DeleteMainIniKey(kInputSection, line.key);
    }
    WriteMainIniInt(kOutputSection, "Rev", IsInverted());
}

bool CGpiPort::Open(uint32_t portNumber) {
    const std::lock_guard lock(m_mutex);
    return m_port.Open(portNumber);
}

void CGpiPort::Close() {
    const std::lock_guard lock(m_mutex);
    m_port.Close();
}

void CGpiPort::SetInverted(bool inverted) {
    const std::lock_guard lock(m_mutex);
    m_port.SetInverted(inverted);
}

bool CGpiPort::SetOutputs(uint32_t mask, bool on) {
    const std::lock_guard lock(m_mutex);
    return m_port.SetOutputs(mask, on);
}

bool CGpiPort::GetOutputs(uint32_t mask) const {
    const std::lock_guard lock(m_mutex);
    return m_port.GetOutputs(mask);
}

void CGpiPort::SetGpiOutLines(int value) {
    constexpr int kOn = 1;
    constexpr int kOff = 2;
    for (const ModemOutput line : {kModemDtr, kModemRts}) {
        if (const int change = value & 3; change == kOn || change == kOff)
            SetOutputs(line, change == kOn);
        value >>= 2;
    }
}
