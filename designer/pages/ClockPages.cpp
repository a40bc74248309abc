#include "designer/pages/ClockPages.h"

#include "common/foundation/Format.h"
#include "common/kit/WndLayout.h"
#include "common/kit/richtext/HtmlScanner.h"
#include "designer/base/ActionMenu.h"
#include "designer/base/DesignerTheme.h"
#include "designer/base/FileChoice.h"
#include "graphics/objects/GfxTextClock.h"
#include "graphics/objects/GfxTimer.h"
#include "platform/system/Path.h"

namespace {

constexpr int kItemHeight = 13;
constexpr int kLargestOffsetHours = 12;
constexpr int kOffsetStepMinutes = 15;

struct TimerFormat {
    const char* text; // null for a separator
    uint32_t fields;
};

constexpr TimerFormat kTimerFormats[] = {
    {"HH:MM:SS.hs", 127}, {"MM:SS.hs", 124}, {"SS.hs", 112}, {"hs", 64}, {},
    {"HH:MM:SS", 31},     {"MM:SS", 28},     {"SS", 16},
};

void AddClockItems(CActionMenu& menu, const std::function<void(const ClockItem&)>& take) {
    menu.Add("<<Separator>>", [take] { take({{}, " "}); });
    for (const ClockItem& token : GetClockTokens())
        menu.Add(token.text, [take, &token] { take(token); });
}

QString DescribeFields(const CGfxTimer& timer) {
    QString text;
    if (timer.IsFieldShown(kTimerHours))
        text += "HH:";
    if (timer.IsFieldShown(kTimerMinutes))
        text += "MM:";
    if (timer.IsFieldShown(kTimerSeconds))
        text += "SS";
    if (timer.IsFieldShown(kTimerFraction))
        text += text.isEmpty() ? "hs" : ".hs";
    return text;
}

} // namespace

// Analog clock --------------------------------------------------------------------------------------------------------

bool CAnalogClockPage::OnCreate() {
    const QString letters = "SMH";
    AddTitle("Analog Clock", 158);
    for (int hand = 0; hand < CGfxClock::kHandCount; ++hand) {
        const int y = 16 + 18 * hand;
        AddToggle(kOn + hand, letters[hand], {2, y, 20, 16}, [=, this](bool on) {
            Change(EditorCmdCode::SetAnalogClock, AClockParams::kOn << hand, m_record.on[hand], on);
        });
        AddLabel("<<no image>>", {24, y, 116, 16}, kName + hand,
                 StaticStyle::Sunken | StaticStyle::Notify | StaticStyle::EndEllipsis);
        AddButton(kBrowse + hand, "...", {140, y, 16, 16}, [=, this] { ChoosePicture(hand); });
    }
    return m_toolTip.Create(this, false);
}

void CAnalogClockPage::OnDestroy() {
    m_toolTip.RemoveAllTools();
    m_toolTip.DestroyWindow();
}

bool CAnalogClockPage::PreTranslateMessage(const InputMessage& message) {
    m_toolTip.RelayEvent(message);
    return false;
}

void CAnalogClockPage::Collect() {
    for (const CGfxClock* clock : GetSelection().GetObjects<CGfxClock>()) {
        for (int hand = 0; hand < CGfxClock::kHandCount; ++hand) {
            const GfxClockHand& value = clock->GetHand(CGfxClock::Hand(hand));
            Merge(AClockParams::kFile << hand, m_record.files[hand], value.file);
            Merge(AClockParams::kOn << hand, m_record.on[hand], value.on);
        }
    }
}

void CAnalogClockPage::ShowRecord() {
    m_toolTip.RemoveAllTools();
    for (int hand = 0; hand < CGfxClock::kHandCount; ++hand) {
        const QString path = IsShared(AClockParams::kFile << hand) ? m_record.files[hand] : QString();
        CheckShared(kOn + hand, AClockParams::kOn << hand, m_record.on[hand]);
        ShowText(kName + hand, ExtractFileTitle(path));
        if (!path.isEmpty())
            m_toolTip.AddTool(GetDlgItem(kName + hand), EscapeMarkup(path));
    }
}

