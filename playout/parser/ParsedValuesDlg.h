#pragma once

#include "common/tree/NameValueList.h"
#include "playout/setup/SetupDlg.h"

// Shows the tag values that were parsed from a clip's name.
class CParsedValuesDlg : public CSetupDlg {
public:
    enum ControlId { kClipName = 100, kFirstValue = 10 };

    CParsedValuesDlg() : CSetupDlg("Show parsed values", {364, 242}) {}

    QString m_clipName;
    CNameValueList m_values;

private:
    void CreateControls() override;
    void CreateClosingButtons() override;
    void OnPaint(CDC& dc) override;
};
