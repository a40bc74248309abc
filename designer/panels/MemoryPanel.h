#pragma once

#include "common/kit/WDlgClass.h"

// What the picture file cache holds, read again ten times a second. A value is shown anew only when it changed.
class CMemoryPanel : public CWDlgClass {
public:
    enum ChildId { kCapacity = 300, kBytes, kCount };
    static constexpr int kTimer = 770;
    static constexpr int kTickMs = 100;

    CMemoryPanel();
    // Reads the cache and shows what changed; the timer calls it.
    void ShowCache();

protected:
    void OnInitDialog() override;
    void OnTimer(int id) override;

private:
    // So that the first reading shows all three.
    static constexpr uint64_t kNotShown = 0x12345678;

    uint64_t m_capacity = kNotShown;
    uint64_t m_bytes = kNotShown;
    uint64_t m_count = kNotShown;
};