void CAnalogClockPage::ChoosePicture(int hand) {
    if (QString path; AskOpenFileName(path, GetImageFileFilters(), this, FolderSlot::Images))
        Change(EditorCmdCode::SetAnalogClock, AClockParams::kFile << hand, m_record.files[hand], path);
}

// Text clock ----------------------------------------------------------------------------------------------------------

bool CClockPage::OnCreate() {
    AddTitle("Clock", 100);
    m_list.SetBackgroundColor(g_PanelColors.back);
    m_list.Create(this, kList);
    m_list.SetFont(CFont::Small());
    AddLabel("Offset", {}, kOffsetLabel, StaticStyle::Center);
    AddButton(kOffset, {}, {}, [this] { ChooseOffset(); });
    return true;
}

void CClockPage::RecalcLayout() {
    CWndLayout layout(this);
    const int bottomRow = layout.GetHeight() - 18;
    layout.AddItem(kList, 0, 16, layout.GetWidth(), bottomRow - 16);
    layout.AddItem(kOffsetLabel, 0, bottomRow, 40, 18);
    layout.AddItem(kOffset, 40, bottomRow, layout.GetWidth() - 40, 18);
}

void CClockPage::ReadSelection() {
    if (const auto* clock = GetLastSelected<CGfxTextClock>()) {
        m_items = ParseClockFormat(clock->GetFormat());
        m_offset = clock->GetOffset();
        ShowOffset();
    }
    m_list.Refresh();
}

intptr_t CClockPage::OnNotify(NotifyHeader& record) {
    auto* event = record.As<CMListNotify>();
    if (!event)
        return 0;
    const bool onItem = event->row >= 0 && event->row < std::ssize(m_items);
    const bool onLiteral = onItem && m_items[event->row].IsLiteral();
    switch (event->code) {
    case CMListNotifyCode::GetRowHeight:
        event->result = kItemHeight;
        return 1;
    case CMListNotifyCode::GetRowCount:
        event->result = int(m_items.size());
        return 1;
    case CMListNotifyCode::DrawRow:
        DrawRow(*event);
        return 1;
    case CMListNotifyCode::RightButtonUp:
        ShowItemMenu(onItem ? event->row : -1, event->screenPoint);
        return 1;
    case CMListNotifyCode::BeginEdit:
        event->text = onLiteral ? m_items[event->row].text : QString();
        return onLiteral;
    case CMListNotifyCode::EndEdit:
        return onLiteral && EditLiteral(event->row, event->text);
    case CMListNotifyCode::BeginDrag:
        return onItem;
    case CMListNotifyCode::RowDropped:
        if (onItem)
            DropRow(*event);
        return onItem;
    default:
        return 0;
    }
}

void CClockPage::DrawRow(const CMListNotify& row) const {
    constexpr ColorRef kWhite = Rgb(255, 255, 255);
    const ClockItem& item = m_items.at(size_t(row.row));
    const ColorRef selected = Rgb(0, 0, row.hasFocus ? 128 : 144);
    const ColorRef normal = item.IsLiteral() ? kWhite : Rgb(255, 255, 160);
    row.dc->FillSolidRect(row.rect, row.selected ? selected : normal);
    row.dc->SetTextColor(row.selected ? kWhite : 0);
    row.dc->DrawText(item.text, row.rect.Deflated(2, 1, 0, 0), TextFormat::SingleLine | TextFormat::NoPrefix);
}

