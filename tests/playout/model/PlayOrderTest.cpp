#include "playout/model/PlayOrder.h"
#include "tests/playout/model/ModelSupport.h"

namespace {

// A live item of one second, named by a note.
QString Item(const QString& note, const QString& attributes = {}) {
    return QString("<Live Note='%1' DurR='1000' %2/>").arg(note, attributes);
}

QString List(const QString& items, const QString& attributes = {}) {
    return QString("<Block %1>%2</Block>").arg(attributes, items);
}

const QString kStop = "<Event Event='0' Note='!'/>";

} // namespace

TEST(PlayOrder, FollowsContinueAndLoopsAndAlwaysEnds) {
    const QString ab = Item("a") + Item("b");
    const std::pair<QString, QString> cases[] = {
        {List(ab) + List("") + List(List(Item("c")) + kStop), "abc!"},
        {List(ab, "Loop='-1'") + List(Item("c")), "ababab"},
        {List(ab, "NoCont='1'") + List(Item("c")), "a"},
        {List(Item("a") + Item("b", "Loop='3'") + Item("c")), "abbbbb"},
        {List(ab) + List("", "Loop='-1'") + List(Item("c")), "abc"},
        {List(ab) + List(List("") + List(""), "Loop='-1'") + List(Item("c")), "ab"},
    };
    for (const auto& [children, expected] : cases) {
        CTestProgram program(children);
        QString order;
        for (CPlayItem* item = &program.block; order.size() < 6 && (item = GetNextPlayItem(item));)
            order += item->GetNote();
        EXPECT_EQ(order, expected) << children.toStdString();
    }
}

TEST(PlayTimes, CountFromTheCurrentItemThroughLoopsUntilPlayWouldStop) {
    CTestProgram program(List(Item("a") + Item("b") + Item("c", "Loop='3'"), "Note='A'") +
                         List(Item("d"), "Note='B' Loop='2'") + List(Item("e") + Item("f"), "NoCont='1'") +
                         List(Item("g") + Item("h"), "Note='C' SHType='1' SHTime='360056'"));
    // The second moment is not walked again: the times follow the clock from the first walk.
    for (const auto& [base, position] : {std::pair<int64_t, int64_t>{100'000, 400}, {100'700, 250}}) {
        program.block.CalcPlayTimesLocked(base, position, program["b"]->GetId());
        const int64_t bStart = base - position;
        const std::pair<const char*, int64_t> starts[] = {
            {"a", -1},           {"A", bStart},        {"b", bStart}, {"c", bStart + 1000}, {"d", bStart + 4000},
            {"e", bStart + 6000}, {"f", -1},           {"C", 3'600'000}, {"h", 3'601'000}};
        for (const auto& [note, start] : starts)
            EXPECT_EQ(program[note]->GetPlayTimes().start, start) << note << " at " << base;
        EXPECT_EQ(program["c"]->GetPlayTimes().relativeStart, 1000 - position);
        EXPECT_EQ(program["C"]->GetPlayTimes().relativeStart, 3'600'000 - base);
        EXPECT_EQ(program["h"]->GetPlayTimes().relativeStart, 1000);
    }
    EXPECT_EQ(program["A"]->GetPlayTimes().length, 4000);
    EXPECT_EQ(program["B"]->GetPlayTimes().length, 2000);
    EXPECT_FALSE(program["b"]->GetPlayTimes().afterCurrent);
    EXPECT_TRUE(program["f"]->GetPlayTimes().afterCurrent);
}

// Every item's times, in tree order.
std::vector<PlayTimes> TimesOf(const CBlockItem& program) {
    std::vector<PlayTimes> times;
    for (const CPlayItem* item = &program; item; item = item->GetNextItemInOrder())
        times.push_back(item->GetPlayTimes());
    return times;
}

