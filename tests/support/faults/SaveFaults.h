#pragma once

#include "platform/system/FileFaults.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

// One step of writing a file, made to fail as a full or failing disk would.
struct SaveFault {
    FileStep step = FileStep::Write;
    size_t index = 0; // among the steps of that file, counted from 0
    int error = 0;

    std::string Name() const;
};

// The steps that writing the file goes through while `save` runs once, in order.
std::vector<FileStep> RecordFileSteps(const QString& path, const std::function<void()>& save);

// Makes one step of writing the file fail while the object lives; the other files are written as usual.
class CSaveFaultScope {
public:
    CSaveFaultScope(const QString& path, const SaveFault& fault);
    ~CSaveFaultScope();
    CSaveFaultScope(const CSaveFaultScope&) = delete;
    CSaveFaultScope& operator=(const CSaveFaultScope&) = delete;

    // Whether the save got as far as the failing step.
    bool WasHit() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Every step of one run of `save` on the file, each failing with ENOSPC and with EIO, except the folder's sync,
// which comes after the new file is in place.
std::vector<SaveFault> ListSaveFaults(const QString& path, const std::function<void()>& save);
