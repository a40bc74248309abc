#include "designer/rss/RssFetchThread.h"

#include "common/foundation/XmlNode.h"
#include "common/foundation/XmlText.h"

using enum RssFetchStatus;

namespace {

bool IsFailure(RssFetchStatus status) {
    return int(status) < int(Idle);
}

// The first retry after a failure waits the period; each further failure in a row doubles the wait.
std::chrono::milliseconds GetWait(std::chrono::milliseconds period, int failures) {
    const std::chrono::milliseconds most = std::max<std::chrono::milliseconds>(period, CRssFetchThread::kMostBackOff);
    std::chrono::milliseconds wait = period;
    for (int failure = 1; failure < failures && wait < most; ++failure)
        wait *= 2;
    return std::min(wait, most);
}

} // namespace

QString RssStatusText(RssFetchStatus status) {
    static const QStringList kTexts = {"Read Error", "Connect Error", "Net Error", "Idle",   "Closing",
                                       "Waiting",    "Connecting",    "Reading",   "Parsing"};
    return kTexts.value(int(status) - int(ReadError), "...");
}

HttpRequest MakeFeedRequest(const QString& link) {
    return {.url = QString(link).replace("feed://", "http://"), .agent = "RSS"};
}

CRssFetchThread::CRssFetchThread(const RssSettings& settings) : CWorkerThread("RSS"), m_settings(settings) {}

void CRssFetchThread::Stop() {
    m_enabled = false;
    m_status = Closing;
    CWorkerThread::Stop();
    m_status = Idle;
}

void CRssFetchThread::SetEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_rewrite = true;
    m_enabled = enabled;
    if (enabled && Start())
        Wake();
}

RssSettings CRssFetchThread::GetSettings() const {
    const std::scoped_lock lock(m_mutex);
    return m_settings;
}

void CRssFetchThread::EditSettings(const std::function<void(RssSettings&)>& edit) {
    const std::scoped_lock lock(m_mutex);
    edit(m_settings);
}

std::shared_ptr<const RssFeed> CRssFetchThread::GetFeed() const {
    const std::scoped_lock lock(m_mutex);
    return m_feed;
}

CDateValue CRssFetchThread::GetUpdateTime() const {
    const std::scoped_lock lock(m_mutex);
    return m_updateTime;
}

void CRssFetchThread::Run() {
    m_status = Waiting;
    int failures = 0;
    while (!IsStopRequested()) {
        if (m_enabled)
            WaitForWake(GetWait(GetSettings().period, failures));
        else
            WaitForWake();
        if (IsStopRequested() || !m_enabled)
            continue;
        try {
            m_status = Fetch();
        } catch (const std::bad_alloc&) {
            m_status = ReadError;
        }
        failures = IsFailure(m_status) ? failures + 1 : 0;
    }
}

RssFetchStatus CRssFetchThread::Fetch() {
    m_status = Connecting;
    HttpRequest request = MakeFeedRequest(GetSettings().link);
    request.maxTime = m_fetchTimeLimit;
    request.onAnswer = [this] { m_status = Reading; };
    const HttpResult answer = HttpGet(request, GetStopFlag());
    if (answer.outcome == HttpOutcome::Stopped || !m_enabled)
        return Waiting;
    if (answer.outcome == HttpOutcome::NoNetwork)
        return NetError;
    if (answer.outcome == HttpOutcome::CannotOpen)
        return ConnectError;

    m_status = Parsing;
    CXmlNode document;
    if (answer.outcome != HttpOutcome::Ok || !document.Parse(DecodeXml(answer.body)))
        return ReadError;
    const RssFeed feed = ParseFeed(document);
    Publish(feed);
    if (m_rewrite.exchange(false))
        m_writer.Forget();
    m_writer.Write(GetSettings(), feed, document);
    return Waiting;
}

void CRssFetchThread::Publish(const RssFeed& feed) {
    const std::scoped_lock lock(m_mutex);
    if (!feed.channels.empty())
        m_settings.name = feed.channels.front().title;
    if (feed != *m_feed || !m_updateTime.IsValid()) {
        m_feed = std::make_shared<RssFeed>(feed);
        m_updateTime = CDateValue::Now();
    }
}