TEST(PlayTimes, KeptWhileNothingChangesAndEqualToAWholeWalkAfterEveryEdit) {
    const QString clip = "<Clip Note='k' File='missing.mov' DurR='5000' TrimI='1000' TrimO='4000'/>";
    CTestProgram program(List(Item("a") + Item("b") + clip, "Note='A'") + List(Item("c"), "Note='B' Loop='2'") +
                         List(Item("d") + Item("e"), "Note='C' NoCont='1'") +
                         List(Item("f") + Item("g"), "Note='D' SHType='1' SHTime='360000'") + List(Item("h")));
    const auto item = [&](const char* note) { return program[note]; };
    const auto clipItem = [&] { return item("k")->As<CClipItem>(); };
    const auto block = [&](const char* note) { return item(note)->As<CBlockItem>(); };
    struct Step {
        const char* what;
        std::function<void()> edit;
        const char* current; // null: the program itself
        int64_t base;
        int64_t position;
    };
    const Step steps[] = {
        {"first walk", [] {}, "b", 100'000, 400},
        {"the clock moves on", [] {}, "b", 101'000, 1'400},
        {"the clock moves on, unevenly", [] {}, "b", 101'040, 1'410},
        {"another item on air", [] {}, "c", 102'000, 0},
        {"the player idles", [] {}, nullptr, 103'000, 0},
        {"a selection after a schedule", [] {}, "h", 104'000, 0},
        {"a duration", [&] { item("c")->SetPropertyInt("Dur", 2500); }, "a", 105'000, 300},
        {"a loop", [&] { item("a")->SetProperty("Loop", "2"); }, "a", 105'100, 400},
        {"a loop set plainly", [&] { item("b")->SetLoop(3); }, "a", 105'200, 500},
        {"endless, set plainly", [&] { item("c")->SetLoop(CPlayItem::kEndlessLoop); }, "a", 105'300, 600},
        {"a playlist that stops, set plainly", [&] { block("A")->SetContinue(false); }, "a", 105'400, 700},
        {"a playlist that goes on, set plainly", [&] { block("C")->SetContinue(true); }, "d", 105'500, 800},
        {"a missing clip that plays", [&] { clipItem()->SetValidity(ClipMedia::kPlayable); }, "b", 105'600, 900},
        {"a clip shorter than it said", [&] { clipItem()->SetMediaDuration(2000); }, "k", 105'700, 100},
        {"a clip that is not playable", [&] { clipItem()->SetValidity(ClipMedia::kNoStreams); }, "b", 105'800, 0},
        {"a schedule", [&] { block("D")->SetProperty("SHTime", "400000"); }, "b", 105'900, 0},
        {"no schedule", [&] { block("D")->SetProperty("SHType", "0"); }, "b", 106'000, 0},
        {"an item inserted", [&] { block("B")->InsertItemAt(0, CreateItemByKind(ItemKind::Wait)); }, "c", 107'000, 0},
        {"an item deleted", [&] { block("A")->DeleteItemAt(0); }, "b", 108'000, 10},
        {"an item moved", [&] { block("A")->MoveItem(0, 2); }, "b", 109'000, 20},
        {"a stop inserted", [&] { block("B")->InsertItemAt(1, CreateItemByKind(ItemKind::Stop)); }, "b", 109'500, 30},
        {"the same validity again", [&] { clipItem()->SetValidity(clipItem()->GetMedia().validity); }, "c", 109'600, 0},
        {"a clip longer than it said", [&] { clipItem()->SetMediaDuration(9000); }, "k", 109'700, 5'000},
        {"the clock moves on after the edits", [] {}, "b", 110'000, 1'020},
    };
    for (const Step& step : steps) {
        step.edit();
        const ItemId current = step.current ? item(step.current)->GetId() : 0;
        // One selection behind every item on air, one in the middle.
        const ItemId selected = item("h")->GetId();
        const ItemId between = item("d")->GetId();
        // The walk of the times gives the time to the next stop, the lengths and the current item's offset in its
        // playlist on the same pass; the clocks ask for those after it.
        program.block.CalcPlayTimesLocked(step.base, step.position, current);
        const std::vector<PlayTimes> kept = TimesOf(program.block);
        const int64_t keptToStop = program.block.SumDurationLocked(current);
        const auto keptSpan = program.block.CalcSpan(current, selected);
        const auto spanBetween = program.block.CalcSpan(current, between);
        const CPlayItem* const onAir = step.current ? item(step.current) : nullptr;
        const CBlockItem* const playlist = onAir ? onAir->GetParentBlock() : nullptr;
        const int index = playlist ? playlist->FindIndexById(current) : -1;
        const int64_t keptOffset = playlist ? playlist->GetOffsetOf(index) : 0;
        program.block.OnChanged(); // which makes the next calls walk the whole program, each on its own
        EXPECT_EQ(keptToStop, program.block.SumDurationLocked(current)) << step.what;
        EXPECT_EQ(keptSpan, program.block.CalcSpan(current, selected)) << step.what;
        EXPECT_EQ(spanBetween, program.block.CalcSpan(current, between)) << step.what;
        program.block.CalcPlayTimesLocked(step.base, step.position, current);
        EXPECT_EQ(kept, TimesOf(program.block)) << step.what;
        if (playlist) {
            EXPECT_EQ(playlist->GetItem(index), onAir) << step.what;
            EXPECT_EQ(keptOffset, playlist->GetDurationFrom(0) - playlist->GetDurationFrom(index)) << step.what;
        }
        for (const CPlayItem* item = &program.block; item; item = item->GetNextItemInOrder()) {
            if (const auto* list = item->As<CBlockItem>()) {
                EXPECT_EQ(list->GetDuration(), list->GetDurationFrom(0)) << step.what << ", " << list->GetNote().toStdString();
            }
        }
    }
}

TEST(PlayTimes, SpansAndSumsEndAtStopsAndLoops) {
    CTestProgram program(List(Item("a") + Item("b")) + List(Item("c") + kStop + Item("d")) +
                         List(Item("e") + Item("f"), "Loop='-1'") + List(Item("g")));
    const auto span = [&](const char* from, const char* to) {
        const auto result = program.block.CalcSpan(program[from]->GetId(), program[to]->GetId());
        return result ? result->end : -1;
    };
    EXPECT_EQ(span("a", "c"), 3000);
    EXPECT_EQ(span("a", "d"), -1);
    EXPECT_EQ(span("f", "e"), 2000);
    EXPECT_EQ(span("e", "g"), -1);
    // Behind the start: out of reach unless a block around the target loops, however far up.
    EXPECT_EQ(span("c", "a"), -1);
    EXPECT_EQ(span("g", "e"), -1);
    CTestProgram nested(List(List(Item("x")) + List(Item("y")), "Loop='-1'") + List(Item("z")));
    EXPECT_EQ(nested.block.CalcSpan(nested["y"]->GetId(), nested["x"]->GetId()), (CBlockItem::Span{1000, 2000}));
    EXPECT_FALSE(nested.block.CalcSpan(nested["z"]->GetId(), nested["x"]->GetId()));
    EXPECT_EQ(program.block.SumDurationLocked(program["b"]->GetId()), 2000);
    EXPECT_EQ(program.block.SumDurationLocked(program["d"]->GetId()), -1);
}

TEST(BlockItem, APreparedTakeOverKeepsWhatAWholeWalkFindsAndHandsBackWhatItReplaced) {
    const QString clip = "<Clip Note='k' File='missing.mov' DurR='5000'/>";
    const QString children =
        List(Item("a") + clip + Item("b") + kStop + Item("c"), "Note='A'") + List(Item("d"), "Loop='2'");
    // What a hand-off may do to the clip on air of the program aside, before the take-over.
    const auto refresh = [](int64_t duration) {
        return [duration](CClipItem& clip) {
            clip.SetValidity(ClipMedia::kPlayable);
            ClipMedia media = clip.GetMedia();
            media.duration = duration;
            media.fileSize = 1234;
            clip.SetMedia(media);
        };
    };
    struct Case {
        const char* current; // null: nothing on air
        std::function<void(CClipItem&)> handOff;
    };
    const Case cases[] = {{"b", {}}, {"d", {}}, {nullptr, {}}, {"k", refresh(5000)}, {"k", refresh(3000)}};
    for (const auto& [current, handOff] : cases) {
        CTestProgram program(List(Item("old")));
        const CPlayItem* const old = program["old"];
        CTestProgram read(children);
        read["k"]->As<CClipItem>()->SetValidity(ClipMedia::kPlayable);
        CPlayItem* const onAir = current ? read[current] : nullptr;
        const ItemId currentId = onAir ? onAir->GetId() : 0;
        CBlockItem loaded;
        loaded.InsertChildren(0, read.block.TakeChildren());
        loaded.PrepareTakeOver(&program.lock, currentId);
        if (handOff) {
            handOff(*onAir->As<CClipItem>());
            loaded.KeepPreparedAcross(*onAir);
        }

        const std::vector<CTreeNode::Ptr> replaced = program.block.TakeLoaded(loaded);
        ASSERT_EQ(replaced.size(), 1u);
        EXPECT_EQ(replaced[0]->GetChild(0), old) << "freed on the window thread";
        EXPECT_EQ(loaded.GetChildCount(), 0);
        for (const CPlayItem* item = &program.block; item; item = item->GetNextItemInOrder()) {
            EXPECT_EQ(item->GetLock(), &program.lock);
            EXPECT_FALSE(item->HasChanges());
        }
        program.block.CalcPlayTimesLocked(50'000, 300, currentId);
        const std::vector<PlayTimes> kept = TimesOf(program.block);
        const int64_t keptToStop = program.block.SumDurationLocked(currentId);
        const int64_t keptLength = program.block.GetDuration();
        const int64_t keptListLength = program.block.GetItem(0)->GetDuration();
        program.block.OnChanged();
        program.block.GetItem(0)->OnChanged();
        program.block.CalcPlayTimesLocked(50'000, 300, currentId);
        EXPECT_EQ(kept, TimesOf(program.block)) << current;
        EXPECT_EQ(keptToStop, program.block.SumDurationLocked(currentId)) << current;
        EXPECT_EQ(keptLength, program.block.GetDurationFrom(0)) << current;
        EXPECT_EQ(keptListLength, program.block.GetItem(0)->As<CBlockItem>()->GetDurationFrom(0)) << current;
    }
}

TEST(BlockItem, EditsHandOnTheLockAndAskForARecue) {
    CTestProgram program(Item("a") + Item("b"));
    QString recued;
    CBlockItem::SetRecueHandler([&](CPlayItem& item) { recued += item.GetNote(); });
    ItemPtr item = CreateItemByKind(ItemKind::Wait);
    EXPECT_EQ(item->SetProperty("note", "c"), PropertyResult::Changed);
    EXPECT_EQ(item->SetProperty("NOTE", "c"), PropertyResult::Unchanged);

    EXPECT_TRUE(program.block.InsertItemAt(99, std::move(item)));
    EXPECT_TRUE(program.block.MoveItem(0, 3));
    EXPECT_TRUE(program.block.CopyItem(0, 1));
    CBlockItem::SetRecueHandler({});
    EXPECT_EQ(recued, "cab");
    EXPECT_EQ(program["c"]->GetLock(), &program.lock);
    EXPECT_EQ(program.block.GetItem(3), program["a"]);
    EXPECT_TRUE(program.block.HasChanges());
}
