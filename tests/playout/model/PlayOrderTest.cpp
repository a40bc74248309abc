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

// What the window asks of a program on air, and a whole walk must give the same.
struct KeptFigures {
    std::vector<PlayTimes> times;
    int64_t toStop = 0;
    std::vector<int64_t> lengths;
    int index = -1;
    int64_t offset = 0;
    bool found = false;

    bool operator==(const KeptFigures&) const = default;
};

KeptFigures FiguresOf(CBlockItem& program, const CPlayItem* onAir) {
    const ItemId current = onAir ? onAir->GetId() : 0;
    KeptFigures figures{TimesOf(program), program.SumDurationLocked(current)};
    bool found = true;
    for (CPlayItem* item = &program; item; item = item->GetNextItemInOrder()) {
        found = found && FindItemById(&program, item->GetId()) == item;
        if (const auto* block = item->As<CBlockItem>())
            figures.lengths.push_back(block->GetDuration());
    }
    // An id that no item of the program has, such as one of a program replaced.
    figures.found = found && !FindItemById(&program, CreateItemByKind(ItemKind::Wait)->GetId());
    if (const CBlockItem* playlist = onAir ? onAir->GetParentBlock() : nullptr) {
        figures.index = playlist->FindIndexById(current);
        figures.offset = playlist->GetOffsetOf(figures.index);
    }
    return figures;
}

