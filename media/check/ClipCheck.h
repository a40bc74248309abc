#pragma once

#include "media/check/ClipCheckResult.h"
#include "media/check/ClipInfo.h"

#include <atomic>
#include <memory>

class CClipStreamCheck;

enum class ClipCheckLevel {
    Header = 1, // what the container declares
    Packets,    // and the packets' time stamps, and the content digest
    Decode,     // in place of the packets' time stamps, those of the decoded frames
};

enum class DecoderThreads { One, Automatic };

// Finds out whether one media file will play. Every problem becomes a finding in the result.
//
// Call Open, then Analyze once, which may be on another thread; while it runs, others may only read the progress.
class CClipCheck {
public:
    static constexpr int kFullProgress = 100'000;

    CClipCheck();
    ~CClipCheck();

    // Reads and checks the header. False when there is nothing more to examine.
    bool Open(const QString& path, ClipCheckLevel level, DecoderThreads threads);
    // Reads the whole file. False when it could not, or was cancelled: the result of a cancelled check is no verdict.
    bool Analyze(const std::atomic<bool>* cancel = nullptr);
    // Lets go of the file; the facts and the result stay.
    void Close();

    int GetProgress() const { return m_progress; }
    const CClipInfo& GetInfo() const { return m_info; }
    const CClipCheckResult& GetResult() const { return m_result; }

private:
    struct Container;
    class CDigest;

    void Report(ClipCheckCategory category, ClipCheckSeverity severity, const QString& text);
    void ListStreams(DecoderThreads threads);
    void ReadPackets(CDigest& digest, const std::atomic<bool>& cancel);
    void CheckDecodedDuration();

    QString m_path;
    ClipCheckLevel m_level = ClipCheckLevel::Header;
    CClipInfo m_info;
    CClipCheckResult m_result;
    std::unique_ptr<Container> m_container;
    std::atomic<int> m_progress = 0;
};
