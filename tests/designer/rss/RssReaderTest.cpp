#include "common/foundation/Text.h"
#include "designer/rss/OutputDialogs.h"
#include "designer/rss/RssReaderWnd.h"
#include "graphics/objects/GfxText.h"
#include "tests/designer/DesignerTest.h"
#include "tests/support/http/HttpServer.h"

namespace {

using Reader = CRssReaderWnd;

const QByteArray kFeed = "<?xml version='1.0' encoding='UTF-8'?><rss><channel><title>News</title>"
                         "<item><title>First</title></item><item><title>Drugi član</title></item></channel></rss>";

class RssReaderTest : public DesignerTest {
protected:
    RssReaderTest() { server.SetAnswer(CTestHttpServer::Page(kFeed)); }

    void Open() {
        ChooseMenu("Tools", "RSS Reader");
        reader = dynamic_cast<Reader*>(CWnd::GetActiveWindow());
        ASSERT_TRUE(reader);
    }

    void AddSource(const QString& kind) {
        OnNextDialog([&](CWDlgClass&) {
            TypeText(server.GetUrl());
            PressKey(Key::Return);
        });
        reader->SendCommand(Reader::kAdd);
        ChooseFromNextMenu(kind);
        reader->SendCommand(Reader::kOutputKindButton);
    }

    static void GetData(CWnd& dialog) {
        Click(*dialog.GetDlgItem(CRssOutputDlg::kGetData));
        EXPECT_TRUE(WaitUntil([&] { return dialog.GetDlgItem(CRssOutputDlg::kGetData)->IsWindowEnabled(); }));
    }

    std::vector<RssSettings> Stored() const { return LoadRssConfiguration(scratch.Path() + '/').sources; }

    CTestHttpServer server;
    Reader* reader = nullptr;
};

TEST_F(RssReaderTest, ARowOfTheXmlOutputBecomesABoundText) {
    const QString file = scratch.Path("feed.xml");
    Open();
    AddSource("XML File");
    OnNextDialog([&](CWDlgClass& dialog) {
        static_cast<CXmlOutputDlg&>(dialog).m_destination = file;
        GetData(dialog);
        server.SetAnswer(CTestHttpServer::Page("<error/>", 500));
        GetData(dialog);
        EXPECT_EQ(ContentOf(file), kFeed);
        SaveScreenshot(dialog, "xml-output");

        CMTree& tree = *dialog.GetDlgItem<CMTree>(CXmlOutputDlg::kTree);
        const auto* last = static_cast<CMTreeItem*>(tree.GetRoot().GetLastVisible());
        const CPoint row = tree.GetItemRect(last->GetId())->CenterPoint();
        EXPECT_TRUE(main->IsWindowEnabled());
        std::optional<CDataObject> dragged;
        SetDragRunner([&](const CDataObject& data, uint32_t) { return dragged = data, DropEffect::Copy; });
        DragMouse(tree, row, row + CPoint{10, 0});
        SetDragRunner({});
        DropOn(Editor(), {20, 20}, dragged.value_or(CDataObject()));
        dialog.SendCommand(kIdOk);
    });
    reader->SendCommand(Reader::kSetupButton);

    ASSERT_EQ(Page().GetObjectCount(), 1);
    EXPECT_EQ(static_cast<CGfxText*>(Page().GetObject(0))->GetText().toUtf8(),
              RunTool("xmllint", {"--xpath", "string(/rss/channel/item[2]/title)", file}).output.trimmed());
    EXPECT_EQ(Stored().back().output.xmlFile, file);

    server.SetAnswer(CTestHttpServer::Page(QByteArray(kFeed).replace("First", "Newer")));
    CMaGrid& sources = *reader->GetDlgItem<CMaGrid>(Reader::kSourceGrid);
    CMaGrid& items = *reader->GetDlgItem<CMaGrid>(Reader::kItemGrid);
    Click(sources, sources.GetCellRect(0, 2)->CenterPoint());
    ASSERT_TRUE(WaitUntil([&] { return items.GetRowCount() == 2 && DecodeText(ContentOf(file)).contains("Newer"); }));
    EXPECT_EQ(items.ReadCell(1, 1).text, "Drugi član");
    EXPECT_EQ(sources.ReadCell(1, 2).text, "News");
    SaveScreenshot(*reader, "rss-reader");
}

TEST_F(RssReaderTest, TheTextOutputIsSetUpAndTheListKept) {
    Open();
    AddSource("Single Txt");
    ChooseFromNextMenu("10 min");
    reader->SendCommand(Reader::kPeriodButton);
    EXPECT_EQ(reader->GetDlgItemText(Reader::kPeriodButton), "Every 10 min.");
    OnNextDialog([&](CWDlgClass& dialog) {
        GetData(dialog);
        ChooseFromNextMenu("Add Branch/rss");
        RightClick(*dialog.GetDlgItem(CTextOutputDlg::kPanel)->GetDlgItem(CBindingPanel::kOutputTree), {50, 100});
        SaveScreenshot(dialog, "text-output");
        dialog.SendCommand(kIdOk);
    });
    reader->SendCommand(Reader::kSetupButton);
    EXPECT_EQ(Stored().back().output.filter.trimmed(), R"(<Branch L="rss" />)");
    EXPECT_EQ(Stored().back().period.count(), 600);

    ExpectMessage("Are you sure", kIdYes);
    reader->SendCommand(Reader::kDelete);
    EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(RssReaderTest, ADamagedListIsLeftAloneUntilItIsChanged) {
    const QString path = scratch.Write("VeltCG RSS.cfg", "<Root><Sources><Source Name=");
    Open();
    AnswerNextDialog(kIdCancel);
    reader->SendCommand(Reader::kAdd);
    reader->SendClose();
    EXPECT_EQ(ContentOf(path), "<Root><Sources><Source Name=");

    Open();
    AddSource("Multi Txt");
    EXPECT_EQ(Stored().back().link, server.GetUrl());
}

} // namespace
