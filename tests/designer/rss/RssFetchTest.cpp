#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "designer/rss/RssFetchThread.h"
#include "platform/system/File.h"
#include "tests/support/TestSupport.h"
#include "tests/support/http/HttpServer.h"

namespace {

using testing::ElementsAre;
using enum RssOutputKind;

const QString kMark(QChar(0x200E));

QString Item(const QString& title, const QString& description, const QString& more = {}) {
    return "<item><title>" + title + "</title><description>" + description + "</description>" + more + "</item>";
}

QString Feed(const QString& items, const QString& title = "News") {
    return "<rss><channel><title>" + title + "</title>" + items + "</channel></rss>";
}

class RssOutputTest : public testing::Test {
protected:
    void Write(const QString& xml) {
        CXmlNode document;
        ASSERT_TRUE(document.Parse(xml));
        writer.Write(settings, ParseFeed(document), document);
    }

    QStringList Files() const {
        QStringList names;
        for (const FileInfo& file : ListFolder(folder.Path()))
            names << file.name;
        return names;
    }

    QString Text(const QString& name = "News" + kMark + ".txt") const {
        return DecodeText(ContentOf(folder.Path(name)));
    }

    CScratchFolder folder;
    RssSettings settings{.output = {SingleText, folder.Path()}};
    CRssOutputWriter writer;
};

TEST(RssFeedTest, ReadsTheUsualDates) {
    const std::pair<const char*, CDateValue> cases[] = {
        {"Tue, 17 May 2011 08:30:00 GMT", {2011, 5, 17, 8, 30}},
        {"05/17/2011", {2011, 5, 17}},
        {"at 23:59:58 on 17.05.2011", {2011, 5, 17, 23, 59, 58}},
        {"17 MAY 2011", {}},
        {"2011-05-17T08:30:00Z", {}},
    };
    for (const auto& [text, date] : cases)
        EXPECT_TRUE(ParseFeedDateTime(text) == date) << text;
}

TEST_F(RssOutputTest, SingleTextIsWrittenOnceForEachVersion) {
    const QString feed = Feed(Item("A", "a") + Item("B", "") + Item("", "c"));
    Write(feed);
    EXPECT_EQ(ContentOf(folder.Path(Files().value(0))), "\xFF\xFE" + ToUtf16Le("A: a *** B *** c *** "));
    folder.Write(Files().value(0), "kept");
    Write(feed);
    EXPECT_EQ(Text(), "kept");

    // None of these changes the signature.
    Write(Feed(Item("B", "") + Item("A", "a") + Item("", "c")));
    EXPECT_EQ(Text(), "B *** A: a *** c *** ");
    Write(Feed(Item("1:0", "1:0") + Item("x", "")));
    Write(Feed(Item("2:0", "2:0") + Item("x", "")));
    EXPECT_EQ(Text(), "2:0: 2:0 *** x *** ");
}

TEST_F(RssOutputTest, WritesAgainAfterAFailureOrNewSettings) {
    const QString feed = Feed(Item("A", "a"));
    settings.output.folder = folder.Path("later");
    Write(feed);
    CreateFolder(settings.output.folder);
    Write(feed);
    EXPECT_EQ(Text("later/News" + kMark + ".txt"), "A: a *** ");

    settings.output.folder = folder.Path();
    settings.output.filter = R"(<Txt>+ </Txt><Branch L="rss"><Branch L="channel"><Branch L="title"><Vval /></Branch>)"
                             "</Branch></Branch>";
    Write(feed);
    EXPECT_EQ(Text("Output" + kMark + ".txt"), "+ News");
}

TEST_F(RssOutputTest, MultiTextKeepsOneFileForEachItem) {
    settings.output.kind = MultiText;
    folder.Write("Other.txt", "not ours");
    const QString dated = Item("ab", "č", "<pubDate>Tue, 17 May 2011 08:30:00 GMT</pubDate>");
    const QString datedName = "News" + kMark + "-2011-05-17 08.30.00-000000000000626D.txt";
    const QString scoreName = "News" + kMark + "--0000000000000000.txt";
    Write(Feed(dated + Item("1:0", "1:0") + Item("No text", "")));
    EXPECT_THAT(Files(), testing::UnorderedElementsAre(datedName, scoreName, "Other.txt"));
    EXPECT_EQ(Text(datedName), "č");

    Write(Feed(Item("2:0", "2:0")));
    EXPECT_THAT(Files(), ElementsAre(scoreName, "Other.txt"));
    EXPECT_EQ(Text(scoreName), "2:0");
}

TEST_F(RssOutputTest, HostileTitlesStayInTheFolder) {
    for (const RssOutputKind kind : {SingleText, MultiText}) {
        settings.output.kind = kind;
        for (const QString& title : {QString("../../up\\x"), QString("😀").repeated(300)}) {
            const qsizetype before = Files().size();
            Write(Feed(Item("A", "a"), title));
            EXPECT_EQ(Files().size(), before + 1) << title.toStdString();
        }
    }
    EXPECT_THAT(Files(), testing::Contains(".._.._up_x" + kMark + ".txt"));
}

TEST(RssConfigurationTest, KeepsAnyFilterAndReadsTheOlderFile) {
    const CScratchFolder folder;
    folder.Write("Norvik RSS.xml",
                 R"(<x><sources><source Name="no"/><Source Name="a" Refresh="0"><out Type="2" Loc="f">)"
                 "<filter>t</filter></out></Source></sources></x>");
    std::vector<RssSettings> sources = {{.name = "a", .output = {MultiText, "f", {}, "t"}}};
    EXPECT_TRUE(LoadRssConfiguration(folder.Path() + '/').sources == sources);

    sources.push_back({"Čas", "http://x/?a&b", std::chrono::seconds(90), {XmlFile, {}, "o.xml", "<Txt>]]></Txt>\r\n"}});
    ASSERT_TRUE(SaveRssConfiguration(folder.Path() + '/', sources));
    EXPECT_TRUE(LoadRssConfiguration(folder.Path() + '/').sources == sources);
    EXPECT_EQ(RunTool("xmllint", {"--noout", folder.Path("VeltCG RSS.cfg")}).exitCode, 0);
}

class RssFetchTest : public RssOutputTest {
protected:
    RssFetchTest() {
        EnsureEventLoop();
        source.EditSettings([&](RssSettings& edited) {
            edited = {{}, server.GetUrl().replace("http:", "feed:"), std::chrono::hours(1), settings.output};
        });
        server.SetAnswer(CTestHttpServer::Page(Feed(Item("Žuto", "a")).toUtf8()));
        source.SetEnabled(true);
        EXPECT_TRUE(
            WaitUntil([&] { return Text() == "Žuto: a *** " && source.GetStatus() == RssFetchStatus::Waiting; }));
    }

