#include "platform/system/Http.h"

#include "tests/support/TestSupport.h"
#include "tests/support/http/HttpServer.h"

#include <future>

namespace {

class HttpTest : public testing::Test {
protected:
    HttpTest() { EnsureEventLoop(); }

    std::future<HttpResult> Start(const HttpRequest& request) {
        return std::async(std::launch::async, [this, request] { return HttpGet(request, stop); });
    }

    static CTestHttpServer::Answer RedirectTo(const QString& url) {
        return {"HTTP/1.1 302 Found\r\nConnection: close\r\nContent-Length: 0\r\nLocation: " + url.toUtf8() +
                "\r\n\r\n"};
    }

    CTestHttpServer server;
    std::atomic<bool> stop = false;
};

TEST_F(HttpTest, FollowsARedirectToALargeBody) {
    const QByteArray body(3'000'000, 'x');
    const QString path = "/" + QString(400, 'p');
    server.SetAnswer(RedirectTo(server.GetUrl(path)));
    server.SetAnswer(CTestHttpServer::Page(body), path.toUtf8());
    const HttpResult result = Start({server.GetUrl()}).get();
    EXPECT_EQ(result.outcome, HttpOutcome::Ok);
    EXPECT_TRUE(result.body == body);
}

TEST_F(HttpTest, GivesNoBodyForABadAnswer) {
    const CScratchFolder folder;
    const QString localFile = "file://" + folder.Write("secret", "secret");
    const CTestHttpServer::Answer answers[] = {
        CTestHttpServer::Page("<html/>", 500),
        {CTestHttpServer::Page("whole answer").bytes.chopped(3)},
        {"HTTP/1.1 200 OK\r\n\r\n" + QByteArray(2000, 'x'), true},
        RedirectTo(localFile),
    };
    for (const CTestHttpServer::Answer& answer : answers) {
        server.SetAnswer(answer);
        const HttpResult result = Start({.url = server.GetUrl(), .maxSize = 1000}).get();
        EXPECT_EQ(result.outcome, HttpOutcome::ReadFailed) << answer.bytes.left(60).data();
        EXPECT_EQ(result.body, "");
    }
    const QString closedPort = CTestHttpServer().GetUrl();
    for (const QString& url : {localFile, closedPort, QString()})
        EXPECT_EQ(Start({url}).get().outcome, HttpOutcome::CannotOpen) << url.toStdString();
}

TEST_F(HttpTest, LeavesAStalledServerWhenStoppedOrTired) {
    server.SetAnswer({CTestHttpServer::Page("whole answer").bytes.chopped(3), true});
    std::future<HttpResult> fetch = Start({.url = server.GetUrl(), .maxSilence = std::chrono::hours(1)});
    ASSERT_TRUE(WaitUntil([&] { return server.GetRequestCount() > 0; }));
    stop = true;
    EXPECT_EQ(fetch.get().outcome, HttpOutcome::Stopped);

    stop = false;
    EXPECT_NE(Start({.url = server.GetUrl(), .maxSilence = std::chrono::milliseconds(50)}).get().outcome,
              HttpOutcome::Ok);
}

// A server that sends a byte now and then is never silent for long, and a redirect loop never ends by itself.
TEST_F(HttpTest, GivesUpOnATrickleOrARedirectLoopAtItsLimits) {
    using namespace std::chrono;
    server.SetAnswer({.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n",
                      .trickle = QByteArray(100, 'x'),
                      .interval = 100ms});
    const auto begun = steady_clock::now();
    EXPECT_EQ(Start({.url = server.GetUrl(), .maxTime = 600ms}).get().outcome, HttpOutcome::ReadFailed);
    EXPECT_LT(steady_clock::now() - begun, 2s);
    EXPECT_TRUE(WaitUntil([&] { return !server.GetTrickleEnds().empty(); }));

    server.SetAnswer(RedirectTo(server.GetUrl()));
    const int before = server.GetRequestCount();
    EXPECT_EQ(Start({.url = server.GetUrl(), .maxRedirects = 3}).get().outcome, HttpOutcome::ReadFailed);
    // The request and its 3 redirects; the toolkit sends one again now and then when the server closes a connection.
    EXPECT_GE(server.GetRequestCount() - before, 4);
    EXPECT_LE(server.GetRequestCount() - before, 8);
}

} // namespace
