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
                         List(Item("g") + Item("h"), "SHType='1' SHTime='360056'"));
    program.block.CalcPlayTimesLocked(100'000, 400, program["b"]->GetId());

    const std::pair<const char*, int64_t> starts[] = {{"a", -1},      {"A", 99'600},  {"b", 99'600}, {"c", 100'600},
                                                      {"d", 103'600}, {"e", 105'600}, {"f", -1},     {"h", 3'601'000}};
    for (const auto& [note, start] : starts)
        EXPECT_EQ(program[note]->GetPlayTimes().start, start) << note;
    EXPECT_EQ(program["A"]->GetPlayTimes().length, 4000);
    EXPECT_EQ(program["B"]->GetPlayTimes().length, 2000);
    EXPECT_FALSE(program["b"]->GetPlayTimes().afterCurrent);
    EXPECT_TRUE(program["f"]->GetPlayTimes().afterCurrent);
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
    EXPECT_EQ(program.block.SumDurationLocked(program["b"]->GetId()), 2000);
    EXPECT_EQ(program.block.SumDurationLocked(program["d"]->GetId()), -1);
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
