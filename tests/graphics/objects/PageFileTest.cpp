#include "common/foundation/Bytes.h"
#include "common/foundation/XmlNode.h"
#include "graphics/objects/GfxClock.h"
#include "graphics/objects/GfxGroup.h"
#include "graphics/objects/GfxImage.h"
#include "graphics/objects/GfxKxa.h"
#include "graphics/objects/GfxText.h"
#include "graphics/objects/StoredPath.h"
#include "tests/graphics/objects/PageSupport.h"

#include <QDir>
#include <numbers>
#include <set>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

std::vector<std::string> ChildNames(const CStorageNode& node) {
    std::vector<std::string> names;
    for (const auto& child : node.GetChildren())
        names.push_back(child->GetName());
    return names;
}

CGfxLayout ThroughFile(const CGfxLayout& page, const CScratchFolder& folder, const QString& name) {
    CGfxLayout loaded;
    EXPECT_TRUE(page.SaveFile(folder.Path(name), folder.Path()));
    EXPECT_TRUE(loaded.LoadFile(folder.Path(name)));
    return loaded;
}

// Without the analog clock's hand, which moves between two renderings.
GfxPixels RenderStill(CGfxLayout& page) {
    ObjectAt<CGfxClock>(page, 5).SetHand(CGfxClock::kHours, {});
    return RenderInEditor(page, 720, 576);
}

TEST(PageFile, EveryKindSurvivesBothFormsAndCopying) {
    const CScratchFolder folder;
    CGfxLayout page = MakePageOfEveryKind(folder);
    std::set<GfxObjectType> kinds;
    for (const auto& object : page.GetObjects())
        kinds.insert(object->GetType());
    ASSERT_EQ(kinds.size(), 17u);

    CGfxLayout xml = ThroughFile(page, folder, "first.KMY");
    CGfxLayout stream = ThroughFile(xml, folder, "second.kly");
    CGfxLayout again = ThroughFile(stream, folder, "third.kmy");
    CGfxLayout copy;
    copy.CopyFrom(page, -1, -1, GfxCopyIdentity::Keep);

    EXPECT_TRUE(ContentOf(folder.Path("first.KMY")).startsWith(QByteArray("\xFF\xFE<\0", 4)));
    EXPECT_EQ(ContentOf(folder.Path("first.KMY")), ContentOf(folder.Path("third.kmy")));
    EXPECT_EQ(again.Info(), page.Info());
    EXPECT_EQ(again.Info().metadata, "Evening & night");
    EXPECT_TRUE(again.HasTickers());
    EXPECT_FALSE(again.IsDirty());
    EXPECT_EQ(XmlOf(copy), XmlOf(page));
    const GfxPixels expected = RenderStill(page);
    for (CGfxLayout* other : {&stream, &again, &copy})
        EXPECT_TRUE(RenderStill(*other) == expected);
}

// A reader and a writer that forget the same field would still agree with each other.
TEST(PageFile, WritesBackWhatItRead) {
    const CScratchFolder folder;
    const std::string xml = XmlOf(ThroughFile(MakePageOfEveryKind(folder), folder, "page.kly")).toStdString();
    for (const char* part : {R"(<Push Dur="500" Ang="90" />)",
                             R"(Layer="3" WAVin="in.wav" Stay="2.5" End-point="clear")",
                             R"(ID="0000000A" Tag="Box")",
                             R"(EdgeTL="60" EdgeTR="60" EdgeBR="60" EdgeTRS="1" EdgeBRS="2")",
                             R"(<Key Dur="200" Trs="0 0 0 0 0 0 -300.25 40 0" Org="1 2 3" />)",
                             R"(Width="4" Join="Bevel" Pos="Front")",
                             R"(ColorB="FFFF8000" GrdAngle="45")",
                             R"(CStart="30" CSize="270" CCut="50")",
                             R"(Shadow="1" ShOffset="6")",
                             R"(Dir="1" Size="8")",
                             R"(Stay="2000")",
                             R"(ClipEnd="2" ClipLoop="1" ClipNumLoops="-1")",
                             "<Hrs ImgFile=",
                             R"(spin.kxa" Pos="1")",
                             R"(FSlant="0.2" TAlign="1")",
                             R"(OfsHr="1.5")",
                             R"(Start="3723000" Dir="1" Hide="96")",
                             R"(FontAlign="2" CrRoSpeed="2" CrRoOff="0" CrRoLoop="1")",
                             R"(RTotal="50" SegGap="10")",
                             R"(RSize="25")",
                             R"(<Face FillMode="Pattern" Img=)",
                             R"(RZ="5" InpNo="2" CrL="0.25" criB="0.125" ClipScale="0")",
                             R"(LopStrt="2000" criL="0.125" ClipScale="1")"})
        EXPECT_THAT(xml, HasSubstr(part));
}

