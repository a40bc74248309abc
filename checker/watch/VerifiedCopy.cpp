#include "checker/watch/VerifiedCopy.h"

#include "common/foundation/Format.h"
#include "common/foundation/TimeText.h"
#include "platform/system/Descriptor.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kBlockSize = 64 << 10;
constexpr int kMaxNameNumber = 999;

bool IsTaken(const QString& path) {
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

void SyncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    fsync(CDescriptor(open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)).Get());
}

// One copy. Its steps give Done to go on; the temporary file goes with the object unless it has been renamed.
class CCopy {
public:
    CCopy(QString& destination, const QString& source, CopyOptions options, QcCopyStatus& status)
        : m_destination(destination), m_options(options), m_status(status), m_source(source) {}

    ~CCopy() {
        if (m_ownsTemp)
            m_temp.remove();
    }

    CopyResult Run() {
        for (const auto step : {&CCopy::OpenSource, &CCopy::CheckDestination, &CCopy::CreateTemp, &CCopy::CopyBlocks,
                                &CCopy::Verify, &CCopy::MoveIntoPlace}) {
            if (const CopyResult result = (this->*step)(); result != CopyResult::Done)
                return result;
        }
        return CopyResult::Done;
    }

private:
    CopyResult Fail(CopyResult result, const QString& error) {
        m_status.SetError(error);
        return result;
    }

    // False when the copy is to stop.
    bool Advance(qint64 bytes) {
        m_done += bytes;
        if (!m_status.SetProgress(m_done, m_source.size() * (m_options.verify ? 2 : 1)))
            return true;
        m_status.SetAction("Exit signal, cleaning up.");
        return false;
    }

    CopyResult OpenSource() {
        const QString path = m_source.fileName();
        if (path.isEmpty() || m_destination.isEmpty())
            return Fail(CopyResult::BadPath, path.isEmpty() ? "Invalid input name" : "Invalid output name");
        m_status.SetAction(Format("Open input %s", path));
        if (!GetFileInfo(path))
            return Fail(CopyResult::BadPath, Format("Cannot check %s", path));
        if (!FileExists(path) || IsFileOpenForWriting(path) ||
            !m_source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return Fail(CopyResult::BadPath, Format("Cannot open input %s", path));
        return CopyResult::Done;
    }

    CopyResult CheckDestination() {
        if (!IsTaken(m_destination))
            return CopyResult::Done;
        m_status.SetAction(Format("Output exists %s", m_destination));
        if (m_options.conflict == CopyConflict::Fail)
            return Fail(CopyResult::OutputExists, "Cannot copy, output exists");
        if (QString free = m_destination; m_options.conflict == CopyConflict::Rename && !MakeUniqueName(free))
            return Fail(CopyResult::NoFreeName, "Cannot generate output filename");
        return CopyResult::Done;
    }

    CopyResult CreateTemp() {
        QString path =
            ExtractFolder(m_destination) + FormatDateTime(QDateTime::currentDateTime(), "%d-%m-%Y %H%M%S.tmp");
        if (!MakeUniqueName(path))
            return Fail(CopyResult::NoTempName, "Cannot generate output temp filename");
        m_temp.setFileName(path);
        m_ownsTemp = m_temp.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered);
        if (!m_ownsTemp)
            return Fail(CopyResult::TempNotCreated, Format("Cannot open output temp file %s", path));
        // A folder that allows no renaming had better be found before a long copy than after it.
        if (!RenameFileUnlessTaken(path, path + '-'))
            return Fail(CopyResult::TempNotRenamed, Format("Cannot rename temp file %s", path));
        if (!RenameFileUnlessTaken(path + '-', path)) {
            RemoveFile(path + '-');
            return Fail(CopyResult::TempNotRenamed, Format("Cannot rename temp file %s", path));
        }
        return CopyResult::Done;
    }

    CopyResult CopyBlocks() {
        std::vector<char> block(kBlockSize);
        while (const qint64 count = m_source.read(block.data(), kBlockSize)) {
            if (count < 0)
                return Fail(CopyResult::ReadFailed, Format("Cannot read input %s", m_source.fileName()));
            if (m_temp.write(block.data(), count) != count)
                return Fail(CopyResult::WriteFailed, "Cannot write to output file");
            if (!Advance(count))
                return CopyResult::Aborted;
        }
        return fsync(m_temp.handle()) == 0 ? CopyResult::Done
                                           : Fail(CopyResult::WriteFailed, "Error writing to output file");
    }

