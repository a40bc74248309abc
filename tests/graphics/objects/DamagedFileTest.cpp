// Files with random damage must load, or fail to, and draw without crashing or hanging. Worth running under a
// sanitizer, where --gtest_repeat with --gtest_shuffle tries other damage each time.

#include "common/foundation/XmlNode.h"
#include "tests/graphics/objects/PageSupport.h"

#include <random>

namespace {

constexpr int kRounds = 20;

class DamagedFile : public testing::Test {
protected:
    size_t Below(size_t limit) { return m_random() % limit; }

    QByteArray Damaged(QByteArray bytes) {
        constexpr char kExtremes[] = {0, 1, 0x7F, '\x80', '\xFF'};
        if (!bytes.isEmpty())
            bytes[Below(bytes.size())] = Below(2) ? kExtremes[Below(std::size(kExtremes))] : char(m_random());
        return bytes;
    }

    // Changes values inside the tree, so that its checksums stay right.
    void CopyDamaged(const CStorageNode& from, CStorageNode& to, size_t oneIn) {
        for (const auto& child : from.GetChildren()) {
            const bool hit = Below(oneIn) == 0;
            if (child->GetChildren().empty())
                to.PutBlob(child->GetName(), hit ? Damaged(child->GetData()) : child->GetData());
            else if (!hit || Below(4))
                CopyDamaged(*child, *to.AddChild(child->GetName()), oneIn);
        }
    }

    void Damage(CXmlNode& element) {
        constexpr const char* kValues[] = {"",      "0",     "-1",       "3",          "255",
                                           "1e-30", "1e300", "-9999999", "4294967295", "nan"};
        for (const XmlAttribute& attribute : std::vector(element.GetAttributes())) {
            if (Below(20) == 0)
                element.SetAttribute(attribute.name, kValues[Below(std::size(kValues))]);
        }
        if (!element.GetText().isEmpty())
            element.SetText(QString::fromUtf8(Damaged(element.GetText().toUtf8())));
        for (const auto& child : element.GetChildren())
            Damage(*child);
    }

    // Also with damage to the file's own structure.
    std::vector<QString> Variants(const QString& name) {
        return {m_folder.Path(name), m_folder.Write("raw-" + name, Damaged(ContentOf(m_folder.Path(name))))};
    }

    void ExercisePage(const QString& name) {
        for (const QString& path : Variants(name)) {
            CGfxLayout page;
            if (!page.LoadFile(path))
                continue;
            RenderInEditor(page, 720, 576);
            CGfxLayout copy;
            copy.CopyFrom(page);
            ScaleObjects(copy.GetObjects(), 1.5, -0.5, {10, 10});
            copy.UngroupAll();
            for (const auto& object : copy.GetObjects())
                object->HitTest(300, 300);
            std::vector<GfxRenderItem> items;
            std::vector<GfxRenderKey> keys;
            copy.BuildItemList(items, keys);
            EXPECT_TRUE(CXmlNode().Parse(XmlOf(copy)));
        }
    }

    CScratchFolder m_folder;
    std::mt19937 m_random{GTEST_FLAG_GET(shuffle) ? unsigned(testing::UnitTest::GetInstance()->random_seed()) : 1};
};

TEST_F(DamagedFile, StreamPage) {
    CStorageNode sound("Root");
    MakePageOfEveryKind(m_folder).SaveNode(sound, m_folder.Path());
    for (int round = 0; round < kRounds; ++round) {
        CStorageNode root("Root");
        CopyDamaged(sound, root, 15);
        ASSERT_TRUE(root.SaveFile(m_folder.Path("page.kly")));
        ExercisePage("page.kly");
    }
}

TEST_F(DamagedFile, XmlPage) {
    CXmlNode sound("Layout");
    MakePageOfEveryKind(m_folder).SaveXml(sound, m_folder.Path());
    for (int round = 0; round < kRounds; ++round) {
        CXmlNode root = sound;
        Damage(root);
        ASSERT_TRUE(root.SaveFile(m_folder.Path("page.kmy")));
        ExercisePage("page.kmy");
    }
}

TEST_F(DamagedFile, Animation) {
    CStorageNode sound = MakeKxaRoot(16, 16);
    AddKxaFrame(sound, 0, 64, kRed).PutRect("Rct", {4, 4, 12, 12});
    sound.AddChild("1")->PutDword("IND", 0);
    AddKxaFrame(sound, 2, 256, kGreen);
    GfxPixels canvas(16, 16);
    for (int round = 0; round < 5 * kRounds; ++round) {
        CStorageNode root("KXA");
        CopyDamaged(sound, root, 4);
        m_folder.Write("a.kxa", root.SaveToMemory());
        for (const QString& path : Variants("a.kxa")) {
            CKxaFile file;
            round % 2 ? file.Load(path) : file.LoadFirstFrame(path);
            for (int index = 0; index < file.GetFrameCount(); ++index) {
                if (const auto picture = file.DecodeFrame(index))
                    picture->Compose(canvas.View());
            }
        }
    }
}

} // namespace
