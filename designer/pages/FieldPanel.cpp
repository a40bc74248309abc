#include "designer/pages/FieldPanel.h"

#include "common/foundation/NumberText.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/PopupMenu.h"
#include "common/kit/StaticNaslov.h"

#include <QScopedValueRollback>

namespace {

constexpr int kTitleHeight = 14;

template <class Control>
Control* WithPanelFont(Control* control) {
    control->SetFont(CFont::Small());
    return control;
}

} // namespace

QString FormatFieldNumber(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(u'.', g_DecimalSeparator);
}

void CFieldPanel::AddTitle(const QString& text, int width, int id) {
    constexpr uint32_t kStyle = Style::VisibleChild | StaticStyle::Center | StaticStyle::VCenter;
    WithPanelFont(CreateHeadingStatic(text, kStyle, 0, 0, width, kTitleHeight, this, id));
}

CWnd* CFieldPanel::AddLabel(const QString& text, Place place, int id, uint32_t style) {
    style |= Style::VisibleChild | StaticStyle::VCenter | StaticStyle::NoPrefix;
    return WithPanelFont(CreateStaticControl(text, style, place.x, place.y, place.width, place.height, this, id));
}

void CFieldPanel::AddPathBox(int id, Place place) {
    AddLabel({}, place, id, StaticStyle::Sunken | StaticStyle::PathEllipsis);
}

CEdit* CFieldPanel::AddField(int id, Place place, std::function<void(double)> typed, uint32_t style) {
    CEdit* field = WithPanelFont(CreateEditControlStaticEdge({}, style | Style::TabChild | EditStyle::AutoHScroll,
                                                             place.x, place.y, place.width, place.height, this, id));
    field->SetMargins(1, 0);
    if (typed)
        BindCommand(id, CommandCode::EditChange, [=, this] { OnFieldChanged(id, typed); });
    return field;
}

void CFieldPanel::OnFieldChanged(int id, const std::function<void(double)>& typed) {
    if (m_writingField || !GetDlgItem(id)->HasFocus())
        return;
    const QScopedValueRollback typing(m_typedField, id);
    typed(GetDlgItemDouble(this, id));
}

CMkButton* CFieldPanel::AddButton(int id, const QString& text, Place place, Action clicked, uint32_t style) {
    if (clicked)
        BindCommand(id, std::move(clicked));
    return WithPanelFont(
        CreateMkButton(text, style | Style::VisibleChild, place.x, place.y, place.width, place.height, this, id));
}

CMkButton* CFieldPanel::AddToggle(int id, const QString& text, Place place, std::function<void(bool)> toggled,
                                  uint32_t style) {
    const auto clicked = [=, this] { toggled(IsDlgButtonChecked(id) == kChecked); };
    return AddButton(id, text, place, clicked, style | ButtonStyle::AutoCheckBox | ButtonStyle::PushLike);
}

void CFieldPanel::ShowText(int id, const QString& text) {
    if (id != m_typedField)
        RewriteField(id, text);
}

void CFieldPanel::RewriteField(int id, const QString& text) {
    const QScopedValueRollback writing(m_writingField, true);
    if (GetDlgItemText(id) != text)
        SetDlgItemText(id, text);
}

void CFieldPanel::ShowItems(std::initializer_list<int> ids, bool show) {
    for (const int id : ids)
        ShowDlgItem(this, id, show);
}

CPoint CFieldPanel::GetPointBelow(int id) const {
    const CRect control = GetDlgItem(id)->GetWindowRect();
    return {control.left, control.bottom};
}

std::optional<int> CFieldPanel::Choose(int id, const QStringList& texts, int current) const {
    CMPopupMenu menu;
    for (int index = 0; index < texts.size(); ++index)
        menu.Append(index == current ? MenuFlag::Checked | MenuFlag::Radio : 0, texts[index], index + 1);
    const int chosen = menu.TrackBelowItem(this, id);
    return chosen > 0 ? std::optional(chosen - 1) : std::nullopt;
}
