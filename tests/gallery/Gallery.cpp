#include "tests/gallery/Gallery.h"

#include "common/kit/MkButton.h"
#include "platform/window/Application.h"

namespace {

constexpr int kFirstPageButton = 100;
constexpr int kIndexWidth = 108;

std::map<QString, GalleryPageMaker>& Pages() {
    static std::map<QString, GalleryPageMaker> pages;
    return pages;
}

class CGalleryWnd : public CWDlgClass {
public:
    explicit CGalleryWnd(const QString& firstPage) : m_firstPage(firstPage) {
        m_style = Style::Dialog | Style::MinimizeBox;
        m_clientSize = {kIndexWidth + kGalleryPageSize.cx, kGalleryPageSize.cy};
        m_backColor = g_Theme.ThemeTabBand;
    }

    ~CGalleryWnd() override { DestroyWindow(); }

protected:
    void OnInitDialog() override {
        SetWindowText("Gallery");
        int id = kFirstPageButton;
        for (const auto& [name, make] : Pages()) {
            CreateMkButton(name, Style::VisibleChild, 4, 4 + (id - kFirstPageButton) * 24, kIndexWidth - 8, 20, this,
                           id);
            BindCommand(id, [this, id, &make] { ShowPage(id, make); });
            if (name == m_firstPage || (m_firstPage.isEmpty() && !m_page))
                ShowPage(id, make);
            ++id;
        }
    }

    void OnOK() override {}

private:
    void ShowPage(int button, const GalleryPageMaker& make) {
        CheckRadioButton(kFirstPageButton, kFirstPageButton + int(Pages().size()), button);
        if (m_page)
            m_page->DestroyWindow();
        m_page = make();
        m_page->m_style = Style::VisibleChild;
        m_page->m_clientSize = kGalleryPageSize;
        m_page->Create(this);
        m_page->SetWindowPos(kIndexWidth, 0, 0, 0, PosFlag::NoSize);
    }

    QString m_firstPage;
    std::unique_ptr<CWDlgClass> m_page;
};

} // namespace

void AddGalleryPage(const QString& name, GalleryPageMaker make) {
    Pages().emplace(name, std::move(make));
}

int main(int argc, char** argv) {
    const CWindowSystem windows(argc, argv);
    SetAppTitle("Gallery");
    SetAppIcon(LoadBitmapResource("common/kit/information.svg"));
    MkThemeColors();
    CGalleryWnd gallery(argc > 1 ? argv[1] : "");
    if (argc <= 2)
        return gallery.RunModal(nullptr) > 0 ? 0 : 1;
    gallery.Create(nullptr);
    PumpMessages();
    return gallery.CapturePicture().SavePng(argv[2]) ? 0 : 1;
}
