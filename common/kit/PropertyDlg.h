#pragma once

#include "common/kit/PropertyTree.h"
#include "common/kit/WDlgClass.h"

// A modal sheet of property rows. Fill GetRoot, run it, and after kIdOk read the values from the rows.
class CMPropertyDlg : public CWDlgClass {
public:
    enum ControlId { kReset = 300, kTree = 500 };

    // Without a caption it is "Properties".
    explicit CMPropertyDlg(QString caption = {});
    ~CMPropertyDlg() override { DestroyWindow(); }

    CMPropertyItem& GetRoot() { return m_root; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QString m_caption;
    CMPropertyItem m_root;
    CMPropertyTree m_tree;
};
