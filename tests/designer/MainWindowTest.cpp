#include "common/kit/ToolBarCtrl.h"
#include "designer/window/PageListPanel.h"
#include "platform/system/File.h"
#include "tests/designer/DesignerTest.h"
#include "tests/support/faults/SaveFaults.h"

#include <QFile>

namespace {

class MainWindowTest : public DesignerTest {
protected:
    CPageListPanel& PageList() const { return *main->GetDlgItem<CPageListPanel>(kPageListId); }

    void MakePages(const QStringList& names) {
        for (const QString& name : names) {
            if (!Page().Info().name.isEmpty())
                main->InsertPageAt(-1);
            Page().Info().name = name;
        }
    }

    QString GetPageNames() const {
        QString names;
        for (int index = 0; index < Library().GetPageCount(); ++index)
            names += Library().GetPage(index)->Info().name;
        return names;
    }

    static int CountObjectsIn(const QString& path) {
        CPageLibrary library;
        return library.Load(path) ? library.GetPage(0)->GetObjectCount() : -1;
    }

    const QString libraryPath = scratch.Path("News.KLB");
};

} // namespace

TEST_F(MainWindowTest, ALibraryComesBackEqualAndKeepsFiveBackups) {
    MakePages({"A", "B"});
    AddSelected(Page(), {1, 2, 3, 4}).SetFlags(CGfxObject::kPositionLocked, 0);
    ASSERT_TRUE(main->SaveAsFile(libraryPath));
    const QByteArray saved = ContentOf(libraryPath);

    Restart();
    EXPECT_EQ(main->GetWindowText(), "Glyphon - " + libraryPath);
    EXPECT_FALSE(Library().IsModified());
    QFile::setPermissions(libraryPath, QFile::ReadOwner);
    EXPECT_TRUE(main->Save());
    EXPECT_EQ(ContentOf(libraryPath), saved);

    for (int count = 1; count <= 5; ++count) {
        AddSelected(Page());
        EXPECT_TRUE(main->Save());
    }
    for (int number = 1; number <= 6; ++number)
        EXPECT_EQ(CountObjectsIn(scratch.Path(QString("Backup/Backup_0%1.klb").arg(number))),
                  number < 6 ? 6 - number : -1);
    EXPECT_FALSE(QFile::permissions(libraryPath) & QFile::WriteOwner);
}

TEST_F(MainWindowTest, ABrokenFileLeavesTheDocument) {
    MakePages({"A", "B"});
    main->SaveAsFile(libraryPath);
    for (const char* name : {"broken.klb", "broken.kly", "broken.kmy", "other.txt"}) {
        const QString path = scratch.Write(name, "<broken");
        if (!path.endsWith(".txt"))
            ExpectMessage("Cannot read the file " + path);
        EXPECT_FALSE(main->OpenFile(path));
    }
    EXPECT_EQ(GetPageNames(), "AB");
    EXPECT_EQ(main->GetCurrentPageIndex(), 1);
    EXPECT_EQ(main->GetDocumentPath(), libraryPath);

    // Named on the command line, it leaves the library of the last session open.
    ExpectMessage("Cannot read the file " + scratch.Path("broken.kmy"));
    Restart(scratch.Path("broken.kmy"));
    EXPECT_EQ(GetPageNames(), "AB");
    EXPECT_EQ(main->GetDocumentPath(), libraryPath);
}

TEST_F(MainWindowTest, OnlyAWrittenDocumentIsGivenUp) {
    const auto expectKept = [&](const std::function<void()>& expectMore) {
        ExpectMessage("Changes not saved!", kIdYes);
        expectMore();
        main->NewLibrary();
        EXPECT_EQ(Page().GetObjectCount(), 1);
        EXPECT_TRUE(Library().IsModified());
    };
    AddSelected(Page());
    expectKept([] { AnswerNextDialog(kIdCancel); });
    for (const QString& path : {scratch.Path("no/a.klb"), scratch.Path("no/a.kly"), scratch.Path("a.txt")}) {
        ExpectMessage("Error saving file " + path);
        EXPECT_FALSE(main->SaveAsFile(path));
    }

    main->SaveAsFile(libraryPath);
    Page().MarkChanged();
    scratch.Write("Backup", "not a folder");
    expectKept([] { ExpectMessage("Error saving Backup file"); });
    RemoveFile(scratch.Path("Backup"));
    // A document whose file has gone from the disk is written anew.
    RemoveFile(libraryPath);
    EXPECT_TRUE(main->Save());
    EXPECT_EQ(CountObjectsIn(libraryPath), 1);
    EXPECT_EQ(CountObjectsIn(scratch.Path("Backup/Backup_01.klb")), 1);

    const QString layoutPath = scratch.Path("page.kmy");
    main->SaveAsFile(layoutPath);
    ASSERT_TRUE(main->OpenFile(layoutPath));
    Page().MarkChanged();
    EXPECT_TRUE(main->Save());
    Page().MarkChanged();
    RemoveFile(layoutPath);
    EXPECT_TRUE(main->Save());
    EXPECT_TRUE(FileExists(layoutPath));
}

