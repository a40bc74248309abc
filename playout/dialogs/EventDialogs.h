#pragma once

#include "playout/dialogs/DtmfKeysDlg.h"
#include "playout/model/EventItems.h"

// The dialogs of the events that take no time. Each writes its event on OK, so the event must lie in no program.

class CCgEventDlg final : public CEditDlg {
public:
    enum ControlId { kFile = 300, kBrowse, kPlane };

    explicit CCgEventDlg(CCgEvent& event);

private:
    void CreateControls() override;
    void OnOK() override;
    bool HasFile() const { return m_event.GetEventCode() != ItemEventCode::CgClear; }

    CCgEvent& m_event;
    int32_t m_plane;
};

class CDtmfToneDlg final : public CDtmfKeysDlg {
public:
    enum ControlId { kKeys = 300, kAllChannels, kFirstChannel };

    explicit CDtmfToneDlg(CDtmfToneEvent& event);

private:
    void CreateControls() override;
    void OnOK() override;

    CDtmfToneEvent& m_event;
    uint32_t m_mask = 0;
};

class CGpiOutEventDlg final : public CEditDlg {
public:
    enum ControlId { kType = 300, kDtr, kRts, kDescription };

    explicit CGpiOutEventDlg(CGpiOutEvent& event);

private:
    void CreateControls() override;
    void OnOK() override;

    CGpiOutEvent& m_event;
    // Nothing, set or clear, as the mask codes them.
    int m_dtr;
    int m_rts;
};

class CTcpEventDlg final : public CEditDlg {
public:
    enum ControlId { kAddress = 300, kPort, kCommand };

    explicit CTcpEventDlg(CTcpEvent& event);

private:
    void CreateControls() override;
    void OnOK() override;
    bool CanResolve(const QString& host);

    CTcpEvent& m_event;
};
