#include "playout/dialogs/CgTitleEventDlg.h"
#include "playout/dialogs/DurationDialogs.h"
#include "playout/dialogs/EventDialogs.h"
#include "playout/dialogs/InsideEventsDlg.h"
#include "playout/dialogs/NoteDialogs.h"
#include "playout/dialogs/ScheduleDlg.h"
#include "playout/model/FileNameParser.h"
#include "playout/model/Programs.h"
#include "tests/playout/EditingTest.h"
#include "tests/support/media/TestClips.h"

namespace {

using EditDialogsTest = EditingTest;

void ExpectRefusal(CWDlgClass& dialog, int focusId) {
    dialog.SendCommand(kIdOk);
    EXPECT_FALSE(dialog.IsEnding());
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(focusId));
}

void ChooseUnder(CWDlgClass& dialog, int buttonId, const QString& entry) {
    ChooseFromNextMenu(entry);
    dialog.SendCommand(buttonId);
}

// Into the edit's field of seconds.
void TypeSeconds(CWDlgClass& dialog, int editId, const QString& digits) {
    dialog.GetDlgItem(editId)->SetFocus();
    dialog.GetDlgItem<CTextField>(editId)->SetSel(6, 8);
    TypeText(digits);
}

} // namespace

TEST_F(EditDialogsTest, EachKindOfItemGetsWhatItsDialogWasGiven) {
    struct Case {
        QString entry;
        QString title;
        std::function<void(CWDlgClass&)> fill;
        std::map<QString, QString> properties;
    };
    const Case cases[] = {
        {"Insert event/Wait",
         "Set Wait event",
         [](CWDlgClass& dialog) {
             ExpectRefusal(dialog, CWaitEventDlg::kDuration);
             ChooseUnder(dialog, CWaitEventDlg::kMode, "Black");
         },
         {{"Dur", "1000"}, {"WaitM", "1"}}},
        {"Insert event/Live (internal passthru)",
         "Set Live event",
         [](CWDlgClass& dialog) { TypeSeconds(dialog, CLiveWaitEventDlg::kDuration, "30"); },
         {{"Dur", "30000"}, {"WaitM", "2"}, {"BlendM", "0"}}},
        {"Insert live",
         "Set Live event",
         [](CWDlgClass& dialog) { ChooseUnder(dialog, CLiveEventDlg::kInput, "Input 16"); },
         {{"Dur", "3600000"}, {"Input", "15"}}},
        {"Insert event/CG Clear",
         "Set CG event",
         [](CWDlgClass& dialog) { ChooseUnder(dialog, CCgEventDlg::kPlane, "LOGO 1"); },
         {{"Event", "4"}, {"CGPlane", "-2"}}},
        {"Insert event/DTMF Tone",
         "Set DTMF tone",
         [](CWDlgClass& dialog) {
             TypeText("12x*#E0123456789abcd");
             dialog.SendCommand(CDtmfToneDlg::kFirstChannel + 2);
         },
         {{"DtmfCmd", "12*#0123456789ab"}, {"DtmfAMask", "4"}}},
        {"Insert event/GPI Out",
         "Set GPI Out event",
         [](CWDlgClass& dialog) {
             TypeText("Lamp");
             ChooseUnder(dialog, CGpiOutEventDlg::kDtr, "Set");
             ChooseUnder(dialog, CGpiOutEventDlg::kRts, "Clear");
         },
         {{"GpiMask", "9"}, {"GpiNote", "Lamp"}}},
        {"Insert event/TCP Command",
         "Set TCP Event",
         [](CWDlgClass& dialog) {
             ExpectRefusal(dialog, CTcpEventDlg::kAddress);
             TypeText("255.255.255.255");
             ExpectRefusal(dialog, CTcpEventDlg::kPort);
             TypeText("9000");
             dialog.SetDlgItemText(CTcpEventDlg::kCommand, "GO");
         },
         {{"TcpAddr", "255.255.255.255:9000"}, {"TcpComm", "GO"}}},
        {"Insert note", "Set Note", [](CWDlgClass&) { TypeText("News"); }, {{"INote", "News"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.entry.toStdString());
        const int row = Clips().GetRowItemCount();
        AnswerNextDialog(kIdCancel);
        Choose(Clips(), row, test.entry);
        ConfirmNextDialog(test.title, test.fill);
        Choose(Clips(), row, test.entry);
        ASSERT_EQ(Clips().GetRowItemCount(), row + 1);

        // Opened again and confirmed, the dialog changes nothing.
        g_MainProgram.AcceptChanges();
        ConfirmNextDialog(test.title);
        DoubleClick(Clips(), PointOf(Clips(), row));
        EXPECT_FALSE(g_MainProgram.HasChanges());
        for (const auto& [name, value] : test.properties)
            EXPECT_EQ(Clips().GetRowItem(row)->GetProperty(name), value);
    }

    ConfirmNextDialog("Set Wait event",
                      [](CWDlgClass& dialog) { TypeSeconds(dialog, CWaitEventDlg::kDuration, "45"); });
    DoubleClick(Clips(), PointOf(Clips(), 0));
    EXPECT_EQ(Clips().GetRowItem(0)->GetDuration(), 45000);
    ConfirmNextDialog("Set block name", [](CWDlgClass&) { TypeText("Morning"); });
    DoubleClick(Playlists(), PointOf(Playlists(), 0));
    EXPECT_EQ(NamesIn(g_MainProgram), "Morning");
}

TEST_F(EditDialogsTest, ANoteKeepsItsColourWhenTheColourMenuIsLeftWithoutAChoice) {
    for (const uint32_t own : {0u, 0x123456u}) {
        CNoteItem note;
        note.SetBackColor(own);
        OnNextDialog([](CWDlgClass& dialog) {
            // A click beside the menu closes it without a choice.
            CWnd& text = *dialog.GetDlgItem(CNoteItemDlg::kText);
            dialog.Post([&text] { MouseDown(text, {5, 5}); });
            dialog.SendCommand(CNoteItemDlg::kColor);
            PumpMessages();
            MouseUp(text, {5, 5});
            dialog.SendCommand(kIdOk);
        });
        CNoteItemDlg(note).DoModal();
        EXPECT_EQ(note.GetBackColor(), own);
    }
}

TEST_F(EditDialogsTest, ACgTitleIsOnOnlyWithAFile) {
    CBlockItem& list = AddPlaylist(ClipXml());
    const CgTitle& title = *FindCgTitle(*list.GetItem(0));
    ConfirmNextDialog("CG Title Event");
    Choose(Clips(), 0, "CG Title Event/ON");
    EXPECT_FALSE(title.on);

    ConfirmNextDialog("CG Title Event", [&](CWDlgClass& dialog) {
        dialog.SetDlgItemText(CCgTitleEventDlg::kFile, MakePage("title.kmy"));
        dialog.SetDlgItemText(CCgTitleEventDlg::kStart, "2");
    });
    Choose(Clips(), 0, "CG Title Event/ON");
    EXPECT_TRUE(title.on && title.start == 2000);

    ConfirmNextDialog("CG Title Event", [](CWDlgClass&) { PressKey(Key::Back); });
    Choose(Clips(), 0, "CG Title Event/Setup");
    EXPECT_FALSE(title.on);

    CFileNameParser parser;
    parser.GetTemplates().push_back({.name = "Songs", .rules = {{"Title"}, {ParserRule::kSeparator}, {"Category"}}});
    ASSERT_TRUE(parser.Save(m_folder.Path("songs.qzpr")));
    ConfirmNextDialog("CG Title Event", [&](CWDlgClass& dialog) {
        dialog.SetDlgItemText(CCgTitleEventDlg::kParser, m_folder.Path("none.qzpr"));
        EXPECT_EQ(dialog.GetDlgItemText(CCgTitleEventDlg::kTags), "There are no Tags!");
        ChooseNextFile("songs.qzpr");
        dialog.SendCommand(CCgTitleEventDlg::kBrowseParser);
        EXPECT_EQ(dialog.GetDlgItemText(CCgTitleEventDlg::kTags),
                  "Tags used in this filename parser:\nTitle, Category.");
    });
    Choose(Playlists(), 0, "CG Title Event/ON");
    EXPECT_TRUE(list.GetCgTitle().on);
}

TEST_F(EditDialogsTest, AScheduleIsWrittenWholeOrNotAtAll) {
    const CBlockItem& list = AddPlaylist({}, R"(SHType="1" SHTime="360000" SHDate="127")");
    OnNextDialog([](CWDlgClass& dialog) {
        Click(*dialog.GetDlgItem(CScheduleDlg::kActive));
        dialog.SendCommand(CScheduleDlg::kStopOnCue);
        ExpectRefusal(dialog, CScheduleDlg::kStopSeconds);
        dialog.SendCommand(kIdCancel);
    });
    CScheduleDlg(list).DoModal();
    EXPECT_FALSE(list.HasChanges());

    ConfirmNextDialog("Schedule", [](CWDlgClass& dialog) {
        dialog.SendCommand(CScheduleDlg::kMonday + 6);
        EXPECT_FALSE(dialog.IsDlgButtonChecked(CScheduleDlg::kEveryDay));
    });
    CScheduleDlg(list).DoModal();
    EXPECT_TRUE(list.HasChanges());
    EXPECT_EQ(list.GetDayMask(), 0x3Fu);

    ConfirmNextDialog("Schedule", [](CWDlgClass& dialog) {
        Click(*dialog.GetDlgItem(CScheduleDlg::kActive));
        dialog.SendCommand(CScheduleDlg::kStartOnCue);
        dialog.SetDlgItemText(CScheduleDlg::kStartSeconds, "1.15");
    });
    CScheduleDlg(list).DoModal();
    EXPECT_EQ(list.GetScheduleType(), CBlockItem::ScheduleType::None);
    EXPECT_EQ(list.GetScheduleHundredths(), 360000);
    EXPECT_EQ(list.GetCueStart(), 1150);
}

TEST_F(EditDialogsTest, InsideEventsStayInsideTheClip) {
    using Dlg = CInsideEventsDlg;
    const auto& clip = *AddPlaylist(ClipXml(R"(TrimI="10000")")).GetItem(0)->As<CClipItem>();
    const QString page = MakePage("title.kmy");
    ConfirmNextDialog("Set Inside Events", [&](CWDlgClass& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(Dlg::kFromStart)->IsWindowEnabled());
        dialog.GetDlgItem<CXTrimmer>(Dlg::kTimeline)->SetPosition(12'500 * kRefTimePerMs);
        ConfirmNextDialog("Set DTMF tone", [](CWDlgClass&) { TypeText("1"); });
        ChooseUnder(dialog, Dlg::kAdd, "DTMF");
        EXPECT_FALSE(dialog.GetDlgItem(Dlg::kDuration)->IsWindowEnabled());
        TypeSeconds(dialog, Dlg::kFromStart, "59");

        ConfirmNextDialog("Set CG event", [&](CWDlgClass&) {
            // It opens the file dialog by itself.
            ChooseNextFile(page);
            PumpMessages();
        });
        ChooseUnder(dialog, Dlg::kAdd, "CG");
        EXPECT_EQ(dialog.GetDlgItemText(Dlg::kOutPoint), "00:00:17:00");
        TypeSeconds(dialog, Dlg::kFromEnd, "02");
    });
    Choose(Clips(), 0, "Inside Events");
    ASSERT_TRUE(clip.GetInsideEvents());
    const auto& graphics = dynamic_cast<CCgInsideEvent&>(*clip.GetInsideEvents()->GetEvent(0));
    EXPECT_EQ(std::tuple(graphics.start, graphics.duration, graphics.file), std::tuple(18000, 2000, page));
    EXPECT_EQ(clip.GetInsideEvents()->GetEvent(1)->start, 20000);

    ConfirmNextDialog("Set Inside Events", [](CWDlgClass& dialog) {
        PressKey('A', Modifier::Ctrl);
        SaveScreenshot(dialog, "Inside");
        AnswerNextDialog(kIdYes);
        dialog.SendCommand(Dlg::kDelete);
    });
    Choose(Clips(), 0, "Inside Events");
    EXPECT_FALSE(clip.GetInsideEvents());
}

TEST_F(EditDialogsTest, TheInsideEventsPreviewShowsAClipOfThreeFrames) {
    CClipItem clip;
    ASSERT_TRUE(
        ProbeFile(clip, MakeTestClip(m_folder.Path("short.mp4"), {.frames = 3, .rate = kRate2997, .audio = {}})));
    OnNextDialog([](CWDlgClass& dialog) {
        const CXTrimmer::FrameTiming timing = dialog.GetDlgItem<CXTrimmer>(CInsideEventsDlg::kTimeline)->m_frameTiming;
        EXPECT_EQ(std::tuple(timing.unitDuration, timing.rateDenominator, timing.frameDuration),
                  std::tuple(333, 1001, 333'666));
        auto& preview = *dialog.GetDlgItem<CStImage>(CInsideEventsDlg::kPreview);
        EXPECT_GT(RedOf(PixelAt(preview, preview.GetPictureRect().TopLeft() + CPoint{4, 4})), 200);
        dialog.SetWindowPos(0, 0, 100, 100);
        dialog.EndDialog(kIdCancel);
    });
    CInsideEventsDlg(clip).DoModal();
    clip.SetFile(m_folder.Path("missing.mp4"));
    EXPECT_EQ(CInsideEventsDlg(clip).DoModal(), kIdCancel);
}
