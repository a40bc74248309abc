#include "common/foundation/Text.h"
#include "playout/model/PlaylistExport.h"
#include "tests/playout/model/ModelSupport.h"

#include <QFile>

namespace {

// Attributes stand in the order in which they are written.
const QString kEveryKind = QString(R"(<Block Loop="-1" NoCont="1" lst_Name="Day">
<Block SLogo="2" lst_Name="Jutro Ž" SHType="1" SHTime="3600000" SHDate="5" CueSecStart="3000" CueSecStop="4000">
<Clip Category="News" File="/nowhere/a &amp; b.mov" FLStatus="ERR" CVaF="1" DurR="60000" TrimI="1000" TrimO="9000"
 TrimGrp="2" TrimPrt="-1" AudStr="-1" FSize="1f00" Vi="720,576,25,1,16,15" Ai="48000,2,eng|44100,1"
 Subtitles="a.srt" CCaptions="b.srt"><InE><cg B="1" D="2" F="t.kly" P="-2"/><gpi B="3" F="n" P="1" M="9"/>
<tcp B="4" F="h:1" C="go"/><dtmf B="5" F="12#" M="3"/></InE></Clip>
<Event Event="0"/><Event Event="1" DurR="500" EPlane="0" sMod="2"/><Event Event="3" File="t.kly" EPlane="0"/>
<Event Event="4" EPlane="-1"/><Event Event="7" File="cam" EPlane="2" sMod="6"/>
<Event Event="8" File="host:99"> line&#13;&#10;</Event><Event Event="15" File="1A*" sMod="3"/>
<DtmfCmd Idx="1"/><Live InpNo="2" DurR="7000"/><Note ClrBG="00FF">Прогноз</Note></Block>
<Block lst_Name="Lost" lst_ID="/nowhere/lost.qzpl"/></Block>)")
                               .remove('\n');

QByteArray Canonical(const QString& path) {
    const QByteArray text = DecodeText(ContentOf(path)).toUtf8();
    const ToolResult result = RunTool("xmllint", {"--noblanks", "--c14n", "-"}, text);
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    return result.output;
}

} // namespace

TEST(PlaylistFiles, EveryKindSurvivesLoadingAndSavingFromEitherEncoding) {
    const CScratchFolder folder;
    const QString source = folder.Write("source.QZPP", "\xEF\xBB\xBF" + kEveryKind.toUtf8());
    const QString saved = folder.Path("Day.qzpp");
    for (const QString& path : {source, saved}) {
        CTestProgram program;
        ASSERT_TRUE(program.block.LoadFile(path));
        EXPECT_FALSE(program.block.HasChanges());
        EXPECT_EQ(program.block.GetItem(0)->GetItem(0)->GetLock(), &program.lock);
        ASSERT_TRUE(program.block.SaveFile(saved));
        EXPECT_EQ(Canonical(saved), Canonical(source));
    }
    EXPECT_TRUE(ContentOf(saved).startsWith("\xFF\xFE<"));
    EXPECT_TRUE(ContentOf(saved).endsWith(QByteArray(2, 0)));
}

TEST(PlaylistFiles, ItemsAreNamedFromTheirFieldsAndCopyWhole) {
    CTestProgram program(kEveryKind);
    const CPlayItem& list = *program.block.GetItem(0)->GetItem(0);
    QStringList names;
    for (int index = 0; const CPlayItem* item = list.GetItem(index); ++index) {
        const ItemPtr copy = item->CloneItem();
        names.append(copy->GetName());
        EXPECT_NE(copy->GetId(), item->GetId());
        EXPECT_EQ(XmlOf(*copy), XmlOf(*item).remove(" TrimGrp=\"2\" TrimPrt=\"-1\""));
    }
    EXPECT_EQ(names.join('|'), "a & b|STOP|Live (Internal key)|CG [GRFX 0]: t|CG [LOGO 0]: Clear|GPIOut cam|"
                               "TCP host:99|DTMF Tone: 1A*|DTMF STOP|LIVE  Input: 3|Прогноз");
    EXPECT_EQ(list.As<CBlockItem>()->FormatScheduleDays(), "Mo __ We __ __ __ __");
}

