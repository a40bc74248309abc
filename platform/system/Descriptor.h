#pragma once

#include <functional>
#include <memory>
#include <utility>

class QSocketNotifier;

// Owns a file descriptor.
class CDescriptor {
public:
    CDescriptor() = default;
    explicit CDescriptor(int descriptor) : m_descriptor(descriptor) {}
    CDescriptor(CDescriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    CDescriptor& operator=(CDescriptor other) noexcept {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~CDescriptor();

    int Get() const { return m_descriptor; }
    // Hands the descriptor to the caller, who then closes it.
    [[nodiscard]] int Release() { return std::exchange(m_descriptor, -1); }
    explicit operator bool() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

// Raises the process's soft limit on open descriptors to its hard one, so that no client of a server can take the
// last of them as early. Returns the soft limit as it is then.
int RaiseDescriptorLimit();
// The soft limit, which the number of a new descriptor stays below.
int GetDescriptorLimit();

enum class Readiness { Read, Write };

// Waits until the descriptor is ready, has failed or was hung up. False after timeoutMs; -1 waits without limit.
bool WaitForDescriptor(const CDescriptor& descriptor, Readiness readiness, int timeoutMs);

// Calls a handler from the creating thread's event loop while a descriptor is ready. The handler may destroy the
// watch. The descriptor must outlive it.
class CDescriptorWatch {
public:
    CDescriptorWatch(const CDescriptor& descriptor, Readiness readiness, std::function<void()> handler);
    ~CDescriptorWatch();

    void SetEnabled(bool enabled);
    // The one call that other threads may make; it takes effect in the event loop.
    void EnableFromAnyThread();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
