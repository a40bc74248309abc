#pragma once

#include "playout/engine/GpiPort.h"
#include "playout/setup/SetupDlg.h"

// Sets a GPI port up and tests its wiring. It works on the running port, and Cancel leaves that as it then is.
class CGpiSetupDlg : public CSetupDlg {
public:
    enum ControlId {
        kPort = 400,
        kCts = 500,
        kDsr = 550,
        kRing = 600,
        kDcd = 650,
        kDtr = 700,
        kRts = 750,
        kReverse = 800,
    };

    explicit CGpiSetupDlg(CGpiPort& port) : CSetupDlg("GPI setup", {354, 102}), m_port(port) {}

private:
    void AddInputColumn(const char* title, int x, int id, ModemInput bit);
    void AddOutputButton(const char* text, int x, int id, ModemOutput line);
    void ChoosePort();
    void ChooseGpiAction(int id, CGpiPort::InputLine& line);
    void ShowGpiPortName();
    void ShowGpiActionKey(int id, const CGpiPort::InputLine& line);
    void ShowOutputs();

    void CreateControls() override;
    void OnTimer(int id) override;

    CGpiPort& m_port;
    uint32_t m_shownInputs = 0;
};
