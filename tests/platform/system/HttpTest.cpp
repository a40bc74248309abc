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

} // namespace