TEST(PageFile, StreamFormHasItsOwnKeysAndSettings) {
    CGfxLayout page;
    page.GetObjects().push_back(std::make_unique<CGfxRect>());
    page.GetObject(0)->SetTag("Box");
    page.ScheduleIn() = {1, 360000, 0x41};
    page.Info().tagForm = QByteArray("a\0b", 3);
    for (const auto type : {GfxTransitionType::Fade, GfxTransitionType::Snap, GfxTransitionType::Push})
        page.Info().settings.transitions.Add(type, 100);
    CStorageNode root("Root");
    page.SaveNode(root, {});

    EXPECT_THAT(ChildNames(root), ElementsAre("Name", "Mdta", "SchdIn", "Eff0", "TAG_Form", "Obj", "0"));
    const CStorageNode& rect = *root.FindChild("0");
    EXPECT_THAT(ChildNames(rect),
                ElementsAre("TIP", "ID", "tAg", "X", "Y", "W", "H", "LineFil", "LineSty", "FaceFil", "ShdwFil"));
    EXPECT_THAT(ChildNames(*rect.FindChild("FaceFil")), ElementsAre("ClA", "ClB"));
    EXPECT_EQ(rect.GetValueSize("ID"), 8u);
    EXPECT_EQ(rect.GetBlob("tAg"), QByteArray("Box\0", 4));

    CGfxLayout loaded;
    loaded.LoadNode(root, {});
    EXPECT_EQ(loaded.ScheduleIn(), page.ScheduleIn());
    EXPECT_EQ(loaded.Info().tagForm, page.Info().tagForm);
}

TEST(PageFile, MissingFieldsReadAsTheStoredDefaults) {
    const CGfxLayout page =
        PageFromXml(R"(<Obj_Rect><Face /></Obj_Rect><Obj_image /><Obj_Crawl /><obj_Rect /><Obj_Odd />)");
    ASSERT_EQ(page.GetObjectCount(), 3);
    EXPECT_EQ(page.GetObject(0)->GetFaceFill().colorA, 0u);
    EXPECT_EQ(page.GetObject(0)->GetLineFill().colorA, kRed);
    EXPECT_EQ(page.GetObject(0)->GetLineStyle().width, 1);
    EXPECT_EQ(ObjectAt<CGfxImage>(page, 1).GetStay(), 3000u);
    // A crawl without a speed moves as a new one does, rather than standing still.
    EXPECT_EQ(ObjectAt<CGfxText>(page, 2).GetSpeed(), CGfxText::kDefaultSpeed);
}

TEST(PageFile, ReadsOldTransitionsAndMetadata) {
    CByteWriter record;
    record.WriteU16(3);
    record.WriteU16(4);
    record.WriteU32(700);
    CStorageNode root("Root");
    root.PutBlob("TgEff", record.GetBytes());
    root.AddChild("Eff0")->PutDword("Typ", 2);
    CGfxLayout page;
    page.LoadNode(root, {});
    EXPECT_THAT(std::vector(page.Info().settings.transitions.begin(), page.Info().settings.transitions.end()),
                ElementsAre(CGRFXEffect{GfxTransitionType::Push, 700, std::numbers::pi_v<float>}));

    CXmlNode element("Layout");
    element.SetAttribute("Metadata", "old");
    page.LoadXml(element, {});
    EXPECT_EQ(page.Info().metadata, "old");
}

TEST(PageFile, ExaminesOnlyFiveTransitionElements) {
    const CGRFXEffectList steps =
        PageFromXml(R"(<Effects><fade Dur="9"/><Other/><Push Ang="-450.7"/><Snap/><Snap/><Fade Dur="99"/></Effects>)")
            .Info()
            .settings.transitions;
    ASSERT_EQ(steps.GetCount(), 4);
    EXPECT_FLOAT_EQ(steps[1].angle, -std::numbers::pi_v<float> / 2);
    EXPECT_EQ(steps.GetMaxDuration(), 9u);
}

