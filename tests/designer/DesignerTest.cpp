#include "tests/designer/DesignerTest.h"

#include "common/kit/MkMessageBox.h"
#include "designer/base/DesignerTheme.h"
#include "designer/base/FileChoice.h"
#include "graphics/objects/GfxRole.h"
#include "platform/window/Application.h"

DesignerTest::DesignerTest() {
    SetDesignerTheme();
    SetGfxRole(GfxRole::Designer);
    SetAppTitle("Glyphon");
    g_Settings = &settings;
    for (int slot = 0; slot <= int(FolderSlot::Clips); ++slot)
        SaveRememberedFolder(FolderSlot(slot), scratch.Path());
    Restart();
}

DesignerTest::~DesignerTest() {
    main.reset();
    g_Settings = nullptr;
}

void DesignerTest::Restart(const QString& startFile) {
    SetMainWnd(nullptr);
    main.reset();
    main = std::make_unique<CDesignerMainWnd>(scratch.Path() + "/", startFile);
    main->Create(nullptr);
    SetMainWnd(main.get());
    main->ShowWindow();
    Editor().SetFocus();
}

void DesignerTest::ChooseMenu(const QString& menu, const QString& item) {
    const QStringList menus{"File", "Edit", "Selection", "Page", "View", "Tools", "Help"};
    ChooseFromNextMenu(item);
    main->SendCommand(100 + int(menus.indexOf(menu)));
}

void DesignerTest::ExpectMessage(const QString& start, int answer) {
    OnNextDialog([=](CWDlgClass& dialog) {
        const auto* box = dynamic_cast<CMkMessageBoxDlg*>(&dialog);
        EXPECT_EQ(box ? box->GetText().left(start.size()) : dialog.GetWindowText(), start);
        dialog.EndDialog(answer);
    });
}

