#include "designer/pages/ControlPages.h"

#include "graphics/objects/GfxTimer.h"

namespace {

constexpr int kRowHeight = 18;
constexpr int kMargin = 2;
constexpr uint32_t kMsPerSecond = 1000;

enum TimeField { kHours, kMinutes, kSeconds };

// By GfxTimerDirection.
const QStringList kDirectionNames{"+Inc", "-Dec"};

} // namespace

CControlPage::CControlPage(IObjectControl& server) : m_server(server) {
    SetBorderWidth(0);
}

CFieldPanel::Place CControlPage::GetLeftPlace(int y) const {
    return {kMargin, y, (GetClientRect().Width() - 2 * kMargin) / 2, kRowHeight};
}

CFieldPanel::Place CControlPage::GetRightPlace(int y) const {
    Place place = GetLeftPlace(y);
    place.x = GetClientRect().Width() - place.width - kMargin;
    return place;
}

bool CTimerControlPage::OnCreate() {
    AddTitle("Timer Control", GetClientRect().Width());
    AddButton(kStart, "Start", GetLeftPlace(18), [this] { CommandTimers(TimerCommandCode::Start); });
    AddButton(kPause, "Pause", GetRightPlace(18), [this] { CommandTimers(TimerCommandCode::Stop); });
    AddLabel("Direction", GetLeftPlace(40), kIdNone, StaticStyle::Center);
    AddButton(kDirection, kDirectionNames.front(), GetRightPlace(40), [this] { ChooseDirection(); });
    CreateTimeField();
    AddButton(kSet, "SET", GetRightPlace(62), [this] { SetTime(); });
    return true;
}

void CTimerControlPage::CreateTimeField() {
    const Place place = GetLeftPlace(62);
    m_time.AddField(2, 0, 99, 0, ":");
    m_time.AddField(2, 0, 59, 0, ":");
    m_time.AddField(2, 0, 59, 0);
    m_time.Create(Style::TabChild | EditStyle::Center, CRect::FromSize(place.x, place.y, place.width, place.height),
                  this, kTime, ExStyle::StaticEdge);
    m_time.SetMargins(0, 0);
}

void CTimerControlPage::ReadSelection() {
    const std::vector<CGfxTimer*> timers = GetSelection().GetObjects<CGfxTimer>();
    if (timers.empty())
        return ShowText(kDirection, {});

    const GfxTimerDirection direction = timers.back()->GetDirection();
    const bool shared = std::ranges::count(timers, direction, &CGfxTimer::GetDirection) == std::ssize(timers);
    ShowText(kDirection, shared ? kDirectionNames.value(int(direction)) : QString());

    const int seconds = int(timers.back()->GetStart() / kMsPerSecond);
    m_time.SetFieldValue(kHours, seconds / 3600);
    m_time.SetFieldValue(kMinutes, seconds / 60 % 60);
    m_time.SetFieldValue(kSeconds, seconds % 60);
    m_time.FormatFields();
}

void CTimerControlPage::CommandTimers(TimerCommandCode command, uint32_t data) {
    for (const CGfxTimer* timer : GetSelection().GetObjects<CGfxTimer>())
        m_server.ObjTmrCmd(timer->GetId(), command, data);
}

void CTimerControlPage::ChangeTimers(const std::function<void(CGfxTimer&)>& change, TimerCommandCode command,
                                     uint32_t data) {
    const std::vector<CGfxTimer*> timers = GetSelection().GetObjects<CGfxTimer>();
    if (timers.empty())
        return;
    for (CGfxTimer* timer : timers)
        change(*timer);
    CommandTimers(command, data);
    ReadSelection();
    FinishDirectChange();
}

void CTimerControlPage::ChooseDirection() {
    if (const std::optional<int> chosen = Choose(kDirection, kDirectionNames)) {
        ChangeTimers([&](CGfxTimer& timer) { timer.SetDirection(GfxTimerDirection(*chosen)); },
                     TimerCommandCode::SetDirection, uint32_t(*chosen));
    }
}

void CTimerControlPage::SetTime() {
    const int minutes = m_time.GetFieldValue(kHours) * 60 + m_time.GetFieldValue(kMinutes);
    const uint32_t start = uint32_t(minutes * 60 + m_time.GetFieldValue(kSeconds)) * kMsPerSecond;
    ChangeTimers([start](CGfxTimer& timer) { timer.SetStart(start); }, TimerCommandCode::SetTime, start);
}

bool CCrawlControlPage::OnCreate() {
    AddTitle("Crawl/Roll Control", GetClientRect().Width());
    AddButton(kPause, "Pause", GetLeftPlace(18), [this] { CommandFirst(&IObjectControl::ObjPause); });
    AddButton(kResume, "Resume", GetRightPlace(18), [this] { CommandFirst(&IObjectControl::ObjPlayEffect); });
    return true;
}

void CCrawlControlPage::CommandFirst(void (IObjectControl::*command)(uint64_t)) {
    CGfxObject* object = GetSelection().GetFirst();
    if (!object)
        return;
    if (object->GetId() == 0)
        object->SetId(GenerateRandomId());
    (m_server.*command)(object->GetId());
}
