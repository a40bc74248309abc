#include "playout/clocks/PopupClocks.h"

#include "playout/app/CommandMenu.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

struct CountdownDef {
    PopupClockId id;
    const char* section;
    const char* caption;
    bool elapsed;
};

// In the order in which they are registered.
constexpr CountdownDef kCountdowns[] = {
    {PopupClockId::ClipElapsed, "PopClipElp", "Clip elapsed", true},
    {PopupClockId::ClipRemain, "PopClipRem", "Clip remain", false},
    {PopupClockId::ListElapsed, "PopListElp", "List elapsed", true},
    {PopupClockId::ListRemain, "PopListRem", "List remain", false},
    {PopupClockId::ListTotal, "PopListTotal", "List total", false},
    {PopupClockId::ClipTotal, "PopClipTotal", "Clip total", false},
    {PopupClockId::ProgramTotal, "PopProgramTotal", "Program total", false},
    {PopupClockId::TimeToStart, "PopTimeToStartP", "Time left to Start", false},
    {PopupClockId::TimeToEnd, "PopTimeToEndP", "Time left to End", false},
    {PopupClockId::SelectionDuration, "PopSelDur", "Selection duration", true},
    {PopupClockId::TimeToStop, "PopTimeToStop", "Time to Stop", false},
};
static_assert(std::size(kCountdowns) == static_cast<size_t>(PopupClockId::Count));

struct MenuEntryDef {
    PopupClockId id;
    const char* text;
};

// The View menu's order and texts, which differ from the windows' own.
constexpr MenuEntryDef kMenuEntries[] = {
    {PopupClockId::ClipTotal, "Clip total"},
    {PopupClockId::ClipElapsed, "Clip elapsed"},
    {PopupClockId::ClipRemain, "Clip remain"},
    {PopupClockId::ListTotal, "List total"},
    {PopupClockId::ListElapsed, "List elapsed"},
    {PopupClockId::ListRemain, "List remain"},
    {PopupClockId::ProgramTotal, "Program Total"},
    {PopupClockId::TimeToStart, "Time left to Start"},
    {PopupClockId::TimeToEnd, "Time left to End"},
    {PopupClockId::SelectionDuration, "Selection duration"},
    {PopupClockId::TimeToStop, "Time to Stop"},
};

constexpr char kClockSection[] = "PopClock";

} // namespace

CPopupClocks::CPopupClocks(CPlayoutMainWnd& window) : m_window(window) {
    for (const CountdownDef& def : kCountdowns)
        m_countdowns[static_cast<size_t>(def.id)] = std::make_unique<CPopCountdownWnd>(def.caption, def.elapsed);
}

CPopupClocks::~CPopupClocks() = default;

void CPopupClocks::OnStarted() {
    CToolWndList& list = m_window.GetToolWindows();
    const auto closing = [&list](const CPopDigitsWnd& window) { list.OnToolWndClosing(&window); };
    m_clock.SetClosingObserver(closing);
    list.AddToolWnd(&m_window, &m_clock, kClockSection, false);
    for (const CountdownDef& def : kCountdowns) {
        CPopCountdownWnd& countdown = GetCountdown(def.id);
        countdown.SetClosingObserver(closing);
        list.AddToolWnd(&m_window, &countdown, def.section, false);
    }
}

void CPopupClocks::OnClockTimes(PopupClockId clock, std::optional<PlayProgress> times) {
    if (clock == PopupClockId::Count)
        return;
    CPopCountdownWnd& countdown = GetCountdown(clock);
    if (times)
        countdown.SetValue(times->position, times->length);
    else
        countdown.ClearValue();
}

void CPopupClocks::AddMenuEntries(CCommandMenu& menu) {
    const CToolWndList& list = m_window.GetToolWindows();
    menu.AddCheck("Clock", list.IsToolWndOpen(&m_clock), [this] { Toggle(m_clock); });
    for (const MenuEntryDef& entry : kMenuEntries) {
        CPopCountdownWnd& countdown = GetCountdown(entry.id);
        menu.AddCheck(entry.text, list.IsToolWndOpen(&countdown), [this, &countdown] { Toggle(countdown); });
    }
}

void CPopupClocks::Toggle(CWDlgClass& window) {
    m_window.GetToolWindows().Toggle(&window);
}