TEST(PlayTimes, AnEditOfOneItemOrACutKeepsWhatAWholeWalkGivesWithoutAWalk) {
    const QString clip = "<Clip Note='k' File='missing.mov' DurR='5000' TrimI='1000' TrimO='4000'/>";
    struct Program {
        QString children;
        bool walks; // a scheduled playlist or a looping block above an edited item: the edit is walked
    };
    const Program programs[] = {
        {List(Item("a") + Item("b") + clip + Item("c"), "Note='A'") + List(Item("d") + Item("e"), "NoCont='1'") +
             List(Item("f") + kStop + Item("g")) + List(List(Item("h") + Item("i")) + Item("j")) +
             List(Item("l", "Loop='2'") + Item("m")),
         false},
        {List(Item("a") + clip + Item("b", "Loop='-1'") + Item("c")) + List(Item("d") + Item("e")) +
             List(Item("f") + Item("g")) + List(List(Item("h") + kStop + Item("i")) + Item("j")) +
             List(Item("l") + Item("m")),
         false},
        {List(Item("a") + clip + Item("b") + Item("c")) + List(Item("d") + Item("e"), "Loop='2'") +
             List(Item("f") + Item("g"), "SHType='1' SHTime='360000'") + List(List(Item("h") + Item("i")) + Item("j")) +
             List(Item("l") + Item("m")),
         true},
    };
    // Each edit once, one after the other, so that the edits kept over one walk add up.
    const auto dur = [](int64_t duration) {
        return [duration](CPlayItem& item) { item.SetPropertyInt("Dur", duration); };
    };
    const auto trimIn = [](int64_t trim) { return [trim](CPlayItem& item) { item.SetPropertyInt("TrimIn", trim); }; };
    const auto media = [](int64_t duration) {
        return [duration](CPlayItem& item) {
            ClipMedia changed = item.As<CClipItem>()->GetMedia();
            changed.duration = duration;
            item.As<CClipItem>()->SetMedia(changed);
        };
    };
    // "cut": the item behind the one on air in its playlist goes on air, where there is one.
    const std::pair<const char*, std::function<void(CPlayItem&)>> edits[] = {
        {"k", trimIn(2000)}, {"c", dur(2500)}, {"cut", {}},      {"a", dur(700)},  {"k", media(3500)},
        {"d", dur(1500)},    {"cut", {}},      {"e", dur(3000)}, {"g", dur(1200)}, {"h", dur(400)},
        {"j", dur(900)},     {"m", dur(100)},  {"cut", {}},      {"k", trimIn(0)}, {"b", dur(2000)},
        {"i", dur(0)},       {"cut", {}},      {"l", dur(1300)}, {"f", dur(1000)}, {"cut", {}},
    };
    for (const auto& [children, walks] : programs) {
        for (const char* first : {"a", "k", "c", "e", "h", "m", static_cast<const char*>(nullptr)}) {
            CTestProgram program(children);
            program["k"]->As<CClipItem>()->SetValidity(ClipMedia::kPlayable);
            const CPlayItem* onAir = first ? program[first] : nullptr;
            int64_t base = 100'000;
            program.block.CalcPlayTimesLocked(base, 300, onAir ? onAir->GetId() : 0);
            for (const auto& [note, edit] : edits) {
                const std::string what = children.toStdString() + ", first on air " + (first ? first : "none") +
                                         ", then " + note;
                const uint64_t walksBefore = CBlockItem::GetWalkCount();
                // An item that never ends stops the times behind it, whatever its length; a cut counts from the
                // next item without a walk where play goes on to it by itself.
                bool kept = !walks;
                if (edit) {
                    edit(*program[note]);
                    kept = kept && program[note]->GetLoop() >= 0;
                } else if (const CBlockItem* playlist = onAir ? onAir->GetParentBlock() : nullptr) {
                    const CPlayItem* const next = playlist->GetItem(playlist->IndexOfChild(onAir) + 1);
                    if (!next)
                        continue;
                    // From a stop on, the time to the next stop is another sum.
                    kept = kept && playlist->GetContinue() && onAir->GetLoop() >= 0 &&
                           onAir->GetKind() != ItemKind::Stop;
                    onAir = next;
                }
                const ItemId currentId = onAir ? onAir->GetId() : 0;
                base += 40;
                program.block.CalcPlayTimesLocked(base, 300 + base % 1000, currentId);
                const KeptFigures keptFigures = FiguresOf(program.block, onAir);
                if (kept) {
                    EXPECT_EQ(CBlockItem::GetWalkCount(), walksBefore) << what;
                }
                // Each block's version changes, so that nothing kept holds; the walk is whole.
                for (CPlayItem* item = &program.block; item; item = item->GetNextItemInOrder()) {
                    if (item->GetKind() == ItemKind::Block)
                        item->OnChanged();
                }
                const uint64_t walksKept = CBlockItem::GetWalkCount();
                program.block.CalcPlayTimesLocked(base, 300 + base % 1000, currentId);
                ASSERT_EQ(CBlockItem::GetWalkCount(), walksKept + 1) << what;
                EXPECT_TRUE(keptFigures == FiguresOf(program.block, onAir)) << what;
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
    // Then the times from the item on air, or, cut at once, from the one behind it in its playlist, which counts from
    // what the walk aside found on air, the block read aside included, now the program's own.
    for (const auto& [current, handOff] : cases) {
      for (const bool cut : {false, true}) {
        CTestProgram program(List(Item("old")));
        const CPlayItem* const old = program["old"];
        CTestProgram read(children);
        read["k"]->As<CClipItem>()->SetValidity(ClipMedia::kPlayable);
        CPlayItem* const onAir = current ? read[current] : nullptr;
        const ItemId currentId = onAir ? onAir->GetId() : 0;
        // Freed once taken over, as the reader's is.
        auto loaded = std::make_unique<CBlockItem>();
        loaded->InsertChildren(0, read.block.TakeChildren());
        loaded->PrepareTakeOver(&program.lock, currentId);
        if (handOff) {
            handOff(*onAir->As<CClipItem>());
            loaded->KeepPreparedAcross(*onAir);
        }

        const std::vector<CTreeNode::Ptr> replaced = program.block.TakeLoaded(*loaded);
        ASSERT_EQ(replaced.size(), 1u);
        EXPECT_EQ(replaced[0]->GetChild(0), old) << "freed on the window thread";
        EXPECT_EQ(loaded->GetChildCount(), 0);
        loaded.reset();
        for (const CPlayItem* item = &program.block; item; item = item->GetNextItemInOrder()) {
            EXPECT_EQ(item->GetLock(), &program.lock);
            EXPECT_FALSE(item->HasChanges());
        }
        const CBlockItem* const list = onAir ? onAir->GetParentBlock() : nullptr;
        const CPlayItem* next = list ? list->GetItem(list->IndexOfChild(onAir) + 1) : nullptr;
        next = next ? next : program.block.GetItem(0)->GetItem(0);
        const ItemId shown = cut ? next->GetId() : currentId;
        program.block.CalcPlayTimesLocked(50'000, 300, shown);
        const std::vector<PlayTimes> kept = TimesOf(program.block);
        const int64_t keptToStop = program.block.SumDurationLocked(shown);
        const int64_t keptLength = program.block.GetDuration();
        const int64_t keptListLength = program.block.GetItem(0)->GetDuration();
        program.block.OnChanged();
        program.block.GetItem(0)->OnChanged();
        program.block.CalcPlayTimesLocked(50'000, 300, shown);
        EXPECT_EQ(kept, TimesOf(program.block)) << current << cut;
        EXPECT_EQ(keptToStop, program.block.SumDurationLocked(shown)) << current << cut;
        EXPECT_EQ(keptLength, program.block.GetDurationFrom(0)) << current << cut;
        EXPECT_EQ(keptListLength, program.block.GetItem(0)->As<CBlockItem>()->GetDurationFrom(0)) << current << cut;
      }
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
