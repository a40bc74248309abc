#include "common/dialogs/NameDlg.h"
#include "common/foundation/StorageNode.h"
#include "designer/dialogs/PositionsDlg.h"
#include "tests/designer/DesignerTest.h"
#include "tests/support/media/TestClips.h"

namespace {

class DialogsTest : public DesignerTest {
protected:
    // Runs the dialog, which must show these marks, moves the out mark if asked to, and presses OK.
    void ConfirmMarks(CPositionsDlg& dialog, std::pair<int, int> shown, std::optional<int> newOut = {}) {
        OnNextDialog([&](CWDlgClass&) {
            CXMTrimmer& bar = *dialog.GetDlgItem<CXMTrimmer>(CPositionsDlg::kTrimmerId);
            EXPECT_EQ(bar.GetInOut(), shown);
            bar.SetOut(newOut.value_or(shown.second));
            SaveScreenshot(dialog, dialog.GetWindowText());
            dialog.SendCommand(kIdOk);
        });
        EXPECT_EQ(dialog.RunModal(main.get()), kIdOk);
    }

    // Ten orange frames.
    QString WriteAnimation() const {
        CStorageNode root("KXA");
        root.PutDword("Ver", CKxaFile::kVersion);
        root.PutDword("W", 64);
        root.PutDword("H", 36);
        const QByteArray pixels = qCompress(QByteArray::fromHex("2080ffff").repeated(64 * 36)).mid(4);
        for (int frame = 0; frame < 10; ++frame)
            root.AddChild(QByteArray::number(frame))->PutBlob("BIT", pixels);
        EXPECT_TRUE(root.SaveFile(scratch.Path("a.kxa")));
        return scratch.Path("a.kxa");
    }
};

} // namespace

TEST_F(DialogsTest, ClipMarksDoNotDrift) {
    const QString clip = MakeTestClip(scratch.Path("a.mp4"), {.frames = 150, .rate = kRate2997, .audio = {}});
    const ClipPositions positions{7, 8, 3336, 4004};
    CClipPositionsDlg unchanged(clip, positions);
    ConfirmMarks(unchanged, {100, 120});
    EXPECT_EQ(unchanged.GetPositions(), positions);

    CClipPositionsDlg toTheEnd(clip, positions);
    ConfirmMarks(toTheEnd, {100, 120}, 149);
    EXPECT_EQ(toTheEnd.GetPositions().loopEnd, 0u);
}

TEST_F(DialogsTest, AnAnimationsLastFrameIsExclusive) {
    CGfxKxa object;
    const auto confirm = [&](std::pair<int, int> shown, std::optional<int> newOut) {
        object.ClearDirty();
        CKxaPositionsDlg dialog(object);
        ConfirmMarks(dialog, shown, newOut);
        return int(object.GetSettings().lastFrame);
    };
    object.SetSettings({.lastFrame = 1});
    object.SetFile(scratch.Path("missing.kxa"));
    EXPECT_EQ(confirm({0, 0}, {}), 1);

    object.SetFile(WriteAnimation());
    EXPECT_EQ(confirm({0, 0}, {}), 1);
    EXPECT_FALSE(object.IsDirty());
    EXPECT_EQ(confirm({0, 0}, 5), 6);
    EXPECT_TRUE(object.IsDirty());
    EXPECT_EQ(confirm({0, 5}, 9), 0);
}

TEST_F(DialogsTest, TheWorkAreaTakesOnlyValidSizes) {
    g_World = {1920, 1080};
    OnNextDialog([](CWDlgClass& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(405));
        SaveScreenshot(dialog, "work-area");
        dialog.SendCommand(407);
        dialog.SetDlgItemText(420, "16385");
        dialog.SendCommand(kIdOk);
        EXPECT_TRUE(dialog.GetDlgItem(420)->HasFocus());
        TypeText("2000");
        dialog.SendCommand(kIdOk);
    });
    ChooseMenu("File", "Preferences");
    EXPECT_EQ(WorldSettings::Load(), (WorldSettings{2000, 1080, 16, 9}));
}

TEST_F(DialogsTest, TypingReplacesTheProposedName) {
    CNameDlg name;
    name.m_text = "Old";
    OnNextDialog([](CWDlgClass& dialog) {
        SaveScreenshot(dialog, "name");
        TypeText("New");
        PressKey(Key::Return);
    });
    EXPECT_EQ(name.RunModal(main.get()), kIdOk);
    EXPECT_EQ(name.m_text, "New");
}
