#pragma once

#include "common/kit/WDlgClass.h"

// Asks for one line of text. The caller sets the texts, and the client width if need be, before running it.
class CNameDlg : public CWDlgClass {
public:
    CNameDlg() { m_clientSize = {294, 83}; }

    QString m_title = "Add/Change";
    QString m_prompt = "Name";
    QString m_text; // replaced on OK

protected:
    void OnInitDialog() override;
    void OnOK() override;
};
