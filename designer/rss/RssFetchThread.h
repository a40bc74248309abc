#pragma once

#include "common/foundation/WorkerThread.h"
#include "designer/rss/RssOutputWriter.h"
#include "platform/system/Http.h"

enum class RssFetchStatus {
    ReadError = -3,
    ConnectError,
    NetError,
    Idle,
    Closing,
    Waiting,
    Connecting,
    Reading,
    Parsing,
};

QString RssStatusText(RssFetchStatus status);
// For a source's link, in which "feed://" stands for "http://".
HttpRequest MakeFeedRequest(const QString& link);

// One RSS source: while it is enabled, its thread fetches the feed once a period and writes the output files. A failed
// fetch keeps items and files, and the next waits its period, twice that after two failures in a row and so on, up to
// kMostBackOff or the period if that is longer. Any thread may read; one thread controls it.
class CRssFetchThread : public CWorkerThread {
public:
    static constexpr std::chrono::minutes kMostBackOff{5};

    explicit CRssFetchThread(const RssSettings& settings = {});
    ~CRssFetchThread() override { Stop(); }

    void Stop() override;
    // Enabling fetches at once and writes the output anew.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }

    // The thread replaces the name by the feed's title. A change counts from the next fetch.
    RssSettings GetSettings() const;
    void EditSettings(const std::function<void(RssSettings&)>& edit);

    RssFetchStatus GetStatus() const { return m_status; }
    // How long one fetch may take in all; for tests, which cannot wait for the usual limit.
    void SetFetchTimeLimit(std::chrono::milliseconds limit) { m_fetchTimeLimit = limit; }
    // Never null. It is another object whenever the content has changed.
    std::shared_ptr<const RssFeed> GetFeed() const;
    // When it last changed; invalid before that.
    CDateValue GetUpdateTime() const;

protected:
    void Run() override;

private:
    RssFetchStatus Fetch();
    void Publish(const RssFeed& feed);

    mutable std::mutex m_mutex; // over the next three; never held while fetching or writing
    RssSettings m_settings;
    std::shared_ptr<const RssFeed> m_feed = std::make_shared<RssFeed>();
    CDateValue m_updateTime;

    std::atomic<RssFetchStatus> m_status = RssFetchStatus::Idle;
    std::atomic<bool> m_enabled = false;
    std::atomic<bool> m_rewrite = false;
    std::atomic<std::chrono::milliseconds> m_fetchTimeLimit = HttpRequest().maxTime;
    CRssOutputWriter m_writer; // the thread's own
};
