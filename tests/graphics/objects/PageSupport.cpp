#include "tests/graphics/objects/PageSupport.h"

#include "common/foundation/XmlNode.h"
#include "graphics/image/ImageFile.h"

#include <zlib.h>

namespace {

constexpr char kEveryKind[] = R"(
<Metadata>Evening &amp; night</Metadata>
<Effects><Fade Dur="300" /><Push Dur="500" Ang="90" /></Effects>
<Background ClrType="Gradient" ColorA="FF304060" ColorB="FF90A0C0" />
<Obj_Rect ID="0000000A" Tag="Box" X="20" Y="20" W="160" H="80" EdgeTL="60" EdgeTR="60" EdgeTRS="1" EdgeBR="60" EdgeBRS="2">
  <TmLineI><Key Dur="200" Trs="0 0 0 0 0 0 -300.25 40 0" Org="1 2 3" /></TmLineI>
  <Line Color="FF000000" Width="4" Join="Bevel" Pos="Front" />
  <Face ClrType="Gradient" ColorA="FFFFFFFF" ColorB="FFFF8000" GrdAngle="45" />
</Obj_Rect>
<Obj_Circle X="200" Y="20" W="80" H="80" CStart="30" CSize="270" CCut="50">
  <Line Width="0" /><Face Color="FF00C080" /><Shadow Color="80000000" Shadow="1" ShOffset="6" />
</Obj_Circle>
<Obj_Line X="300" Y="20" W="80" H="80" Dir="1" Size="8"><Line Color="FF000000" /><Face Color="FFFFFFFF" /></Obj_Line>
<Obj_Image X="400" Y="20" W="80" H="80" File="logo.png" Stay="2000" />
<Obj_KXA X="500" Y="20" W="40" H="40" ClipFile="spin.kxa" ClipLoop="1" ClipNumLoops="-1" ClipEnd="2" />
<Obj_Clock X="600" Y="20" W="100" H="80"><Face Color="80FFFFFF" /><Hrs ImgFile="hand.png" /></Obj_Clock>
<Obj_Text Tag="Title" X="20" Y="120" Font="Arial" FSize="32">Good &lt;color=#FFFF4040&gt;&lt;b&gt;evening&lt;/b&gt;, Zoë *&#13;&#10;&lt;i&gt;&lt;size=22&gt;second line ~<Line Color="FF000000" Width="4" /><Face Color="FFFFFF00" /><Shadow Color="80000000" Shadow="1" ShOffset="4" /><Separators><Sep Str="*" File="%1/logo.png" /><Sep Str="~" File="%1/spin.kxa" Pos="1" /></Separators></Obj_Text>
<Obj_Paragraf X="420" Y="120" W="280" H="90" FSize="22" FSlant="0.2" TAlign="1"><Line Color="FF000000" Width="3" /><Face Color="FFFFFFFF" /></Obj_Paragraf>
<Obj_TextClock X="20" Y="230" FSize="28" TimeFormat="on %% air" OfsHr="1.5"><Line Width="0" /><Face Color="FFFFFFFF" /></Obj_TextClock>
<Obj_Timer X="200" Y="230"><TFrmt Start="3723000" Dir="1" Hide="96"><Line Color="FF000000" Width="3" /><Face Color="FF80FF80" /><TxtStyle Font="Arial" FSize="32" /></TFrmt></Obj_Timer>
<Obj_Roll X="420" Y="230" W="280" H="70" FontAlign="2" CrRoSpeed="2" CrRoLoop="1">Camera&#13;&#10;Sound&#13;&#10;Light<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Roll>
<Obj_Bar X="20" Y="320" W="160" H="120" SegGap="10" RTotal="50"><Group>
  <Obj_Rect X="0" Y="60" W="72" H="60" RSize="25"><Line Color="FF000000" /><Face Color="FF4080FF" /></Obj_Rect>
  <Obj_Rect X="88" Y="0" W="72" H="120" RSize="50"><Line Color="FF000000" /><Face FillMode="Pattern" Img="logo.png" PatMode="1" /></Obj_Rect>
</Group></Obj_Bar>
<Obj_Pye X="200" Y="320" W="120" H="120"><Group>
  <Obj_Circle W="120" H="120" CSize="100" CROffset="10"><Line Color="FF000000" /><Face Color="FFFF4040" /></Obj_Circle>
  <Obj_Circle W="120" H="120" CStart="100" CSize="260"><Line Color="FF000000" /><Face Color="FFFFFF80" /></Obj_Circle>
</Group></Obj_Pye>
<Obj_Group X="350" Y="320"><Group>
  <Obj_Rect W="90" H="50"><Line Color="FFFFFFFF" Width="2" Dash="Dash" Pos="Front" /><Face Color="FF202020" /></Obj_Rect>
  <Obj_Text X="4" Y="10">Group<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Text>
</Group></Obj_Group>
<Obj_Live X="460" Y="320" W="110" H="90" RZ="5" InpNo="2" CrL="0.25" criB="0.125" ClipScale="0" />
<Obj_Clip X="590" Y="320" W="110" H="90" ClipFile="absent.mov" LopStrt="2000" criL="0.125" ClipScale="1" />
<Obj_Crawl X="0" Y="500" W="600" H="40" FSize="30" CrRoSpeed="4" CrRoOff="1">Breaking news&lt;#Pause=500&gt; runs on and on beyond the window<Line Color="FF000000" Width="3" /><Face Color="FFFFFFFF" /></Obj_Crawl>
)";

} // namespace