void CClockPage::ShowItemMenu(int row, CPoint screenPoint) {
    const auto insert = [=, this](const ClockItem& item) {
        m_items.insert(row < 0 ? m_items.end() : m_items.begin() + row, item);
        SendFormat();
    };
    const auto replace = [=, this](const ClockItem& item) {
        m_items[row] = item;
        SendFormat();
    };
    CActionMenu menu;
    menu.AddSubMenu("Insert", [&](CActionMenu& items) { AddClockItems(items, insert); });
    if (row >= 0) {
        const QString name = QString(m_items[row].text).replace("&", "&&");
        menu.AddSubMenu("Change " + name, [&](CActionMenu& items) { AddClockItems(items, replace); });
        menu.AddSeparator();
        menu.Add("Delete " + name, [=, this] {
            m_items.erase(m_items.begin() + row);
            SendFormat();
        });
    }
    menu.Track(screenPoint);
}

bool CClockPage::EditLiteral(int row, const QString& text) {
    if (std::exchange(m_items[row].text, text) == text)
        return false;
    SendFormat();
    return true;
}

void CClockPage::DropRow(const CMListNotify& drop) {
    m_items.insert(m_items.begin() + drop.targetRow, ClockItem(m_items[drop.row]));
    if (drop.move)
        m_items.erase(m_items.begin() + drop.row + (drop.targetRow <= drop.row));
    SendFormat();
}

void CClockPage::SendFormat() {
    m_list.Refresh();
    EditorCommand(EditorCmdCode::SetClockFormat, BuildClockFormat(m_items), false);
}

void CClockPage::ChooseOffset() {
    CActionMenu menu;
    for (int hours = -kLargestOffsetHours; hours <= kLargestOffsetHours; ++hours) {
        const QString title = hours == 0 ? "00 Hr" : Format(hours < 0 ? "-%02d Hr" : "+%02d Hr", std::abs(hours));
        menu.AddSubMenu(title, [&](CActionMenu& offsets) { AddOffsets(offsets, hours); });
    }
    menu.Track(GetPointBelow(kOffset));
}

void CClockPage::AddOffsets(CActionMenu& menu, int hours) {
    for (int minutes = hours == 0 ? kOffsetStepMinutes - 60 : 0; minutes < 60; minutes += kOffsetStepMinutes) {
        const int32_t offset = (hours * 60 + (hours < 0 ? -minutes : minutes)) * 60;
        const auto choose = [=, this] {
            m_offset = offset;
            ShowOffset();
            EditorCommand(EditorCmdCode::SetClockOffset, offset, false);
        };
        menu.Add(Format("%02d min", minutes), choose, offset == m_offset ? MenuFlag::Checked : 0);
    }
}

void CClockPage::ShowOffset() {
    const int minutes = std::abs(m_offset / 60);
    const QString text = Format(m_offset < 0 ? "-%d:%02d" : "+%d:%02d", minutes / 60, minutes % 60);
    ShowText(kOffset, m_offset == 0 ? "No offset" : text);
}

// Timer ---------------------------------------------------------------------------------------------------------------

bool CTimerPage::OnCreate() {
    AddTitle("Timer", 100);
    AddButton(
        kFormat, {}, {2, 16, 96, 18}, [this] { ChooseFormat(); }, ButtonStyle::Left);
    return true;
}

void CTimerPage::ReadSelection() {
    const auto* timer = GetLastSelected<CGfxTimer>();
    ShowText(kFormat, timer ? DescribeFields(*timer) : QString());
}

void CTimerPage::ChooseFormat() {
    CActionMenu menu;
    for (const TimerFormat& format : kTimerFormats) {
        if (format.text)
            menu.Add(format.text, [&] { SetShownFields(format.fields); });
        else
            menu.AddSeparator();
    }
    menu.Track(GetPointBelow(kFormat));
}

void CTimerPage::SetShownFields(uint32_t fields) {
    auto* timer = GetLastSelected<CGfxTimer>();
    if (!timer)
        return;
    AddUndoStepToCurrentPage(int(EditorCmdCode::Nothing), "Set Timer format");
    for (int field = 0; field < kTimerFieldCount; ++field)
        timer->ShowField(GfxTimerField(field), fields >> field & 1);
    FinishDirectChange();
}
