#include "playout/edit/KeyMap.h"

#include "common/kit/MkEdit.h"
#include "playout/app/Security.h"
#include "playout/engine/Engine.h"
#include "playout/engine/HandOff.h"
#include "playout/model/Programs.h"
#include "playout/window/TestToolKeys.h"
#include "tests/playout/PlayoutTest.h"

namespace {

using namespace Modifier;

// A new wait event has no duration: the first OK puts in the least one.
void Confirm(CWDlgClass& dialog) {
    dialog.SendCommand(kIdOk);
    if (!dialog.IsEnding())
        dialog.SendCommand(kIdOk);
}

class KeyMapTest : public PlayoutTest {
protected:
    KeyMapTest() {
        Start().GetViewExtensions().Find<CKeyMap>()->m_clock = [this] { return m_now; };
        m_playlist = &AddPlaylist(ClipXml() + ClipXml());
        m_window->SelectItemById(m_playlist->GetItem(1)->GetId(), true);
    }

    // What the key adds to the user log, once the clip it asked for is open.
    QString LogOf(int key, uint32_t modifiers) const {
        const qsizetype before = GetUserLog().size();
        PressKey(key, modifiers);
        EXPECT_TRUE(WaitUntil([] { return !AreHandOffsUnderWay(); }));
        return GetUserLog().mid(before);
    }

    int64_t m_now = 0;
    CBlockItem* m_playlist = nullptr;
};

} // namespace

TEST_F(KeyMapTest, TransportKeysActOnlyWithTheirModifiersAndUnlocked) {
    const std::tuple<int, uint32_t, const char*> keys[] = {
        {Key::Space, None, "PLAY.Sct"}, {Key::Space, None, "PLAY.Sct Pause"}, {Key::Space, None, "PLAY.Sct Unpause"},
        {Key::Space, Ctrl, "NEXT.Sct"}, {Key::Space, Alt, "JUMP.Sct"},        {'N', Alt, "NEXT.Sct"},
        {'J', Alt, "JUMP.Sct"},         {Key::Space, Ctrl | Alt, "CUE.Sct"},  {'Q', Alt, "STOPCUE.Sct"},
    };
    for (const auto& [key, modifiers, logged] : keys) {
        g_OperatorLocked = true;
        EXPECT_EQ(LogOf(key, modifiers), "");
        g_OperatorLocked = false;
        EXPECT_EQ(LogOf(key, modifiers | Shift), "");
        EXPECT_TRUE(LogOf(key, modifiers).contains(QString("[MAIN] ") + logged)) << logged;
    }
}

TEST_F(KeyMapTest, OnlyASecondEscapeWithin200MsStops) {
    PressKey(Key::Space);
    ASSERT_TRUE(WaitUntil([] { return !IsPlayerIdle(); }));
    PressKey(Key::Escape);
    InjectKey(InputKind::KeyDown, Key::Escape, None, {}, true);
    m_now += 201;
    PressKey(Key::Escape);
    EXPECT_FALSE(IsPlayerIdle());
    m_now += 200;
    PressKey(Key::Escape);
    EXPECT_TRUE(IsPlayerIdle());
}

TEST_F(KeyMapTest, EachKindOfItemIsInsertedAtTheSelectionOrAppended) {
    const std::pair<int, ItemKind> keys[] = {{'S', ItemKind::Stop},
                                             {'W', ItemKind::Wait},
                                             {'G', ItemKind::GpiOut},
                                             {'V', ItemKind::Live},
                                             {'N', ItemKind::Note}};
    for (const auto& [key, kind] : keys) {
        for (const bool append : {false, true}) {
            const uint32_t modifiers = append ? Shift | Ctrl : Ctrl | Alt;
            const int count = m_playlist->GetChildCount();
            m_window->GetClipList().SelectOnly(0);
            g_OperatorLocked = true;
            PressKey(key, modifiers);
            g_OperatorLocked = false;
            if (kind != ItemKind::Stop)
                OnNextDialog(Confirm);
            PressKey(key, modifiers);
            ASSERT_EQ(m_playlist->GetChildCount(), count + 1) << char(key);
            EXPECT_EQ(m_playlist->GetItem(append ? count : 0)->GetKind(), kind);
        }
    }
    m_window->GetClipList().SelectOnly(0);
    for (const uint32_t modifiers : {Alt, Ctrl}) {
        AnswerNextDialog(kIdCancel);
        EXPECT_TRUE(LogOf(Key::Return, modifiers).contains("EDIT_Item.Sct Note"));
    }
}

TEST_F(KeyMapTest, LoopAndInsertGoToTheFocusedList) {
    const auto askForFiles = [] {
        QString title;
        OnNextDialog([&title](CWDlgClass& dialog) {
            title = dialog.GetWindowText();
            dialog.EndDialog(kIdCancel);
        });
        PressKey(Key::Insert);
        return title;
    };
    m_playlist->GetItem(0)->SetLoop(3);
    PressKey('A', Ctrl);
    PressKey('L', Alt);
    EXPECT_EQ(m_playlist->GetItem(0)->GetLoop(), 0);
    EXPECT_EQ(m_playlist->GetItem(1)->GetLoop(), CPlayItem::kEndlessLoop);
    EXPECT_NE(askForFiles(), "");

    PressKey(Key::Left);
    PressKey('L', Alt);
    EXPECT_EQ(m_playlist->GetLoop(), CPlayItem::kEndlessLoop);
    EXPECT_NE(askForFiles(), "");
    PressKey(Key::Right);
    EXPECT_TRUE(m_window->GetClipList().HasFocus());
}

TEST_F(KeyMapTest, AListKeepsItsClipboardKeysAndAnEditItsTyping) {
    PressKey('C', Ctrl);
    PressKey('V', Ctrl);
    EXPECT_EQ(m_playlist->GetChildCount(), 3);

    CTestDialog page;
    page.m_style = Style::VisibleChild;
    page.Create(&m_window->GetStatusPages());
    CMkEdit* const edit = CreateMkEdit({}, Style::TabChild, 0, 0, 100, 20, &page, 1);
    edit->SetFocus();
    TypeText("news vlog");
    PressKey(Key::Left);
    TypeText("n");
    EXPECT_EQ(edit->GetWindowText(), "news vlong");
    EXPECT_TRUE(IsPlayerIdle());
    // The transport stays within reach.
    PressKey('J', Alt);
    EXPECT_TRUE(WaitUntil([] { return !IsPlayerIdle(); }));
}

TEST_F(KeyMapTest, TheTestToolsWordCountsOnlyExactlyAndUnderTheLock) {
    CTestToolKeys keys;
    QString word = "CastoRa7";
    const auto countWords = [&keys, &word](const QString& text) {
        return std::ranges::count_if(text, [&keys, &word](QChar letter) {
            return keys.Follow({.kind = InputKind::KeyDown,
                                .key = letter.toUpper().unicode(),
                                .modifiers = letter.isUpper() ? Shift : None},
                               word);
        });
    };
    EXPECT_EQ(countWords("CastoRa7"), 0);
    g_OperatorLocked = true;
    EXPECT_EQ(countWords("Castora7 castoRa7 CastoRax7"), 0);
    EXPECT_EQ(countWords("CastoRa7 Casto Ra7"), 2);
    // A shorter word set part of the way through the old one starts afresh; an empty one is never typed.
    EXPECT_EQ(countWords("Cast"), 0);
    word = "Q9";
    EXPECT_EQ(countWords("Q9CastoRa7q9Q9"), 2);
    word.clear();
    EXPECT_EQ(countWords("Q9CastoRa7"), 0);
}
