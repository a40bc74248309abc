#include "tests/support/faults/SaveFaults.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

QString Canonical(const QString& path) {
    return QFileInfo(QString(path).replace(u'\\', u'/')).absoluteFilePath();
}

const char* StepName(FileStep step) {
    switch (step) {
    case FileStep::Write: return "write";
    case FileStep::Sync: return "sync";
    case FileStep::Close: return "close";
    case FileStep::Rename: return "rename";
    case FileStep::SyncFolder: return "folder sync";
    case FileStep::Read: return "read";
    }
    return "?";
}

} // namespace

std::string SaveFault::Name() const {
    return std::string(StepName(step)) + " #" + std::to_string(index) + " with " + strerrorname_np(error);
}

struct CSaveFaultScope::State {
    std::mutex mutex;
    size_t seen = 0;
    bool hit = false;
};

std::vector<FileStep> RecordFileSteps(const QString& path, const std::function<void()>& save) {
    auto steps = std::make_shared<std::pair<std::mutex, std::vector<FileStep>>>();
    const QString target = Canonical(path);
    SetFileFaultHook([steps, target](FileStep step, const QString& written) {
        if (step != FileStep::Read && Canonical(written) == target) {
            const std::lock_guard lock(steps->first);
            steps->second.push_back(step);
        }
        return 0;
    });
    save();
    SetFileFaultHook(nullptr);
    const std::lock_guard lock(steps->first);
    return steps->second;
}

CSaveFaultScope::CSaveFaultScope(const QString& path, const SaveFault& fault) : m_state(std::make_shared<State>()) {
    SetFileFaultHook([state = m_state, target = Canonical(path), fault](FileStep step, const QString& written) {
        if (step == FileStep::Read || Canonical(written) != target)
            return 0;
        const std::lock_guard lock(state->mutex);
        if (state->seen++ != fault.index || step != fault.step)
            return 0;
        state->hit = true;
        return fault.error;
    });
}

CSaveFaultScope::~CSaveFaultScope() {
    SetFileFaultHook(nullptr);
}

bool CSaveFaultScope::WasHit() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->hit;
}

std::vector<SaveFault> ListSaveFaults(const QString& path, const std::function<void()>& save) {
    std::vector<SaveFault> faults;
    const std::vector<FileStep> steps = RecordFileSteps(path, save);
    for (size_t index = 0; index < steps.size(); ++index) {
        if (steps[index] == FileStep::SyncFolder)
            continue;
        for (const int error : {ENOSPC, EIO})
            faults.push_back({steps[index], index, error});
    }
    return faults;
}