TEST(PageFile, ADamagedCountVisitsOnlyTheChildrenThatExist) {
    CStorageNode root("Root");
    root.PutDword("Obj", UINT32_MAX);
    for (const auto& [name, type] : {std::pair{"4000000000", 7}, {"10", 3}, {"2", 1}, {"3", 13}, {"05", 1}, {"x", 1}})
        root.AddChild(name)->PutByte("TIP", type);
    CGfxLayout page;
    page.LoadNode(root, {});
    ASSERT_EQ(page.GetObjectCount(), 3);
    EXPECT_EQ(page.GetObject(0)->GetType(), GfxObjectType::Rect);
    EXPECT_EQ(page.GetObject(1)->GetType(), GfxObjectType::Line);
    EXPECT_EQ(page.GetObject(2)->GetType(), GfxObjectType::Circle);
}

TEST(PageFile, FailuresAreReportedAndLoseNothing) {
    const CScratchFolder folder;
    CGfxLayout page = PageFromXml("<Obj_Rect />");
    ASSERT_TRUE(page.SaveFile(folder.Path("good.kly"), {}));
    for (const QString& path :
         {folder.Path("absent.kly"), folder.Write("cut.kly", ContentOf(folder.Path("good.kly")).chopped(9)),
          folder.Write("cut.kmy", "<Layout><Obj_Rect /><Obj_"), folder.Write("other.kmy", "<Page />")}) {
        CGfxLayout fresh;
        EXPECT_FALSE(fresh.LoadFile(path));
        EXPECT_TRUE(fresh.IsEmpty());
        EXPECT_FALSE(page.LoadFile(path));
        EXPECT_EQ(page.GetObjectCount(), 1);
    }
    EXPECT_FALSE(page.SaveFile(folder.Path("no/folder.kmy"), {}));
    EXPECT_FALSE(page.SaveFile(folder.Path("no/folder.kly"), {}));
    EXPECT_FALSE(CGfxLayout::SaveObjectFile(folder.Path("no/folder.klobj"), {}, *page.GetObject(0)));
}

TEST(PageFile, AMovedPageFindsItsPicture) {
    for (const QString name : {"page.kmy", "page.kly"}) {
        const CScratchFolder folder;
        const QString picture = WritePng(folder, "old/art/a.png", kGreen);
        WritePng(folder, "old/a.png", kRed);
        ASSERT_TRUE(PageFromXml(R"(<Obj_Image W="40" H="40" File=")" + picture + R"(" />)")
                        .SaveFile(folder.Path("old/" + name), folder.Path("old")));
        ASSERT_TRUE(QDir().rename(folder.Path("old"), folder.Path("new")));

        CGfxLayout page;
        ASSERT_TRUE(page.LoadFile(folder.Path("new/" + name)));
        EXPECT_EQ(RenderOnAir(page).At(20, 20), kGreen);
    }
}

TEST(StoredPath, StaysInsideThePageFolder) {
    EXPECT_EQ(RelativeStoredPath("/show/art/a.png", "/show/"), "art\\a.png");
    EXPECT_EQ(RelativeStoredPath("/shows/a.png", "/show"), "");
    EXPECT_EQ(RelativeStoredPath("/show/../a.png", "/show"), "");

    const CScratchFolder folder;
    folder.Write("outside.png", "x");
    const QString beside = folder.Write("show/a.png", "x");
    QString path = "C:\\x\\a.png";
    EXPECT_TRUE(ResolveStoredPath(path, "..\\outside.png", folder.Path("show")));
    EXPECT_EQ(path, beside);
    EXPECT_FALSE(ResolveStoredPath(path, {}, folder.Path("show")));
}

TEST(PageFile, OnlyTheDesignerHasLocksAndFreshIdentifiers) {
    const QString content = R"(<Obj_Group ID="1"><Group><Obj_Rect ID="2" Lock="1" /></Group></Obj_Group>)";
    const auto child = [](const CGfxLayout& page) { return ObjectAt<CGfxGroup>(page, 0).GetObjects()[0].get(); };
    EXPECT_THAT(XmlOf(PageFromXml(content)).toStdString(), Not(HasSubstr("Lock")));
    EXPECT_EQ(CGfxRect().GetId(), 0u);

    const CRoleScope role(GfxRole::Designer);
    const CGfxLayout page = PageFromXml(content);
    CGfxLayout snapshot;
    snapshot.CopyFrom(page, -1, -1, GfxCopyIdentity::Keep);
    EXPECT_THAT(XmlOf(snapshot).toStdString(), HasSubstr(R"(Lock="1")"));
    EXPECT_EQ(child(snapshot)->GetId(), 2u);

    std::set<uint32_t> ids{0, 2};
    for (int i = 0; i < 5; ++i) {
        CGfxLayout duplicate;
        duplicate.CopyFrom(page);
        EXPECT_FALSE(child(duplicate)->IsLocked());
        EXPECT_TRUE(ids.insert(child(duplicate)->GetId()).second);
    }
}

} // namespace
