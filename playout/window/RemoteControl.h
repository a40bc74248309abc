#pragma once

#include "playout/automation/PlayoutHost.h"
#include "playout/engine/HandOff.h"

class CPlayoutMainWnd;

// Carries out what the control server's clients ask for. Commands that name an item or a file ignore the operator
// lock.
class CRemoteControl final : public IPlayoutHost {
public:
    explicit CRemoteControl(CPlayoutMainWnd& window) : m_window(window) {}

    PlayoutStatus GetPlayoutStatus() const override;
    HeldItem GetHeldItem() const override;
    void LogRemoteLine(const QString& line) override;
    bool IsItemInUse(const CPlayItem& item) const override;

    void NetPlay() override;
    void NetPause() override;
    void NetCue() override;
    void NetStop() override;
    void NetNext() override;

    void NetPlayItem(ItemId id, int64_t start) override;
    void NetJump(ItemId id, int64_t start) override;
    void NetCueItem(ItemId id, int64_t position) override;
    void NetDecue(ItemId id) override;
    bool NetPlayProgramFile(const QString& path, int index, int64_t start, int64_t offset) override;

    void OnNetEditBegin() override;
    void OnNetEditEnd() override;
    void OnNetListChanged(ItemId id) override;

private:
    // In whichever view holds the item.
    bool PlayItem(ItemId id, int64_t start, QueueMode mode);
    void HoldLists(bool hold);

    CPlayoutMainWnd& m_window;
};
