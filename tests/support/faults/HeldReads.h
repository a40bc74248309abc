#pragma once

#include <QString>
#include <memory>

// Holds every whole-file read of one file, as a share that hardly answers would, until Release or the end of the
// object's life, and at most 30 s. The other files are read as usual. One at a time, since it sets the file fault
// hook.
class CHeldReads {
public:
    explicit CHeldReads(const QString& path);
    // Releases the reads that wait and removes the hook.
    ~CHeldReads();
    CHeldReads(const CHeldReads&) = delete;
    CHeldReads& operator=(const CHeldReads&) = delete;

    // Until a read is being held; false only when none came within a test's limit.
    [[nodiscard]] bool WaitUntilHeld() const;
    // The reads that wait go on, and so do those that come later.
    void Release();

private:
    struct State;
    const std::shared_ptr<State> m_state;
};
