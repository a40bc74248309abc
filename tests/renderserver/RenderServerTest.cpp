#include "common/foundation/Format.h"
#include "common/foundation/Log.h"
#include "common/foundation/SettingsStore.h"
#include "common/foundation/Text.h"
#include "common/kit/MkMessageBox.h"
#include "graphics/compositor/CompositorErrors.h"
#include "renderserver/LiveInputsSetupDlg.h"
#include "renderserver/RenderServerWnd.h"
#include "renderserver/ServerStatusDlg.h"
#include "tests/support/window/WindowTest.h"

#include <QCoreApplication>

namespace {

class RenderServer : public WindowTest {
protected:
    RenderServer() { g_Settings = &settings; }
    ~RenderServer() override { g_Settings = nullptr; }

    CScratchFolder folder;
    CSettingsStore settings{folder.Path("Config.cfg")};
};

} // namespace

TEST_F(RenderServer, TheOutputWindowFitsItsPictureAndIsDraggedUnlessLocked) {
    CVGScScrn screen;
    ASSERT_TRUE(screen.Create(nullptr));
    screen.ShowWindow();
    const CWnd& picture = *screen.GetChildren().front();
    screen.MoveWindow(10, 10, 500, 1000);
    EXPECT_EQ(picture.GetRectInParent(), CRect::FromSize(0, 300, 500, 400));
    screen.MoveWindow(10, 10, 1000, 500);
    screen.SetFrameSize({1920, 1080});
    EXPECT_EQ(picture.GetRectInParent(), CRect::FromSize(55, 0, 889, 500));

    const std::pair<CPoint, HitArea> hits[] = {{{17, 29}, HitArea::TopLeft},
                                               {{17, 30}, HitArea::Left},
                                               {{990, 502}, HitArea::BottomRight},
                                               {{18, 18}, HitArea::Caption}};
    for (const auto& [point, area] : hits)
        EXPECT_EQ(screen.OnNcHitTest(point), area);
    screen.SetLocked(true);
    EXPECT_EQ(screen.OnNcHitTest({18, 18}), HitArea::Client);
}

TEST_F(RenderServer, AnUnknownOrEmptyStandardIsShownAsTheReasonForNotStarting) {
    SetDebugTracePath(folder.Path("CG Errors.txt"));
    for (const char* standard : {"PAL-X", ""}) {
        settings.WriteString("Output", "Video Standard", standard);
        const QString reason = Format("Cannot start with the video standard \"%s\".", standard);
        OnNextDialog([&](CWDlgClass& dialog) {
            const auto* box = dynamic_cast<CMkMessageBoxDlg*>(&dialog);
            ASSERT_TRUE(box);
            EXPECT_TRUE(box->GetText().startsWith(reason)) << box->GetText().toStdString();
            dialog.EndDialog(kIdOk);
        });
        CRenderServerWnd server;
        server.RunModal(nullptr);
        EXPECT_FALSE(server.HasServed());
        const QString errors = FromUtf16Le(ContentOf(folder.Path("CG Errors.txt")));
        EXPECT_THAT(errors.toStdString(), testing::HasSubstr(reason.toStdString()));
    }
    SetDebugTracePath({});
}

// The card's failure is told once, by the server's own box with the reason; the error file keeps it too.
TEST_F(RenderServer, WithoutAGraphicsDriverTheServerSaysSoInOneBoxAndEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto start = [&] {
        qputenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent.json");
        SetDebugTracePath(folder.Path("CG Errors.txt"));
        QStringList shown;
        SetCompositorErrorHandler([&](const QString& text) { shown << "reported: " + text; });
        OnNextDialog([&](CWDlgClass& dialog) {
            const auto* box = dynamic_cast<CMkMessageBoxDlg*>(&dialog);
            shown << (box ? box->GetText() : "another dialog");
            dialog.EndDialog(kIdOk);
        });
        CRenderServerWnd server;
        server.RunModal(nullptr);
        QCoreApplication::sendPostedEvents();
        const QString errors = FromUtf16Le(ContentOf(folder.Path("CG Errors.txt")));
        const bool logged = errors.contains("A problem occured initializing hardware:") && errors.contains("drivers.");
        fprintf(stderr, "%d %d [%s]", server.HasServed(), logged, qPrintable(shown.join("][").replace('\n', '|')));
        fflush(stderr);
        _exit(0);
    };
    EXPECT_EXIT(start(), testing::ExitedWithCode(0),
                "0 1 \\[A problem occured initializing hardware:\\|Error creating OpenGL engine.\\|"
                "No usable OpenGL driver was found.\\|Please check your drivers.\\]$");
}

TEST_F(RenderServer, LiveInputsAreChosenWatchedAndOpenedAgainAtTheNextStart) {
    CRenderServerWnd server;
    ASSERT_TRUE(server.Create(nullptr));
    OnNextDialog([](CWDlgClass& dialog) {
        for (const int slot : {1, 2}) {
            ChooseFromNextMenu(g_InputDevices.GetAt(0)->displayName);
            dialog.SendCommand(CLiveInputsSetupDlg::kDevice + slot);
        }
        ChooseFromNextMenu("SD Progressive/PAL p50");
        dialog.SendCommand(CLiveInputsSetupDlg::kStandard + 1);
        ChooseFromNextMenu("None");
        dialog.SendCommand(CLiveInputsSetupDlg::kDevice + 2);
        EXPECT_TRUE(WaitUntil([&] { return PixelAt(dialog, {180, 20}) != 0; }));
        SaveScreenshot(dialog, "pixmere-inputs");
        dialog.SendClose();
    });
    ChooseFromNextMenu("Live inputs");
    server.ShowMenu();
    EXPECT_FALSE(settings.GetSections().contains("Input_03"));

    server.DestroyWindow();
    ASSERT_TRUE(server.Create(nullptr));
    ASSERT_TRUE(g_LiveInputs.GetInput(1));
    EXPECT_EQ(GetVideoStandardName(g_LiveInputs.GetInput(1)->GetStandard()), "PAL p50");
}

TEST_F(RenderServer, TheStatusWindowReportsTheCache) {
    CServerStatusDlg status;
    ASSERT_TRUE(status.Create(nullptr));
    SaveScreenshot(status, "pixmere-status");
    EXPECT_TRUE(status.GetDlgItemText(CServerStatusDlg::kReport).endsWith("Cached 0 files"));
}

TEST_F(RenderServer, AGraphicsFailureIsExplainedByItsCode) {
    QStringList shown;
    SetCompositorErrorHandler([&](const QString& text) { shown << text; });
    EXPECT_EQ(ShowD3DFrameworkError(kD3DOutOfVideoMemory, D3DErrorMode::Exit, "CreateTexture"), kD3DOutOfVideoMemory);
    ShowD3DFrameworkError(kD3DResetFailed, D3DErrorMode::Warn, {});
    ShowD3DFrameworkError(7, D3DErrorMode::ReferenceRasterizer, "Present");
    ASSERT_TRUE(WaitUntil([&] { return shown.size() == 3; }));
    SetCompositorErrorHandler({});
    EXPECT_EQ(shown[0], "Error -2005532292 in CreateTexture.\nNot enough video memory.\n\nThis code will now exit.");
    EXPECT_EQ(shown[1], "Error -2113929204.\nCould not reset the Direct3D device.");
    EXPECT_TRUE(shown[2].startsWith("Error 7 in Present.\nGeneric application error."));
    EXPECT_TRUE(shown[2].endsWith("\n\nSwitching to the reference rasterizer,\na software device that implements the "
                                  "entire\nDirect3D feature set, but runs very slowly."));
}