    CopyResult Verify() {
        if (!m_options.verify)
            return CopyResult::Done;
        m_status.SetAction("Verifying");
        // Otherwise the copy would be compared as it lies in memory, not as it lies on the disk.
        posix_fadvise(m_temp.handle(), 0, 0, POSIX_FADV_DONTNEED);
        std::vector<char> copied(kBlockSize);
        std::vector<char> wanted(kBlockSize);
        m_temp.seek(0);
        m_source.seek(0);
        for (qint64 count = 1; count > 0;) {
            if ((count = m_temp.read(copied.data(), kBlockSize)) < 0)
                return Fail(CopyResult::ReadBackFailed, "Cannot read output file");
            const qint64 wantedCount = m_source.read(wanted.data(), kBlockSize);
            if (wantedCount < 0)
                return Fail(CopyResult::VerifyReadFailed, "Problem while verifying, exiting.");
            if (QByteArrayView(copied.data(), count) != QByteArrayView(wanted.data(), wantedCount))
                return Fail(CopyResult::CopyDiffers, "Verify proces failed.");
            if (!Advance(count))
                return CopyResult::Aborted;
        }
        return CopyResult::Done;
    }

    CopyResult MoveIntoPlace() {
        m_temp.close();
        const QString temp = m_temp.fileName();
        const CopyResult result = RenameFileUnlessTaken(temp, m_destination) ? CopyResult::Done : ResolveConflict(temp);
        if (result == CopyResult::Done) {
            m_ownsTemp = false;
            SyncFolderOf(m_destination);
        }
        return result;
    }

    CopyResult ResolveConflict(const QString& temp) {
        if (m_options.conflict == CopyConflict::Fail)
            return Fail(CopyResult::NotRenamed, Format("Cannot rename temp file %s to %s", temp, m_destination));
        if (m_options.conflict == CopyConflict::Overwrite) {
            m_status.SetAction(Format("Overwriting dest %s", m_destination));
            if (!RenameFile(temp, m_destination))
                return Fail(CopyResult::NotReplaced, Format("Cannot rename out %s to %s", temp, m_destination));
        } else if (!MakeUniqueName(m_destination)) {
            return Fail(CopyResult::NoFinalName, "Cannot generate output filename");
        } else if (!RenameFileUnlessTaken(temp, m_destination)) {
            return Fail(CopyResult::NotRenamedToFreeName, Format("Cannot rename temp file %s", temp));
        }
        return CopyResult::Done;
    }

    QString& m_destination;
    const CopyOptions m_options;
    QcCopyStatus& m_status;
    QFile m_source;
    QFile m_temp;
    bool m_ownsTemp = false;
    qint64 m_done = 0;
};

} // namespace

QcCopyStatus::Report QcCopyStatus::GetReport() const {
    const std::scoped_lock lock(m_lock);
    return m_report;
}

void QcCopyStatus::SetAction(const QString& action) {
    const std::scoped_lock lock(m_lock);
    m_report.action = action;
}

void QcCopyStatus::SetError(const QString& error) {
    const std::scoped_lock lock(m_lock);
    m_report.error = error;
}

bool QcCopyStatus::SetProgress(int64_t done, int64_t total) {
    const std::scoped_lock lock(m_lock);
    if (total != 0)
        m_report.progress = double(done) / double(total);
    return m_abort && *m_abort;
}

CopyResult CopyVerified(QString& destination, const QString& source, CopyOptions options, QcCopyStatus& status) {
    return CCopy(destination, source, options, status).Run();
}

bool MakeUniqueName(QString& path) {
    const QString extension = ExtractExtension(path);
    const QString stem = path.chopped(extension.size());
    for (int number = 0; !path.isEmpty() && number <= kMaxNameNumber; ++number) {
        if (const QString name = number == 0 ? path : Format("%s (%d)%s", stem, number, extension); !IsTaken(name)) {
            path = name;
            return true;
        }
    }
    return false;
}