// A layout's file only ever gets the page that it was opened into; pages added to it are saved as a library or not
// at all.
TEST_F(MainWindowTest, ALayoutKeepsItsOwnPageAndOffersTheOnesAddedAsALibrary) {
    const QString layoutPath = scratch.Path("Lower third.kmy");
    const auto countObjects = [&] {
        CDesignPage page;
        return page.LoadFile(layoutPath) ? page.GetObjectCount() : -1;
    };
    const QString question = "This layout now holds 2 pages.\nSave them as a library?";
    AddSelected(Page());
    main->SaveAsFile(layoutPath);
    for (const int answer : {kIdCancel, kIdNo}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(main->OpenFile(layoutPath));
        main->InsertPageAt(0);
        ExpectMessage(question, answer);
        EXPECT_EQ(main->Save(), answer == kIdNo);
        EXPECT_EQ(countObjects(), 1);
        EXPECT_TRUE(Library().IsModified());
    }

    ASSERT_TRUE(main->OpenFile(layoutPath));
    main->InsertPageAt(-1);
    ExpectMessage(question, kIdYes);
    ChooseNextFile("Lower thirds.klb");
    EXPECT_TRUE(main->Save());
    EXPECT_EQ(countObjects(), 1);
    EXPECT_EQ(main->GetDocumentPath(), scratch.Path("Lower thirds.klb"));
    CPageLibrary saved;
    ASSERT_TRUE(saved.Load(scratch.Path("Lower thirds.klb")));
    EXPECT_EQ(saved.GetPageCount(), 2);
    EXPECT_EQ(saved.GetPage(0)->GetObjectCount(), 1);
    EXPECT_FALSE(Library().IsModified());
}

// Once the file holds the document as it stands, nothing asks to save it again.
TEST_F(MainWindowTest, ALayoutSavedAsItStandsIsNotAskedAbout) {
    const QString layoutPath = scratch.Path("Lower third.kmy");
    AddSelected(Page());
    main->SaveAsFile(layoutPath);
    ASSERT_TRUE(main->OpenFile(layoutPath));
    main->InsertPageAt(-1);
    main->DeletePage(1);
    AddSelected(Page());
    EXPECT_TRUE(main->Save());
    EXPECT_FALSE(Library().IsModified());
    main->NewLibrary(); // asks nothing
}

// The page and the library file are each written through one save; a library's backup is written first.
TEST_F(MainWindowTest, AFailingSaveKeepsTheFileSaysSoAndTheNextSaveSucceeds) {
    const QString layoutPath = scratch.Path("page.kmy");
    const QString backupPath = scratch.Path("Backup/Backup_01.klb");
    struct Case {
        QString document;
        QString failing;
        QString keptAs; // where the old content of the failing file is afterwards
        QString message;
    };
    const Case cases[] = {
        {layoutPath, layoutPath, layoutPath, "Error saving file " + layoutPath},
        {libraryPath, libraryPath, libraryPath,
         "Error saving file " + libraryPath + "\nHowever, a backup file is saved to "},
        // The older backups move up by one first.
        {libraryPath, backupPath, scratch.Path("Backup/Backup_02.klb"), "Error saving Backup file " + backupPath},
    };
    for (const auto& [document, failing, keptAs, message] : cases) {
        SCOPED_TRACE(failing.toStdString());
        main->NewLibrary();
        main->SaveAsFile(document); // a layout is written, but the document stays the new library
        ASSERT_TRUE(main->OpenFile(document));
        const auto edit = [&] {
            AddSelected(Page());
            Page().MarkChanged();
        };
        const std::vector<SaveFault> faults = ListSaveFaults(failing, [&] {
            edit();
            ASSERT_TRUE(main->Save());
        });
        ASSERT_EQ(faults.size(), 8u);
        for (const SaveFault& fault : faults) {
            SCOPED_TRACE(fault.Name());
            const QByteArray before = ContentOf(failing);
            const QByteArray documentBefore = ContentOf(document);
            edit();
            {
                const CSaveFaultScope scope(failing, fault);
                ExpectMessage(message);
                EXPECT_FALSE(main->Save());
                EXPECT_TRUE(scope.WasHit());
            }
            EXPECT_EQ(ContentOf(keptAs), before);
            EXPECT_EQ(ContentOf(document), documentBefore);
            EXPECT_TRUE(main->Save());
            EXPECT_NE(ContentOf(failing), before);
            if (document == libraryPath) {
                EXPECT_FALSE(Library().IsModified());
                EXPECT_EQ(CountObjectsIn(libraryPath), Page().GetObjectCount());
            }
        }
    }
}

