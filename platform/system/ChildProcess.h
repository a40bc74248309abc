#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// A child process that ends with this object, and with this process however that ends. Start it from the main
// thread: the system ties the child's life to the thread that started it.
class CChildProcess {
public:
    CChildProcess() = default;
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;
    ~CChildProcess() { Kill(); }

    // `program` is a path, or a name found on $PATH. No shell is involved. False when it cannot be executed.
    bool Start(const QString& program, const QStringList& arguments);
    bool IsRunning();
    // Ends the child at once, if it still runs.
    void Kill();
    // The process id, which stays readable after the child has ended; 0 before Start.
    uint32_t GetId() const { return uint32_t(m_id); }

private:
    int m_id = 0;
    bool m_running = false;
};
