#pragma once

#include <QString>
#include <atomic>
#include <mutex>

// What a copy does when its destination exists. Rename takes the next free name, as in "clip (1).mp4".
enum class CopyConflict { Fail, Overwrite, Rename };

struct CopyOptions {
    bool verify = false; // read the copy back from the disk and compare it with the source
    CopyConflict conflict = CopyConflict::Fail;
};

enum class CopyResult {
    Aborted = 1,
    Done = 0,
    BadPath = -1,
    NoFreeName = -3,
    OutputExists = -4,
    NoTempName = -5,
    TempNotCreated = -6,
    TempNotRenamed = -7,
    WriteFailed = -21,
    ReadFailed = -22,
    ReadBackFailed = -31,
    CopyDiffers = -32,
    VerifyReadFailed = -33,
    NotReplaced = -42,
    NoFinalName = -43,
    NotRenamedToFreeName = -44,
    NotRenamed = -45,
};

// How a copy is going. Any thread may read it meanwhile.
class QcCopyStatus {
public:
    struct Report {
        double progress = 0; // 0 to 1
        QString action;
        QString error;
    };

    // The copy ends early when the flag, if there is one, is raised.
    explicit QcCopyStatus(const std::atomic<bool>* abort = nullptr) : m_abort(abort) {}

    Report GetReport() const;
    void SetAction(const QString& action);
    void SetError(const QString& error);
    // True when the copy is to stop.
    bool SetProgress(int64_t done, int64_t total);

private:
    const std::atomic<bool>* m_abort;
    mutable std::mutex m_lock;
    Report m_report;
};

// Copies through a temporary file, so that the destination's name never holds less than the whole copy, which is on
// the disk when the result is Done. `destination` then names the file made. The source is never changed.
CopyResult CopyVerified(QString& destination, const QString& source, CopyOptions options, QcCopyStatus& status);

// Leaves a free path as it is, and numbers one that is taken. False when there is no free number up to 999.
bool MakeUniqueName(QString& path);
