#include "tests/fuzz/Readers.h"

#include "common/kit/richtext/HtmlDrawer.h"
#include "designer/base/CompactStorage.h"
#include "graphics/compositor/GRFXEngine.h"
#include "graphics/compositor/command/CmdVerbs.h"
#include "graphics/image/ImageFile.h"
#include "media/core/Ffmpeg.h"
#include "media/source/XFileSource.h"
#include "playout/automation/MosPlayoutDevice.h"
#include "playout/automation/MosServer.h"
#include "playout/model/PlayOrder.h"
#include "playout/model/Programs.h"
#include "tests/graphics/objects/PageSupport.h"
#include "tests/playout/automation/TestHost.h"
#include "tests/support/media/HostileClips.h"
#include "tests/support/media/TestClips.h"
#include "tests/support/window/WindowTest.h"

namespace {

using Folder = const CScratchFolder&;

constexpr char kProgram[] = R"(<Block><Block Loop="2" SHType="1" SHTime="100" SHDate="5">
<Clip File="a.mov" DurR="900" TrimI="1" TrimO="800" Vi="720,576,25,1,1,1" Ai="48000,2,eng"><InE><cg B="1" D="2" F="t"/></InE></Clip>
<Event Event="1" DurR="5" sMod="2"/><Event Event="8" File="h:1">go</Event><Live DurR="7"/><Note ClrBG="FF">n</Note>
<DtmfCmd Idx="1000"/><Event Event="0"/></Block><Block lst_ID="list.qzpl"/></Block>)";

// A file name as a template argument.
struct Name {
    constexpr Name(const char* name) { std::copy_n(name, std::char_traits<char>::length(name), text); }
    char text[16]{};
};

QByteArray MakeXmlPage(Folder folder) {
    CXmlNode root("Layout");
    MakePageOfEveryKind(folder).SaveXml(root, folder.Path());
    return root.GetXml().toUtf8();
}

QByteArray MakeStreamPage(Folder folder) {
    CStorageNode root("Root");
    MakePageOfEveryKind(folder).SaveNode(root, folder.Path());
    return root.SaveToMemory();
}

QByteArrayList SeedXml(Folder) {
    return {kProgram, "<?xml version='1.0' encoding='utf-8'?><!DOCTYPE a [<!ENTITY e 'x'>]><!-- c --><a b='&#65;&lt;'>"
                      "t<![CDATA[<x>]]><n:c/></a>"};
}

// What is written must read back the same.
void ReadXml(const QByteArray& bytes, Folder folder) {
    CXmlNode document;
    CXmlNode again;
    if (document.LoadFile(folder.Write("a.xml", bytes)) && !again.Parse(document.GetXml()))
        abort();
}

void ReadStorage(const QByteArray& bytes, Folder) {
    if (CStorageNode root("Root"); root.LoadFromMemory(bytes))
        root.SaveToMemory();
}

