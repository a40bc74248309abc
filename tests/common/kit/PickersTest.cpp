#include "common/kit/MkButton.h"
#include "common/kit/PictureCache.h"
#include "common/kit/PopupMenuCLR.h"
#include "tests/support/window/WindowTest.h"

#include <QFile>

namespace {

using PickersTest = WindowTest;

TEST_F(PickersTest, TheColourMenuGivesTheEntryClickedOrPassesTheClickOn) {
    CTestDialog dialog;
    dialog.Create(nullptr);
    CMkButton* const button = CreateMkButton("Beside", Style::VisibleChild, 300, 10, 60, 20, &dialog, 300);
    CPopupMenuCLR menu;
    menu.AddDefaultItem(0x123456);
    menu.AddSeparator();
    menu.AddStandardColors();
    const auto track = [&](const std::function<void()>& user) {
        dialog.Post(user);
        return menu.Track(0, GetDesktopRect().bottom - 5);
    };

    ColorRef color = 1;
    EXPECT_TRUE(menu.GetSelectedColor(track([&] { MouseDown(menu, {30, 22}); }), color));
    EXPECT_EQ(color, 1u);
    EXPECT_FALSE(menu.GetSelectedColor(track([&] { MouseDown(menu, {30, 10}); }), color));
    const int red = track([&] {
        EXPECT_EQ(menu.GetWindowRect().bottom, GetDesktopRect().bottom - 5);
        MouseDown(menu, {30, 75});
    });
    EXPECT_TRUE(menu.GetSelectedColor(red, color));
    EXPECT_EQ(color, Rgb(255, 0, 0));

    EXPECT_EQ(track([&] { MouseDown(*button, {5, 5}); }), 0);
    PumpMessages();
    MouseUp(*button, {5, 5});
    EXPECT_THAT(dialog.commands, testing::ElementsAre(CTestDialog::Command{300}));
}

TEST_F(PickersTest, APreviewIsKeptUntilItsFileChanges) {
    const CScratchFolder folder;
    const QString path = folder.Path("logo.png");
    const auto write = [&](ColorRef color, int time) {
        CBitmap(200, 100, color).SavePng(path);
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::fromSecsSinceEpoch(time), QFileDevice::FileModificationTime);
    };
    CPictureCache cache;
    write(0x0000FF, 1000);
    EXPECT_EQ(cache.GetPicture(path, 40, 40).GetSize(), (CSize{40, 20}));
    write(0x00FF00, 1000);
    EXPECT_EQ(cache.GetPicture(path, 40, 40).GetPixel(5, 5), 0x0000FFu);
    write(0x00FF00, 2000);
    EXPECT_EQ(cache.GetPicture(path, 40, 40).GetPixel(5, 5), 0x00FF00u);
    QFile::remove(path);
    EXPECT_TRUE(cache.GetPicture(path, 40, 40).IsNull());
}

} // namespace
