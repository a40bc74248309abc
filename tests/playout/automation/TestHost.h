#pragma once

#include "common/foundation/Format.h"
#include "playout/automation/PlayoutHost.h"

// Writes down what the control server asks of the program.
class CTestHost final : public IPlayoutHost {
public:
    PlayoutStatus GetPlayoutStatus() const override {
        return {PlayoutStatus::State::Running,
                0xAB,
                {0xAB, 0xC},
                15'000'000,
                0,
                50'000'000,
                60'000'000,
                {0x1234, 0, 0x8000}};
    }
    HeldItem GetHeldItem() const override { return {}; }
    void LogRemoteLine(const QString&) override {}
    bool IsItemInUse(const CPlayItem& item) const override { return item.GetNote() == "on air"; }

    void NetPlay(NetAnswer answer) override {
        calls << "play";
        answer(true);
    }
    void NetPause() override { calls << "pause"; }
    void NetCue(NetAnswer answer) override {
        calls << "cue";
        answer(true);
    }
    void NetStop() override { calls << "stop"; }
    void NetNext(NetAnswer answer) override {
        calls << "next";
        answer(true);
    }
    void NetPlayItem(ItemId id, int64_t start, NetAnswer answer) override {
        calls << Format("play %x %d", id, start);
        answer(true);
    }
    void NetJump(ItemId id, int64_t start, NetAnswer answer) override {
        calls << Format("jump %x %d", id, start);
        answer(true);
    }
    void NetCueItem(ItemId id, int64_t position, NetAnswer answer) override {
        calls << Format("cue %x %d", id, position);
        answer(true);
    }
    void NetDecue(ItemId id) override { calls << Format("decue %x", id); }
    void NetPlayProgramFile(const QString& path, int index, int64_t, int64_t, NetAnswer answer) override {
        calls << Format("file %s %d", path, index);
        answer(false);
    }

    void MakeItemsAside(std::function<ItemList()> make, std::function<void(ItemList)> done) override { done(make()); }

    void OnNetEditBegin() override { ++openEdits; }
    void OnNetEditEnd() override { --openEdits; }
    void OnNetListChanged(ItemId) override {}

    QStringList calls;
    int openEdits = 0;
};
