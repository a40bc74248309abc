#include "common/dialogs/AboutDlg.h"

#include "common/foundation/Format.h"
#include "common/kit/ControlHelpers.h"
#include "platform/window/Application.h"

QString FormatVersionLine(const QString& product, const CFileVersionInfo& version) {
    QString line = Format("%s v%d.%d", product, version.major, version.minor);
    if (version.release != 0 || version.build != 0)
        line += Format(".%03d", version.release);
    if (version.build != 0)
        line += Format(".%03d", version.build);
    return line;
}

CAboutDlg::CAboutDlg(const QString& product, const QString& webAddress) : m_product(product), m_webAddress(webAddress) {
    m_clientSize = {280, 82};
}

void CAboutDlg::OnInitDialog() {
    constexpr uint32_t kLabel = Style::VisibleChild | StaticStyle::NoPrefix;
    const auto [width, height] = m_clientSize;
    const CFileVersionInfo version = CFileVersionInfo::Load();
    const QString product = m_product.isEmpty() ? version.GetString("ProductName") : m_product;

    SetWindowText("About " + product);
    CreateIconStatic(Style::VisibleChild, 4, 4, 32, 32, this, (GetParent() ? GetParent() : this)->GetIcon());
    CreateStaticControl(FormatVersionLine(product, version), kLabel, 40, 4, width - 44, 16, this);
    CreateStaticControl(version.GetString("LegalCopyright"), kLabel, 40, 20, width - 44, 32, this);
    if (!m_webAddress.isEmpty()) {
        CreateMkButton("go to web", Style::TabChild, 4, height - 24, 96, 20, this, kGoToWeb);
        BindCommand(kGoToWeb, [this] { OpenWithDesktop(m_webAddress); });
    }
    CreateMkButton("OK", Style::TabChild | ButtonStyle::Default, width - 52, height - 24, 48, 20, this, kIdOk);
}

void AboutBox(CWnd* parent, const QString& webAddress) {
    CAboutDlg({}, webAddress).RunModal(parent);
}