TEST(PlaylistFiles, AFailedLoadOrSaveChangesNothing) {
    const CScratchFolder folder;
    CTestProgram program;
    const QString path = folder.Write("Day.qzpp", kEveryKind.toUtf8());
    ASSERT_TRUE(program.block.LoadFile(path));
    program.block.SetProperty("Note", "edited");
    const QString before = XmlOf(program.block);

    EXPECT_FALSE(program.block.LoadFile(folder.Write("cut.qzpp", kEveryKind.toUtf8().chopped(9))));
    // Only the last byte of the terminator is missing, which the markup alone would not show.
    const QByteArray utf16 = "\xFF\xFE" + ToUtf16Le(kEveryKind) + QByteArray(2, 0);
    EXPECT_FALSE(program.block.LoadFile(folder.Write("cut16.qzpp", utf16.chopped(1))));
    EXPECT_FALSE(program.block.LoadFile(folder.Write("other.qzpl", "<FnP/>")));
    EXPECT_FALSE(program.block.LoadFile(folder.Path("missing.ply")));
    EXPECT_FALSE(program.block.SaveFile(folder.Path("no/such/folder.qzpp")));
    EXPECT_FALSE(program.block.SaveFile(folder.Path("text.ply")));
    EXPECT_EQ(XmlOf(program.block), before);
    EXPECT_EQ(program.block.GetFileName(), path);
    EXPECT_TRUE(program.block.HasChanges());
}

TEST(PlaylistFiles, ReferencesAreLoadedInPlaceUnlessTheyComeRound) {
    const CScratchFolder folder;
    const QString path = folder.Path("program.qzpp");
    const QString list = folder.Write("list.qzpl", "<obj><Obj Type='12'/><Event Event='9'/><Obj/></obj>");
    const QString circle = folder.Write("circle.qzpl", "<Block lst_ID='" + path.toUtf8() + "'/>");
    folder.Write("program.qzpp",
                 QString("<Block><Block lst_ID='%1'/><Block lst_ID='%2'/></Block>").arg(list, circle).toUtf8());
    CTestProgram program;
    ASSERT_TRUE(program.block.LoadFile(path));
    ASSERT_EQ(program.block.GetItem(0)->GetChildCount(), 1);
    EXPECT_EQ(program.block.GetItem(0)->GetItem(0)->GetKind(), ItemKind::Wait);
    EXPECT_FALSE(XmlOf(*program.block.GetItem(0)).contains("lst_ID"));

    CPlayItem& unloaded = *program.block.GetItem(1);
    unloaded.SetProperty("Name", "Renamed");
    EXPECT_TRUE(XmlOf(*unloaded.CloneItem()).contains("lst_ID"));
}

TEST(PlaylistFiles, TextPlaylistsAreRead) {
    const CScratchFolder folder;
    CTestProgram program;
    ASSERT_TRUE(program.block.LoadFile(folder.Write("old.ply", "# comment\r\n #event note Caf\xE9;x\r\n"
                                                               "\"C:\\a;b.mpg\"; 1.5; 60.04; ; First\n"
                                                               "\"\";0;1;;Empty\nb.avi;0;2;x;Second;\nc.avi;0;2")));
    ASSERT_EQ(program.block.GetChildCount(), 3);
    EXPECT_EQ(program.block.GetItem(0)->GetName(), "Café");
    EXPECT_EQ(program.block.GetItem(1)->GetFileName(), "C:\\a;b.mpg");
    EXPECT_EQ(program.block.GetItem(1)->GetDuration(), 58'540);
    EXPECT_EQ(program.block.GetItem(2)->GetName(), "Second");
}

TEST(PlaylistExport, BothFormsOpenInIndependentReaders) {
    const CScratchFolder folder;
    CTestProgram list("<Live DurR='90000'/><Note Loop='2'>Café Ж</Note><Live/>");
    ASSERT_TRUE(ExportPlaylistToBiff(folder.Path("a.xls"), &list.block, HmsToMs(23, 59, 0)));
    ASSERT_TRUE(ExportPlaylistToXml(folder.Path("a.xml"), &list.block, HmsToMs(23, 59, 0)));
    const QString reader = R"(
import sys, xlrd, xml.etree.ElementTree as xml
sheet = xlrd.open_workbook(sys.argv[1] + "/a.xls", logfile=sys.stderr).sheet_by_index(0)
print(sheet.col_values(1), round(sheet.cell_value(1, 2) * 86400), ascii(sheet.cell_value(2, 3)))
book = xml.fromstring(open(sys.argv[1] + "/a.xml", encoding="utf-16").read().rstrip("\0"))
rows = [[data.text for data in row.iterfind("*/{*}Data")] for row in book.iterfind(".//{*}Row")]
print([row[1] for row in rows], rows[1][2], ascii(rows[2][3]))
)";
    const ToolResult result = RunTool("/usr/bin/python3", {"-c", reader, folder.Path()});
    EXPECT_EQ(result.output,
              "['Start time', '23:59:00', '00:00:30', ''] 90 'Caf\\xe9 ?'\n"
              "['Start time', '23:59:00', '00:00:30', None] 1899-12-31T00:01:30.000 'Caf\\xe9 \\u0416'\n")
        << result.errors.toStdString();

    EXPECT_FALSE(ExportPlaylistToBiff(folder.Path("no/such/folder"), &list.block, {}));
    EXPECT_FALSE(ExportPlaylistToXml(folder.Path("no/such/folder"), &list.block, {}));
}
