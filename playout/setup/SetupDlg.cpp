#include "playout/setup/SetupDlg.h"

#include "common/kit/XTrimmer.h"

#include <QScopedValueRollback>

void CSetupDlg::AddSwitch(int id, const QString& text, Box box, bool checked, Action onClick) {
    AddButton(id, text, box, std::move(onClick), ButtonStyle::AutoCheckBox | ButtonStyle::PushLike);
    CheckDlgButton(id, checked);
}

void CSetupDlg::AddCheckBox(int id, const QString& text, Box box, bool checked, Action onClick) {
    AddButton(id, text, box, std::move(onClick), ButtonStyle::AutoCheckBox | ButtonStyle::Left | ButtonStyle::VCenter);
    CheckDlgButton(id, checked);
}

void CSetupDlg::AddLiveEdit(int id, const QString& text, Box box, uint32_t style, Action onTyped) {
    AddEdit(id, text, box, style);
    BindCommand(id, CommandCode::EditChange, [this, onTyped] {
        if (!m_showingText)
            onTyped();
    });
}

void CSetupDlg::AddSlider(int id, Box box, int least, int most, std::function<void(int)> onMoved) {
    auto slider = std::make_unique<CXTrimmer>();
    slider->m_backColor = m_backColor;
    const uint32_t direction = box.height > box.width ? TrimmerStyle::Vertical : 0;
    slider->CreateAt(Style::VisibleChild | direction, box.x, box.y, box.width, box.height, this, id);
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

void CSetupDlg::PickColor(int buttonId, ColorRef& color, std::optional<ColorRef> defaultColor) {
    ChooseColorUnder(buttonId, color, defaultColor != color ? defaultColor : std::nullopt);
    SetColorButton(buttonId, color);
}
