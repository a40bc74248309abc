#pragma once

#include "common/kit/WDlgClass.h"

// Edits a page's name and metadata.
class CLayoutAttrDlg : public CWDlgClass {
public:
    CLayoutAttrDlg() { m_clientSize = {360, 210}; }

    // Replaced on OK.
    QString m_name;
    QString m_metadata;

protected:
    void OnInitDialog() override;
    void OnOK() override;
};
