#include "playout/setup/SetupDlg.h"

#include "common/kit/MkEdit.h"
#include "common/kit/PopupMenuCLR.h"
#include "common/kit/XTrimmer.h"
#include "platform/window/Application.h"

#include <QScopedValueRollback>

bool CSetupDlg::OnCreate() {
    SetWindowText(m_title);
    return CWDlgClass::OnCreate();
}

void CSetupDlg::AddLabel(const QString& text, Place place, uint32_t alignment, int id) {
    CreateStaticControl(text, Style::VisibleChild | StaticStyle::VCenter | StaticStyle::NoPrefix | alignment, place.x,
                        place.y, place.width, place.height, this, id);
}

void CSetupDlg::AddAnyButton(const QString& text, uint32_t style, Place place, int id, Action onClick) {
    CreateMkButton(text, Style::TabChild | style, place.x, place.y, place.width, place.height, this, id);
    if (onClick)
        BindCommand(id, std::move(onClick));
}

void CSetupDlg::AddButton(const QString& text, Place place, int id, Action onClick) {
    AddAnyButton(text, ButtonStyle::Push, place, id, std::move(onClick));
}

void CSetupDlg::AddToggle(const QString& text, Place place, int id, bool checked, Action onClick) {
    AddAnyButton(text, ButtonStyle::AutoCheckBox | ButtonStyle::PushLike, place, id, std::move(onClick));
    CheckDlgButton(id, checked);
}

void CSetupDlg::AddLamp(const QString& text, Place place, int id, Action onClick) {
    AddAnyButton(text, ButtonStyle::CheckBox | ButtonStyle::PushLike, place, id, std::move(onClick));
}

void CSetupDlg::AddCheckBox(const QString& text, Place place, int id, bool checked, Action onClick) {
    AddAnyButton(text, ButtonStyle::AutoCheckBox | ButtonStyle::Left | ButtonStyle::VCenter, place, id,
                 std::move(onClick));
    CheckDlgButton(id, checked);
}

void CSetupDlg::AddEdit(const QString& text, Place place, int id, uint32_t editStyle, Action onTyped) {
    CreateMkEdit(text, Style::TabChild | Style::Border | editStyle, place.x, place.y, place.width, place.height, this,
                 id);
    if (!onTyped)
        return;
    BindCommand(id, CommandCode::EditChange, [this, onTyped] {
        if (!m_showingText)
            onTyped();
    });
}

void CSetupDlg::AddSlider(Place place, int id, int least, int most, std::function<void(int)> onMoved) {
    auto slider = std::make_unique<CXTrimmer>();
    slider->m_backColor = m_backColor;
    const uint32_t direction = place.height > place.width ? TrimmerStyle::Vertical : 0;
    slider->CreateAt(Style::VisibleChild | direction, place.x, place.y, place.width, place.height, this, id);
    slider->SetRange(least, most);
    slider->SetTrackDelay(0);
    GiveToWindow(std::move(slider));
    m_sliderActions[id] = std::move(onMoved);
}

intptr_t CSetupDlg::OnNotify(NotifyHeader& record) {
    const auto action = m_sliderActions.find(record.id);
    if (action != m_sliderActions.end() && record.code == TrimmerNotify::kPositionMoved)
        action->second(GetSliderPosition(record.id));
    return 0;
}

void CSetupDlg::SetSliderPosition(int id, int position) {
    GetDlgItem<CXTrimmer>(id)->SetPosition(position);
}

int CSetupDlg::GetSliderPosition(int id) const {
    return int(GetDlgItem<CXTrimmer>(id)->GetPosition());
}

void CSetupDlg::ShowText(int id, const QString& text) {
    const QScopedValueRollback showing(m_showingText, true);
    SetDlgItemText(id, text);
}

void CSetupDlg::RefuseEntry(int id) {
    MessageBeep();
    GotoDlgCtrl(GetDlgItem(id));
}

void CSetupDlg::PickColor(int buttonId, ColorRef& color, std::optional<ColorRef> defaultColor) {
    CPopupMenuCLR menu;
    menu.AddCustomItem(color);
    menu.AddSeparator();
    menu.AddStandardColors();
    if (defaultColor && *defaultColor != color) {
        menu.AddSeparator();
        menu.AddDefaultItem(*defaultColor);
    }
    const CRect button = GetDlgItem(buttonId)->GetWindowRect();
    menu.GetSelectedColor(menu.Track(button.left, button.bottom), color);
    SetColorButton(buttonId, color);
}

void CSetupDlg::SetColorButton(int id, ColorRef color) {
    SetMkButtonBkColor(GetDlgItem(id), color);
    SetMkButtonPressedColor(GetDlgItem(id), color);
}
