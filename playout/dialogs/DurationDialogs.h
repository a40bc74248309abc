#pragma once

#include "playout/dialogs/EditDlg.h"
#include "playout/dialogs/HmsEdit.h"
#include "playout/model/EventItems.h"

// The dialogs of the items that last a set time. Each writes its item on OK, so the item must lie in no program.

// A duration of at least one second and one choice.
class CDurationDlg : public CEditDlg {
protected:
    CDurationDlg(const QString& title, CSize clientSize, int choice) : CEditDlg(title, clientSize), m_choice(choice) {}

    // The edit with its heading above it.
    void AddDurationEdit(int id, int64_t duration, int x, int y);
    virtual void Store(int64_t duration) = 0;

    int m_choice;

private:
    void OnOK() final;

    CHmsEdit m_duration;
};

class CWaitEventDlg final : public CDurationDlg {
public:
    enum ControlId { kDuration = 500, kMode };

    explicit CWaitEventDlg(CWaitEvent& event);

private:
    void CreateControls() override;
    void Store(int64_t duration) override;

    CWaitEvent& m_event;
};

// For a wait event in live mode.
class CLiveWaitEventDlg final : public CDurationDlg {
public:
    enum ControlId { kDuration = 300, kBlendMode };

    explicit CLiveWaitEventDlg(CWaitEvent& event);

private:
    void CreateControls() override;
    void Store(int64_t duration) override;

    CWaitEvent& m_event;
};

class CLiveEventDlg final : public CDurationDlg {
public:
    enum ControlId { kDuration = 300, kInput };

    explicit CLiveEventDlg(CLiveItem& item);

private:
    void CreateControls() override;
    void Store(int64_t duration) override;

    CLiveItem& m_item;
};
