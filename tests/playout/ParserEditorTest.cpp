#include "common/tree/NameValueList.h"
#include "platform/system/File.h"
#include "playout/model/FileNameParser.h"
#include "playout/parser/FileNameParserDlg.h"
#include "playout/parser/ParsedValuesDlg.h"
#include "playout/parser/RulePartList.h"
#include "playout/parser/TagSettingsDlg.h"
#include "tests/playout/SetupTest.h"

#include <QFile>

namespace {

using Dlg = CFileNameParserDlg;

CMRulePartList& RulesOf(CWnd& dialog) {
    return *dialog.GetDlgItem<CMRulePartList>(Dlg::kRules);
}

QStringList ColumnOf(CWnd& dialog, bool values) {
    QStringList texts;
    for (int index = 0; index < RulesOf(dialog).GetPartCount(); ++index)
        texts.append(values ? RulesOf(dialog).GetPart(index)->value : RulesOf(dialog).GetPart(index)->name);
    return texts;
}

void AddRules(CWnd& dialog, const QStringList& tags) {
    for (const QString& tag : tags) {
        ChooseFromNextMenu(tag);
        dialog.SendCommand(Dlg::kAddRule);
    }
}

void TypeInto(CWnd& dialog, int id, const QString& text) {
    CWDlgClass::GotoDlgCtrl(dialog.GetDlgItem(id));
    TypeText(text);
}

bool IsEnabled(CWnd& dialog, int id) {
    return dialog.GetDlgItem(id)->IsWindowEnabled();
}

class ParserEditorTest : public SetupTest {
protected:
    ParserEditorTest() {
        g_FileNameParserPath = m_folder.Path("stored.qzpr");
        CFileNameParser stored;
        stored.GetTemplates().push_back(
            {.name = "stored", .active = true, .separators = "2", .rules = {{.value = "Title"}}});
        EXPECT_TRUE(stored.Save(g_FileNameParserPath));
        g_FileNameParser.Load(g_FileNameParserPath);
    }

    // Runs the editor from the Settings menu.
    void RunEditor(int ending, const Edit& edit) { RunEntry("Filename Parser", ending, edit); }
};

} // namespace

// The Save As dialog starts in the folder of the parser, so a name will do.
void SaveAsNext(const QString& name) {
    OnNextDialog([name](CWDlgClass& saveAs) {
        TypeText(name);
        PressKey(Key::Return);
        if (!saveAs.IsEnding())
            saveAs.SendClose();
    });
}

TEST_F(ParserEditorTest, RulesAreCutFromTheExampleAndOkHandsThePlaylistsTheSavedParser) {
    ClipXml();
    const QString clipPath = m_folder.Path("Evening_Sport.mp4");
    ASSERT_TRUE(QFile::copy(m_folder.Path("clip.mp4"), clipPath));
    CBlockItem& playlist = AddPlaylist(Format(R"(<Clip File="%s" DurR="30000" />)", clipPath));
    const QString target = m_folder.Path("news.qzpr");

    RunEditor(kIdOk, [&](CWnd& dialog) {
        auto& editor = static_cast<Dlg&>(dialog);
        EXPECT_EQ(dialog.GetWindowText(), "Filename Parser - stored");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(Dlg::kUnderscoreSeparator));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(Dlg::kDashSeparator));
        AddRules(dialog, {"SEPARATOR", "Category"});
        EXPECT_EQ(dialog.GetDlgItemText(Dlg::kExample), "Title_Category");
        EXPECT_EQ(ColumnOf(dialog, true), (QStringList{"Title", "_", "Category"}));
        EXPECT_TRUE(editor.IsModified());

        // A maximum below the minimum is raised to it when the rule is left.
        RulesOf(dialog).SelectOnly(0);
        EXPECT_TRUE(IsEnabled(dialog, Dlg::kRemoveRule));
        EXPECT_FALSE(IsEnabled(dialog, Dlg::kMinimum));
        dialog.SendCommand(Dlg::kVariableLength);
        dialog.SetDlgItemText(Dlg::kMinimum, {});
        TypeInto(dialog, Dlg::kMinimum, "3");
        dialog.SetDlgItemText(Dlg::kMaximum, {});
        TypeInto(dialog, Dlg::kMaximum, "1");
        RulesOf(dialog).SelectOnly(2);
        EXPECT_EQ(editor.GetParser().GetTemplates()[0].rules[0].max, 3);
        RulesOf(dialog).SelectOnly(0);
        EXPECT_EQ(dialog.GetDlgItemText(Dlg::kMaximum), "3");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(Dlg::kVariableLength));
        dialog.SendCommand(Dlg::kVariableLength);
        TypeInto(dialog, Dlg::kAppend, "!");
        EXPECT_EQ(editor.GetParser().GetTemplates()[0].rules[0].max, 0);

        // Retagging the separator's row by the right button.
        RulesOf(dialog).SelectOnly(1);
        EXPECT_FALSE(IsEnabled(dialog, Dlg::kTagSettings));
        ChooseFromNextMenu("None");
        RightClick(RulesOf(dialog), RulesOf(dialog).GetRowRect(1)->CenterPoint());
        EXPECT_EQ(ColumnOf(dialog, false), (QStringList{"Title", "None", "Category"}));
        EXPECT_TRUE(IsEnabled(dialog, Dlg::kVariableLength));
        ChooseFromNextMenu("SEPARATOR");
        RightClick(RulesOf(dialog), RulesOf(dialog).GetRowRect(1)->CenterPoint());
        EXPECT_FALSE(IsEnabled(dialog, Dlg::kTagSettings));
        EXPECT_FALSE(IsEnabled(dialog, Dlg::kAppend));
        EXPECT_FALSE(IsEnabled(dialog, Dlg::kVariableLength));

        Click(*dialog.GetDlgItem(Dlg::kStrict));
        AnswerNextDialog(kIdCancel);
        dialog.SendCommand(Dlg::kOpen);
        EXPECT_EQ(RulesOf(dialog).GetPartCount(), 3);
        SaveAsNext("news");
        dialog.SendCommand(Dlg::kSaveAs);
        EXPECT_EQ(dialog.GetWindowText(), "Filename Parser - news");
        EXPECT_FALSE(editor.IsModified());
        SaveScreenshot(dialog, "Filename Parser");
    });

    EXPECT_EQ(g_FileNameParserPath, target);
    EXPECT_EQ(m_settings.GetStringOr("FnP", "Target"), target);
    ASSERT_EQ(g_FileNameParser.GetTemplates().size(), 1u);
    EXPECT_EQ(g_FileNameParser.GetTemplates()[0].name, "news");
    EXPECT_EQ(g_FileNameParser.GetTemplates()[0].rules[0].append, "!");
    const CClipItem& clip = *playlist.GetItem(0)->As<CClipItem>();
    EXPECT_EQ(clip.GetParameters().GetValueOr("Title"), "Evening!");
    EXPECT_EQ(clip.GetParameters().GetValueOr("Category"), "Sport");
}