TEST_F(MainWindowTest, ExportsAndImports) {
    MakePages({"A"});
    CGfxRect& rect = AddSelected(Page(), {10, 10, 100, 50});
    rect.SetFaceFill(CGfxFill(0x80FF0000));
    rect.SetLineStyle({0});
    ChooseNextFile("page");
    ChooseMenu("File", "Layout/Export as bitmap");
    const QByteArray pixels = RunTool("convert", {scratch.Path("page.png"), "-depth", "8", "rgba:-"}).output;
    ASSERT_EQ(pixels.size(), 720 * 576 * 4);
    EXPECT_EQ(pixels.mid((30 * 720 + 30) * 4, 4).toHex(), "ff000080");
    EXPECT_EQ(pixels.right(4).toHex(), "00000000");

    ChooseNextFile("page");
    ChooseMenu("File", "Layout/Export Layout");
    Page().Info().name = "B";
    ChooseNextFile("page.kly");
    ChooseMenu("File", "Layout/Import Layout");
    EXPECT_EQ(Library().GetPageCount(), 2);
    EXPECT_EQ(Library().GetPage(1)->Info().name, "B");
    EXPECT_EQ(Page().GetObject(0)->GetRect(), rect.GetRect());
}

TEST_F(MainWindowTest, ThePageListChoosesSearchesAndDeletes) {
    MakePages({"A", "B", "C"});
    Library().GetPage(1)->Info().settings.layer = 4;
    PressKey(Key::PageUp, Modifier::Alt);
    EXPECT_EQ(Page().Info().name, "B");
    EXPECT_EQ(g_LayoutFx.layer, 4);

    OnNextDialog([](CWDlgClass& dialog) {
        PressKey(Key::Home, Modifier::Alt);
        EXPECT_EQ(GetCurrentPage()->Info().name, "B");
        dialog.SetDlgItemText(301, "weather");
        SaveScreenshot(dialog, "layout-attributes");
        dialog.SendCommand(kIdOk);
    });
    PageList().SendCommand(132);
    PageList().GetDlgItem(300)->SetFocus();
    TypeText("WEA");
    ASSERT_TRUE(WaitUntil([&] { return PageList().GetList().GetItemCount() == 1; }));
    EXPECT_EQ(PageList().GetSelectedRow(), 0);
    SaveScreenshot(*main, "designer");

    AddSelected(Page());
    PageList().GetList().SetFocus();
    for (const int answer : {kIdNo, kIdYes}) {
        ExpectMessage("Delete Picture\nB?", answer);
        PressKey(Key::Delete);
    }
    EXPECT_EQ(GetPageNames(), "AC");
    ChooseMenu("Page", "Remove Empty Pages at End");
    EXPECT_EQ(Page().Info().name, "A");
    main->DeletePage(0);
    EXPECT_EQ(Library().GetPageCount(), 1);
}

TEST_F(MainWindowTest, ADraggedPageStaysTheOneShown) {
    MakePages({"A", "B", "C"});
    CPageListView& list = PageList().GetList();
    const auto dragFirstRow = [&](uint32_t keys) {
        SetDragRunner([&](const CDataObject& data, uint32_t) { return DropOn(list, {40, 400}, data, keys); });
        DragMouse(list, {40, 30}, {40, 50});
    };
    dragFirstRow(0);
    EXPECT_EQ(GetPageNames(), "BCA");
    EXPECT_EQ(main->GetCurrentPageIndex(), 2);
    dragFirstRow(MouseKey::Ctrl);
    EXPECT_EQ(GetPageNames(), "BCAB");
    EXPECT_EQ(main->GetCurrentPageIndex(), PageList().GetSelectedRow());
}

TEST_F(MainWindowTest, OnlyTheEditorViewHasAWorkArea) {
    enum { kMenuBar = 1000, kEditMenu = 101, kSelectionMenu, kViewMenu = 104 };
    const auto& menuBar = *main->GetDlgItem<CMToolBarCtrl>(kMenuBar);
    AddSelected(Page());
    main->SendCommand(121);
    EXPECT_EQ(GetEditorWnd(), nullptr);
    EXPECT_FALSE(EditorCommand(EditorCmdCode::Delete));
    for (const int menu : {kEditMenu, kSelectionMenu, kViewMenu})
        EXPECT_FALSE(menuBar.IsButtonEnabled(menu)) << menu;
    SaveScreenshot(*main, "glyphon-playlist");
    main->InsertPageAt(0);
    main->SendCommand(120);
    EXPECT_TRUE(main->GetDlgItem(kToolPanelId)->IsWindowEnabled());
    EXPECT_TRUE(menuBar.IsButtonEnabled(kEditMenu));
    EXPECT_TRUE(menuBar.IsButtonEnabled(kViewMenu));
    EXPECT_EQ(&Editor().GetPage(), Library().GetPage(0));
}