    void FetchAgain(const CTestHttpServer::Answer& answer) {
        const int before = server.GetRequestCount();
        server.SetAnswer(answer);
        source.Wake();
        ASSERT_TRUE(WaitUntil([&] { return server.GetRequestCount() > before; }));
    }

    CTestHttpServer server;
    CRssFetchThread source;
};

TEST_F(RssFetchTest, BadAnswersKeepItemsAndFiles) {
    const auto feed = source.GetFeed();
    EXPECT_EQ(source.GetSettings().name, "News");
    const QByteArray other = Feed(Item("B", "b")).toUtf8();
    for (const CTestHttpServer::Answer& answer : {CTestHttpServer::Page(other, 503),
                                                  CTestHttpServer::Page("<rss><chan"),
                                                  {CTestHttpServer::Page(other + "  ").bytes.chopped(1)}}) {
        FetchAgain(answer);
        EXPECT_TRUE(WaitUntil([&] { return source.GetStatus() == RssFetchStatus::ReadError; }));
        EXPECT_EQ(source.GetFeed(), feed);
        EXPECT_EQ(Text(), "Žuto: a *** ");
    }
    FetchAgain(CTestHttpServer::Page(other));
    EXPECT_TRUE(WaitUntil([&] { return Text() == "B: b *** "; }));
}

TEST_F(RssFetchTest, ASourceThatIsOffFetchesNothingAndRewritesWhenSwitchedOn) {
    source.SetEnabled(false);
    RemoveFile(folder.Path(Files().value(0)));
    source.Wake();
    EXPECT_FALSE(WaitUntil([&] { return server.GetRequestCount() > 1; }, std::chrono::seconds(1)));
    source.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return Text() == "Žuto: a *** "; }));
}

TEST_F(RssFetchTest, StopsWhileTheServerStalls) {
    FetchAgain({{}, true});
    const auto start = std::chrono::steady_clock::now();
    source.Stop();
    EXPECT_TRUE(std::chrono::steady_clock::now() - start < HttpRequest().maxSilence / 2);
    EXPECT_EQ(RssStatusText(source.GetStatus()), "Idle");
}

// A feed that sends a byte now and then is never silent for long, but it must not hold its source for ever, nor may a
// failing source ask again and again.
TEST_F(RssFetchTest, GivesUpATricklingFeedAndTriesAgainAfterItsPeriodThenLater) {
    using namespace std::chrono;
    constexpr milliseconds kLimit{300};
    source.SetFetchTimeLimit(kLimit);
    source.EditSettings([](RssSettings& edited) { edited.period = 1s; });
    const int before = server.GetRequestCount();
    FetchAgain({.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n",
                .trickle = QByteArray(100, 'x'),
                .interval = 100ms});
    ASSERT_TRUE(WaitUntil([&] { return server.GetRequestCount() == before + 3; }, 10s));
    const auto requests = server.GetRequestTimes();
    const auto ends = server.GetTrickleEnds();
    ASSERT_GE(ends.size(), 2u);
    const auto first = requests.end() - 3;
    EXPECT_LT(ends[0] - first[0], kLimit + 700ms);
    // The server sees the end a poll after the source gave up.
    EXPECT_GE(first[1] - ends[0], 1s - 50ms);
    EXPECT_GE(first[2] - ends[1], 2s - 50ms);
    EXPECT_TRUE(WaitUntil([&] { return source.GetStatus() == RssFetchStatus::ReadError; }));
    EXPECT_EQ(Text(), "Žuto: a *** ");
}

} // namespace