TEST_F(ParserEditorTest, EditsThatCannotBeSavedStayAndCancelLeavesTheProgramsParser) {
    const QString before = g_FileNameParserPath;
    const QString stored = ContentOf(before);
    RunEditor(kIdCancel, [&](CWnd& dialog) {
        auto& editor = static_cast<Dlg&>(dialog);
        Click(*dialog.GetDlgItem(Dlg::kActive));
        dialog.SendCommand(Dlg::kNew); // a box toggled alone is no change yet
        EXPECT_EQ(dialog.GetWindowText(), "Filename Parser - << NEW >>");
        EXPECT_TRUE(editor.GetPath().isEmpty());
        AddRules(dialog, {"Note"});
        AnswerNextDialog(kIdNo);
        dialog.SendCommand(Dlg::kNew);
        EXPECT_EQ(RulesOf(dialog).GetPartCount(), 0);

        // Yes, then a cancelled Save As: New is not done and the edits stay.
        AddRules(dialog, {"Title", "Star"});
        AnswerNextDialog(kIdYes);
        AnswerNextDialog(kIdCancel);
        dialog.SendCommand(Dlg::kNew);
        EXPECT_EQ(RulesOf(dialog).GetPartCount(), 2);
        EXPECT_TRUE(editor.IsModified());
        // The same on OK.
        AnswerNextDialog(kIdYes);
        AnswerNextDialog(kIdCancel);
        dialog.SendCommand(kIdOk);
        EXPECT_FALSE(editor.IsEnding());
        EXPECT_EQ(RulesOf(dialog).GetPartCount(), 2);
    });
    EXPECT_EQ(g_FileNameParserPath, before);
    EXPECT_EQ(ContentOf(before), stored);

    // A file that cannot be written: the error box, and the dialog stays open and modified.
    const QString folderInTheWay = m_folder.Path("taken.qzpr");
    m_folder.Write("taken.qzpr/file", "x");
    CFileNameParserDlg editor(folderInTheWay);
    OnNextDialog([&](CWDlgClass&) {
        AddRules(editor, {"Title"});
        for (const int command : {int(Dlg::kNew), int(kIdOk)}) {
            if (command == Dlg::kNew)
                AnswerNextDialog(kIdYes);
            OnNextDialog([](CWDlgClass& box) {
                EXPECT_EQ(box.GetWindowText(), "Error");
                box.SendCommand(kIdOk);
            });
            editor.SendCommand(command);
            EXPECT_FALSE(editor.IsEnding());
            EXPECT_TRUE(editor.IsModified());
            EXPECT_EQ(RulesOf(editor).GetPartCount(), 1);
        }
        // No still closes.
        AnswerNextDialog(kIdNo);
        editor.SendCommand(Dlg::kNew);
        EXPECT_EQ(RulesOf(editor).GetPartCount(), 0);
        editor.SendCommand(kIdCancel);
    });
    EXPECT_EQ(editor.RunModal(m_window.get()), kIdCancel);
    EXPECT_EQ(g_FileNameParserPath, before);
}

