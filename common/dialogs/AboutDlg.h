#pragma once

#include "common/foundation/FileVersionInfo.h"
#include "common/kit/WDlgClass.h"

// "<product> v2.5", with the release and the build added when they are not zero.
QString FormatVersionLine(const QString& product, const CFileVersionInfo& version);

// The program's icon, name, version and copyright.
class CAboutDlg : public CWDlgClass {
public:
    enum ControlId { kGoToWeb = 300 };

    // Without a product title it shows the program's own name; without an address it has no "go to web" button.
    explicit CAboutDlg(const QString& product = {}, const QString& webAddress = {});

protected:
    void OnInitDialog() override;

private:
    QString m_product;
    QString m_webAddress;
};

// Runs the box modally over the window; with an address, "go to web" opens it.
void AboutBox(CWnd* parent, const QString& webAddress = {});
