#pragma once

#include "platform/window/WndHandle.h"
#include "playout/app/GpiInputActions.h"
#include "playout/automation/ComPortGpi.h"

// Posted when input lines have come on: the port's number and their ModemInput bits.
inline const uint32_t g_msgGpiTrigger = RegisterWindowMessage("ZNR_GPI_Trigger");

// Castora's one GPI port, with the action of each input line. For the window thread, except where it says otherwise.
class CGpiPort {
public:
    struct InputLine {
        ModemInput bit;
        const char* key; // in the settings and on the network
        const GpiInputAction* action = nullptr;
    };
    using InputLines = std::array<InputLine, 4>;

    static constexpr char kInputSection[] = "Gpi.Serial.In.0";
    static constexpr char kOutputSection[] = "Gpi.Serial.Out.0";

    // The window gets g_msgGpiTrigger, and must outlive the port.
    explicit CGpiPort(const CWnd& window, CComPortGpi::Opener open = OpenModemLines);

    // Reads the actions and opens the stored port, if there is one.
    void LoadSettings();
    void SaveSettings() const;

    bool Open(uint32_t portNumber);
    void Close();
    // 0 while closed.
    uint32_t GetPortNumber() const { return m_port.GetPortNumber(); }
    uint32_t GetInputs() const { return m_port.GetInputs(); }
    InputLines& GetInputLines() { return m_inputLines; }

    void SetInverted(bool inverted);
    bool IsInverted() const { return m_port.IsInverted(); }
    // The masks hold ModemOutput bits. Any thread may call these three.
    bool SetOutputs(uint32_t mask, bool on);
    bool GetOutputs(uint32_t mask) const;
    // Two bits a line, as in a GPI event: 1 on, 2 off, else unchanged.
    void SetGpiOutLines(int value);

private:
    mutable std::mutex m_mutex; // the player's thread switches the outputs
    CComPortGpi m_port;
    InputLines m_inputLines = {{{kModemCts, "CTS"}, {kModemDsr, "DSR"}, {kModemRing, "RNG"}, {kModemRlsd, "RLS"}}};
};