TEST_F(ParserEditorTest, TagSettingsKeepTheirDigitsInOrder) {
    RunEditor(kIdCancel, [](CWnd& dialog) {
        RulesOf(dialog).SelectOnly(0);
        OnNextDialog([](CWDlgClass& settings) {
            EXPECT_EQ(settings.GetWindowText(), "Tag Settings");
            EXPECT_TRUE(settings.IsDlgButtonChecked(CTagSettingsDlg::kFirstBox + 6));
            EXPECT_TRUE(settings.IsDlgButtonChecked(CTagSettingsDlg::kFirstBox + 7));
            for (const int digit : {5, 2, 7, 0})
                Click(*settings.GetDlgItem(CTagSettingsDlg::kFirstBox + digit));
            SaveScreenshot(settings, "Tag Settings");
            settings.SendCommand(kIdOk);
        });
        dialog.SendCommand(Dlg::kTagSettings);
        EXPECT_EQ(static_cast<Dlg&>(dialog).GetParser().GetTemplates()[0].rules[0].extras, "0256");
        EXPECT_TRUE(static_cast<Dlg&>(dialog).IsModified());
    });
}

TEST_F(ParserEditorTest, TheExampleIsErasedByItsKeysAndThePartIsHighlighted) {
    RunEditor(kIdCancel, [](CWnd& dialog) {
        AddRules(dialog, {"SEPARATOR", "Category"});
        EXPECT_EQ(dialog.GetDlgItemText(Dlg::kExample), "Title_Category");
        RulesOf(dialog).SelectOnly(2);
        auto* const example = dialog.GetDlgItem<CTextField>(Dlg::kExample);
        EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(Dlg::kExample));
        EXPECT_EQ(example->GetSel().start, 6);
        EXPECT_EQ(example->GetSel().end, 14);
        PressKey(Key::Back);
        EXPECT_EQ(dialog.GetDlgItemText(Dlg::kExample), "Title_Category"); // made again from the rules
        dialog.SendCommand(Dlg::kRemoveRule);
        EXPECT_EQ(ColumnOf(dialog, false), (QStringList{"Title", "SEPARATOR"}));
        EXPECT_FALSE(IsEnabled(dialog, Dlg::kRemoveRule));
    });
}

TEST_F(SetupTest, TheRulePartListChangesValuesOnlyByAFullSet) {
    CTestDialog parent;
    parent.Create(nullptr);
    CMRulePartList list;
    list.Create(&parent, 1, {0, 0, 200, 100});
    list.AddItem("Title", "a");
    list.AddItem("Note", "b");
    for (const int count : {1, 3}) {
        CNameValueList values;
        for (int index = 0; index < count; ++index)
            values.Add("x", "new");
        list.SetValues(values);
        EXPECT_EQ(list.GetPart(0)->value, "a");
        EXPECT_EQ(list.GetPart(1)->value, "b");
    }
    list.DeleteItem(2);
    list.DeleteItem(-1);
    EXPECT_EQ(list.GetItemCount(), 2);
    list.DeleteItem(0);
    list.DeleteItem(0);
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(SetupTest, TheRulePartListShowsItsFocusRowWithoutASelectionInGrey) {
    CTestDialog parent;
    parent.Create(nullptr);
    CMRulePartList list;
    list.Create(&parent, 1, {0, 0, 200, 100});
    list.AddColumn(CMRulePartList::kTag, "Tags", ColumnFormat::Left | ColumnFormat::Fixed, 80);
    for (const char* name : {"Title", "Note", "Date"})
        list.AddItem(name, {});
    const auto backOf = [&list](int row) { return PixelAt(list, list.GetRowRect(row)->TopLeft() + CPoint{70, 2}); };
    const ColorRef plain = backOf(0);
    Click(list, list.GetRowRect(1)->CenterPoint());
    EXPECT_EQ(backOf(1), Rgb(10, 13, 25));
    Click(list, list.GetRowRect(1)->CenterPoint(), MouseKey::Ctrl);
    EXPECT_EQ(backOf(1), Rgb(127, 127, 127));
    list.AddItem("Channel", {});
    EXPECT_EQ(backOf(1), Rgb(127, 127, 127));
    EXPECT_EQ(backOf(0), plain);
}

TEST_F(SetupTest, ParsedValuesAreListedBelowEachOther) {
    CParsedValuesDlg dialog;
    dialog.m_clipName = "Evening_Sport";
    for (int index = 0; index < 9; ++index)
        dialog.m_values.Add(Format("Tag%d", index), Format("value %d", index));
    OnNextDialog([](CWDlgClass& shown) {
        EXPECT_EQ(shown.GetWindowText(), "Show parsed values");
        EXPECT_EQ(shown.GetDlgItemText(CParsedValuesDlg::kFirstValue + 8), "value 8");
        EXPECT_EQ(shown.GetDlgItem(CParsedValuesDlg::kFirstValue + 8)->GetWindowRect().top -
                      shown.GetDlgItem(CParsedValuesDlg::kFirstValue)->GetWindowRect().top,
                  8 * 19);
        SaveScreenshot(shown, "Show parsed values");
        shown.SendCommand(kIdOk);
    });
    EXPECT_EQ(dialog.RunModal(m_window.get()), kIdOk);
}
