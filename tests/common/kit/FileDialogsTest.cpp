#include "common/kit/FileDlg.h"
#include "platform/system/File.h"
#include "tests/support/window/WindowTest.h"

#include <QDir>

using testing::ElementsAre;

namespace {

const FileFilters kFilters{{"Clips", "*.avi;*.mov"}, {"Nothing", ""}, {"All", "*.*"}};

CMFileList& ListOf(CWnd& dialog) {
    return *dialog.GetDlgItem<CMFileList>(CFileDlg::kFileList);
}

QStringList NamesIn(CWnd& dialog) {
    QStringList names;
    for (int row = 0; row < ListOf(dialog).GetItemCount(); ++row)
        names.append(ListOf(dialog).GetFileName(row));
    return names;
}

class FileDialogsTest : public WindowTest {
protected:
    FileDialogsTest() {
        for (const char* name : {"take10.avi", "Take2.MOV", "news.avi", "notes", "sub/.hidden/a.avi", "sub/b/c/d"})
            scratch.Write(name, "x");
        parent.Create(nullptr);
    }

    // Saves under that name and gives the path inside the scratch folder.
    QString SaveAs(const QString& name) {
        OnNextDialog([&](CWDlgClass& dialog) {
            TypeText(name);
            PressKey(Key::Return);
            if (dialog.IsWindow())
                PressKey(Key::Escape);
        });
        QString path = "proposal.avi";
        return ShowSaveFileDialog(path, kFilters, "avi", folder, &parent) ? path.remove(folder) : "cancelled";
    }

    CScratchFolder scratch;
    QString folder = scratch.Path() + "/";
    CTestDialog parent;
};

TEST_F(FileDialogsTest, OpenSortsFiltersAndOpensWhatIsSelected) {
    OnNextDialog([](CWDlgClass& dialog) {
        EXPECT_THAT(NamesIn(dialog), ElementsAre("news.avi", "Take2.MOV", "take10.avi"));
        ChooseFromNextMenu("All");
        Click(*dialog.GetDlgItem(CFileDlg::kFilter));
        EXPECT_EQ(NamesIn(dialog).size(), 4);

        Click(ListOf(dialog), {20, 20});
        CWDlgClass::GotoDlgCtrl(dialog.GetDlgItem(CFileDlg::kName));
        TypeText("tak");
        PressKey(Key::Return); // nothing is selected any more
        EXPECT_THAT(NamesIn(dialog), ElementsAre("Take2.MOV", "take10.avi"));
        Click(ListOf(dialog), {20, 40});
        Click(ListOf(dialog), {20, 20}, MouseKey::Ctrl);
        SaveScreenshot(dialog, "OpenDialog");
        PressKey(Key::Return);
    });
    QStringList paths;
    QString start = folder + "gone/for/good/";
    EXPECT_TRUE(ShowOpenFilesDialog(paths, kFilters, start, &parent));
    EXPECT_THAT(paths, ElementsAre(folder + "take10.avi", folder + "Take2.MOV"));
    EXPECT_EQ(start, folder);
}

TEST_F(FileDialogsTest, SaveAddsTheExtensionAndAsksBeforeOverwriting) {
    folder += QString(200, 'x') + "/" + QString(200, 'y') + "/";
    ASSERT_TRUE(CreateFolder(folder));
    ASSERT_TRUE(WriteFileAtomically(folder + "old.avi", "x"));
    EXPECT_EQ(SaveAs(""), "proposal.avi");
    EXPECT_EQ(SaveAs("a.mov"), "a.mov");
    EXPECT_EQ(SaveAs("a.AVI"), "a.AVI.avi");

    const std::tuple<const char*, int, const char*> questions[] = {
        {"old", kIdNo, "cancelled"}, {"old", kIdYes, "old.avi"}, {"../a", kIdOk, "cancelled"}};
    for (const auto& [name, answer, result] : questions) {
        parent.Post([answer = answer] { AnswerNextDialog(answer); });
        EXPECT_EQ(SaveAs(name), result);
    }
}

TEST_F(FileDialogsTest, SaveNeedsARealFolder) {
    OnNextDialog([](CWDlgClass& dialog) {
        auto& tree = *dialog.GetDlgItem<CMShellFolderTree>(CFileDlg::kFolderTree);
        tree.SelectItem(tree.GetRoot()->GetChild(0));
        EXPECT_THAT(NamesIn(dialog), testing::IsEmpty());
        PressKey(Key::Return);
        PressKey(Key::Escape);
    });
    QString path = "news.avi";
    EXPECT_FALSE(ShowSaveFileDialog(path, kFilters, "avi", folder, &parent));
}

TEST_F(FileDialogsTest, TheFolderTreeSelectsExactlyTheFolderAskedFor) {
    CMShellFolderTree tree;
    tree.Create(&parent, 300);
    for (const QString& path : {QDir::homePath(), QString("/"), folder + "sub/.hidden", folder + "sub/b/c"}) {
        EXPECT_TRUE(tree.SelectPath(path + "/"));
        EXPECT_EQ(tree.GetSelectedPath(), path);
    }

    // Expanding lists the folder anew, which frees the selected node below it.
    CTreeNode* const sub = tree.GetFocusItem()->GetParent()->GetParent();
    tree.ExpandItem(sub, false);
    tree.ExpandItem(sub, true);
    EXPECT_EQ(tree.GetFocusItem(), nullptr);
    EXPECT_EQ(sub->GetChildCount(), 1);

    EXPECT_TRUE(tree.SelectPath(folder));
    EXPECT_FALSE(tree.SelectPath(folder + "SUB"));
    EXPECT_EQ(tree.GetSelectedPath(), "");
}

} // namespace
