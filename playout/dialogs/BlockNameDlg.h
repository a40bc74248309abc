#pragma once

#include "playout/dialogs/EditDlg.h"

// Asks for a playlist's name.
class CBlockNameDlg final : public CEditDlg {
public:
    enum ControlId { kName = 400 };

    explicit CBlockNameDlg(const QString& name) : CEditDlg("Set block name", {294, 70}), m_name(name) {}
    const QString& GetName() const { return m_name; }

private:
    void CreateControls() override;
    void OnOK() override;

    QString m_name;
};