CGfxLayout PageFromXml(const QString& content, const QString& folder) {
    CXmlNode document;
    CGfxLayout page;
    if (document.Parse("<Layout>" + content + "</Layout>"))
        page.LoadXml(*document.GetChild(0), folder);
    else
        ADD_FAILURE() << "malformed test page";
    return page;
}

QString XmlOf(const CGfxLayout& page) {
    CXmlNode root("Layout");
    page.SaveXml(root, {});
    return root.GetXml();
}

GfxPixels RenderOnAir(CGfxLayout& page, int width, int height) {
    GfxPixels pixels(width, height);
    page.RenderToBuffer(width, height, pixels.View());
    return pixels;
}

GfxPixels RenderInEditor(CGfxLayout& page, int width, int height) {
    GfxPixels pixels(width, height);
    page.RenderAllToBuffer(width, height, pixels.View());
    return pixels;
}

CRect InkBounds(const GfxPixels& pixels) {
    CRect bounds;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.At(x, y))
                bounds = bounds.United({x, y, x + 1, y + 1});
        }
    }
    return bounds;
}

GfxPixels MakePicture(int width, int height, uint32_t color, const CRect& area) {
    GfxPixels pixels(width, height);
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(&pixels.data[y * width + area.left], area.Width(), color);
    return pixels;
}

QString WritePng(const CScratchFolder& folder, const QString& name, const GfxPixels& pixels) {
    CPngImageFile file;
    EXPECT_TRUE(file.CreateFromPixels(pixels.data.data(), pixels.width, pixels.height, 32, pixels.width * 4, true));
    return folder.Write(name, file.EncodeToMemory());
}

QString WritePng(const CScratchFolder& folder, const QString& name, uint32_t color, int side) {
    return WritePng(folder, name, MakePicture(side, side, color, {0, 0, side, side}));
}

CStorageNode MakeKxaRoot(uint32_t width, uint32_t height, uint32_t version) {
    CStorageNode root("KXA");
    root.PutDword("Ver", version);
    root.PutDword("W", width);
    root.PutDword("H", height);
    return root;
}

CStorageNode& AddKxaFrame(CStorageNode& root, int index, int pixelCount, uint32_t color) {
    const std::vector<uint32_t> pixels(pixelCount, color);
    uLongf size = compressBound(pixelCount * 4);
    QByteArray packed(size, 0);
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(pixels.data()),
             pixelCount * 4);
    CStorageNode& frame = *root.AddChild(QByteArray::number(index, 16));
    frame.PutBlob("BIT", packed.left(size));
    return frame;
}

CGfxLayout MakePageOfEveryKind(const CScratchFolder& folder) {
    WritePng(folder, "logo.png", MakePicture(32, 32, 0xFFE040E0, {4, 4, 28, 28}));
    WritePng(folder, "hand.png", MakePicture(64, 64, 0xFF000000, {30, 8, 34, 32}));
    CStorageNode animation = MakeKxaRoot(40, 40);
    AddKxaFrame(animation, 0, 20 * 20, kGreen).PutRect("Rct", {10, 10, 30, 30});
    EXPECT_TRUE(animation.SaveFile(folder.Path("spin.kxa")));

    CGfxLayout page = PageFromXml(QString(kEveryKind).arg(folder.Path()), folder.Path());
    GfxPageInfo& info = page.Info();
    info.name = "Nachrichten – spät";
    info.settings.layer = 3;
    info.settings.soundIn = "in.wav";
    info.stay = 2.5;
    info.clearAtEnd = true;
    return page;
}
