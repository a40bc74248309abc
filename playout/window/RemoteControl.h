#pragma once

#include "playout/automation/PlayoutHost.h"
#include "playout/engine/HandOff.h"
#include "playout/model/ProgramReader.h"

class CPlayoutMainWnd;

// Carries out what the control server's clients ask for. Commands that name an item or a file ignore the operator
// lock.
class CRemoteControl final : public IPlayoutHost {
public:
    // The destructor waits for the program files being read and the programs being freed.
    explicit CRemoteControl(CPlayoutMainWnd& window);
    CRemoteControl(const CRemoteControl&) = delete;
    CRemoteControl& operator=(const CRemoteControl&) = delete;

    PlayoutStatus GetPlayoutStatus() const override;
    HeldItem GetHeldItem() const override;
    void LogRemoteLine(const QString& line) override;
    bool IsItemInUse(const CPlayItem& item) const override;

    void NetPlay(NetAnswer answer) override;
    void NetPause() override;
    void NetCue(NetAnswer answer) override;
    void NetStop() override;
    void NetNext(NetAnswer answer) override;

    void NetPlayItem(ItemId id, int64_t start, NetAnswer answer) override;
    void NetJump(ItemId id, int64_t start, NetAnswer answer) override;
    void NetCueItem(ItemId id, int64_t position, NetAnswer answer) override;
    void NetDecue(ItemId id) override;
    void NetPlayProgramFile(const QString& path, int index, int64_t start, int64_t offset, NetAnswer answer) override;

    void MakeItemsAside(std::function<ItemList()> make, std::function<void(ItemList items)> done) override {
        m_reader.ReadItems(std::move(make), std::move(done));
    }

    void OnNetEditBegin() override;
    void OnNetEditEnd() override;
    void OnNetListChanged(ItemId id) override;

private:
    // In whichever view holds the item.
    void PlayItem(ItemId id, int64_t start, QueueMode mode, NetAnswer answer);
    // From `loaded`, which replaces the main program once its item is on air; from the main program when null.
    void PlayAtIndex(std::shared_ptr<CBlockItem> loaded, int index, int64_t start, NetAnswer answer);
    void HoldLists(bool hold);

    CPlayoutMainWnd& m_window;
    // Last, so that its threads are joined first.
    CProgramReader m_reader;
};