QByteArrayList SeedCompact(Folder) {
    CCompactStorage root;
    root.PutDword(1, 70'000);
    root.NewChild(2)->PutBytes(3, "bytes");
    return {root.SaveToMemory()};
}

void ReadCompact(const QByteArray& bytes, Folder) {
    if (CCompactStorage root; root.LoadFromMemory(bytes))
        root.SaveToMemory();
}

template <Name file>
QByteArrayList SeedPictures(Folder folder) {
    QByteArrayList seeds;
    for (const QString options : {"-depth 8", "-colors 12 -compress RLE", "-monochrome", "-interlace Line -alpha on"}) {
        RunTool("convert", QString("rose: -resize 13x9! " + options).split(' ') << folder.Path(file.text));
        seeds << ContentOf(folder.Path(file.text));
    }
    return seeds;
}

template <Name file>
void ReadPicture(const QByteArray& bytes, Folder folder) {
    LoadImageFile(folder.Write(file.text, bytes));
}

template <Name file>
void ReadPage(const QByteArray& bytes, Folder folder) {
    if (CGfxLayout page; page.LoadFile(folder.Write(file.text, bytes)))
        RenderInEditor(page);
}

QByteArrayList SeedAnimation(Folder) {
    CStorageNode root = MakeKxaRoot(16, 16);
    AddKxaFrame(root, 0, 64, kRed).PutRect("Rct", {4, 4, 12, 12});
    root.AddChild("1")->PutDword("IND", 0);
    return {root.SaveToMemory()};
}

void ReadAnimation(const QByteArray& bytes, Folder folder) {
    CKxaFile file;
    file.Load(folder.Write("a.kxa", bytes));
    GfxPixels canvas(16, 16);
    for (int index = 0; index < file.GetFrameCount(); ++index) {
        if (const auto picture = file.DecodeFrame(index))
            picture->Compose(canvas.View());
    }
}

template <Name file>
void ReadPlaylist(const QByteArray& bytes, Folder folder) {
    if (!g_MainProgram.LoadFile(folder.Write(file.text, bytes)))
        return;
    g_MainProgram.CalcPlayTimesLocked(0, 0, 0);
    for (CPlayOrderWalk walk(&g_MainProgram); const CPlayItem* item = walk.Next();)
        item->CloneItem();
}

QByteArrayList SeedControl(Folder) {
    const QByteArray program = g_MainProgram.GetIdText().toLatin1();
    return {"<mos><mosID>a</mosID><reqMachInfo/><getlist List='1' Proto='1'/><roCtrl><command Pos='1'>JUMP</command>"
            "<qzp itemID='A' Pos='5'/></roCtrl></mos>",
            "<znr><ElementAction operation='INSERT'><target Into='" + program + "'/><sources>" + kProgram +
                "</sources></ElementAction><ElementAction operation='PROPERTIES'><target ID='" + program +
                "' Loop='3'/></ElementAction><ElementAction operation='MOVE'><target Into='" + program +
                "'/><sources><Src itemID='" + program + "'/></sources></ElementAction><getlist/></znr>"};
}

void ReadControl(const QByteArray& bytes, Folder) {
    struct Sink : INetSender {
        bool Send(QByteArrayView) override { return true; }
        int GetConnectionCount() const override { return 1; }
        void SendToOthers(QByteArrayView) override {}
    } sink;
    CTestHost host;
    CMosPlayoutDevice(sink, g_NetSrv, host).Feed(bytes);
    g_MainProgram.CalcPlayTimesLocked(0, 0, 0);
    g_MainProgram.Clear();
    g_SchedulerProgram.Clear();
}

QByteArrayList SeedCommands(Folder folder) {
    CStorageNode tree("Cmd");
    tree.PutString("Com", "SetupEffect");
    tree.PutString("Wnd", "#Layer_001");
    tree.AddChild("Eff0")->PutDword("Typ", 3);
    return {tree.SaveToMemory(),
            "<Cmd><AddWindow Wnd='a' X='1' Y='2' W='300' H='200'/><SetupEffect Wnd='a'><Eff><Push Dur='80' Ang='90'/>"
            "</Eff>" +
                MakeXmlPage(folder) +
                "</SetupEffect><PlayEffect Wnd='a'/><GetScene/>"
                "<ObjTmrCmd ID='1' SetTime='5' Dir='dec' Action='start'/></Cmd>"};
}

void ReadCommands(const QByteArray& bytes, Folder) {
    // Never destroyed: the graphics library is gone by the time of static destructors.
    static CGRFXEngine& engine = *new CGRFXEngine({.frameSize = {160, 120}});
    static RefTime time = 0;
    if (time == 0 && !engine.Initialize())
        abort();
    engine.AddStandardLayers();
    float position = 0;
    CXmlNode reply;
    if (bytes.startsWith('<'))
        ExecuteXml(engine, QString::fromUtf8(bytes), reply, [] {});
    else
        ExecuteTree(engine, bytes, position);
    CXAVFrame frame(160, 120, AV_PIX_FMT_BGRA);
    frame.FillBlack();
    for (int count = 0; count < 3; ++count)
        engine.Compose(time += 40 * kRefTimePerMs, frame);
    engine.RemoveAll();
}

QByteArrayList SeedRichText(Folder) {
    return {"<h1>Title</h1><font face=Arial size=14 color=#ff0000><b>a&amp;b</b></font><br><hr width=50%>"
            "<table border=1 cellspacing=2><tr><td colspan=2 rowspan=2 width=30>x</td><td align=right>"
            "<a href='x'>y</a></td></tr></table><span style='font-size: 20; padding: 3'>z</span><t><img width=9>"};
}

void ReadRichText(const QByteArray& bytes, Folder) {
    EnsureWindowSystem();
    CBitmap canvas(64, 64);
    CDC dc(canvas);
    CMHtmlDrawer().DrawHtml(dc, QString::fromUtf8(bytes), {});
}

// Playlists and lists that name the pipe and the devices beside them, and small clips in the usual containers.
QByteArrayList SeedClips(Folder folder) {
    MakeHostileTargets(folder);
    QByteArrayList seeds;
    for (const auto& [name, bytes] : GetHostileBytes())
        seeds << bytes;
    const std::pair<const char*, TestClip> clips[] = {
        {"a.mp4", {}},
        {"a.ts", {.video = kLongGopMpeg2, .audio = {"-c:a", "mp2"}}},
        {"a.mxf", {.video = kLongGopMpeg2, .audio = kPcmAudio}},
        {"a.mkv", {}},
        {"a.avi", {.video = {"-c:v", "mjpeg"}, .audio = kPcmAudio}},
        {"a.wav", {.video = {}, .audio = kPcmAudio}},
    };
    for (const auto& [name, clip] : clips) {
        TestClip small = clip;
        small.frames = 3;
        small.width = 32;
        small.height = 18;
        seeds << ContentOf(MakeTestClip(folder.Path(name), small));
    }
    return seeds;
}

// What a clip describes may be as large as it likes; FFmpeg refuses to allocate beyond this, as on a real machine
// it would fail somewhere. One decoder thread keeps the runs quick.
void ReadClip(const QByteArray& bytes, Folder folder) {
    static const bool limited = (av_max_alloc(256 << 20), g_DecodeThreads = 1, true);
    if (limited)
        ReadClipStart(folder.Write("a.clip", bytes));
}

constexpr Reader kReaders[] = {
    {"xml", ReadXml, SeedXml},
    {"storage", ReadStorage, [](Folder folder) { return QByteArrayList{MakeStreamPage(folder)}; }},
    {"compact", ReadCompact, SeedCompact},
    {"png", ReadPicture<"a.png">, SeedPictures<"a.png">},
    {"jpeg", ReadPicture<"a.jpg">, SeedPictures<"a.jpg">},
    {"bmp", ReadPicture<"a.bmp">, SeedPictures<"a.bmp">},
    {"gif", ReadPicture<"a.gif">, SeedPictures<"a.gif">},
    {"tga", ReadPicture<"a.tga">, SeedPictures<"a.tga">},
    {"kly", ReadPage<"a.kly">, [](Folder folder) { return QByteArrayList{MakeStreamPage(folder)}; }},
    {"kmy", ReadPage<"a.kmy">, [](Folder folder) { return QByteArrayList{MakeXmlPage(folder)}; }},
    {"kxa", ReadAnimation, SeedAnimation},
    {"qzpp", ReadPlaylist<"a.qzpp">, [](Folder) { return QByteArrayList{kProgram}; }},
    {"ply", ReadPlaylist<"a.ply">, [](Folder) { return QByteArrayList{"#EVENT NOTE a;\n\"b;c\";1.5;9;;d\n"}; }},
    {"control", ReadControl, SeedControl},
    {"commands", ReadCommands, SeedCommands},
    {"richtext", ReadRichText, SeedRichText},
    {"clip", ReadClip, SeedClips},
};

} // namespace

std::span<const Reader> GetReaders() {
    return kReaders;
}
