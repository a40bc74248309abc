#include "designer/play/EffectPlayPanel.h"

#include "common/dialogs/PlaneMenu.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/PopupMenu.h"
#include "common/kit/StaticNaslov.h"
#include "designer/base/FileChoice.h"
#include "designer/play/Transitions.h"
#include "designer/window/DesignerMainWnd.h"
#include "graphics/compositor/CgLayerNames.h"

#include <QScopedValueRollback>

namespace {

constexpr uint32_t kLabel = Style::Child | StaticStyle::VCenter;

} // namespace

bool CEffectPlayPanel::OnCreate() {
    CreateHeadingStatic("PLAY", kLabel | StaticStyle::Center, 0, 0, 126, 14, this);
    CreateStaticControl("Target plane", kLabel | StaticStyle::Center, 0, 16, 63, 16, this);
    CreateMkButton({}, Style::Child, 63, 16, 63, 16, this, kPlane);
    BindCommand(kPlane, [this] { ChoosePlane(); });
    CreateTransportButtons();
    CreateEffectControls();
    CreateSoundRow(176, kPlaySound, kChoosePlaySound, g_LayoutFx.soundIn);
    CreateSoundRow(192, kStopSound, kChooseStopSound, g_LayoutFx.soundOut);
    Refresh();
    ShowChildWindows(this, CFont::Small());
    return true;
}

void CEffectPlayPanel::CreateTransportButtons() {
    struct Button {
        ControlId id;
        const char* text;
        CRect rect;
        ColorRef from;
        ColorRef to;
        void (CDesignerMainWnd::*run)();
    };
    static constexpr Button kButtons[] = {
        {kStop, "STOP", {0, 34, 63, 66}, 0x000040, 0x404080, &CDesignerMainWnd::StopCurrentPlane},
        {kStopAll, "Stop ALL", {63, 34, 126, 66}, 0x000040, 0x404080, &CDesignerMainWnd::StopAllPlanes},
        {kPlay, "PLAY", {0, 210, 126, 242}, 0x004000, 0x206020, &CDesignerMainWnd::PlayCurrentPage},
    };
    for (const Button& entry : kButtons) {
        CMkButton* button = CreateMkButtonUnsized(entry.text, Style::Child, this, entry.id);
        button->MoveWindow(entry.rect);
        button->SetBkGradient(entry.from, entry.to, GradientMode::Vertical | GradientMode::Mirrored);
        SetMkButtonPressedColor(button, 0xFFFFFF);
        BindCommand(entry.id, [&entry] { (GetDesignerMainWnd()->*entry.run)(); });
    }
}

void CEffectPlayPanel::CreateEffectControls() {
    constexpr uint32_t kRightLabel = kLabel | StaticStyle::Right;
    constexpr uint32_t kNumber = Style::Child | EditStyle::Number;
    CreateStaticControl("Effect", kRightLabel, 0, 68, 26, 16, this);
    CreateMkButton({}, Style::Child, 28, 68, 96, 16, this, kEffect);
    m_direction.Create(Style::Child, 38, 90, 44, 44, this, kDirection);
    CreateStaticControl("Direction", kRightLabel, 0, 90, 40, 16, this);
    CreateStaticControl("Duration", kRightLabel, 0, 140, 40, 14, this);
    CreateEditControlStaticEdge({}, kNumber | EditStyle::Right, 46, 140, 32, 14, this, kDuration)->SetMargins(0, 0);
    CreateStaticControl("ms", kLabel, 80, 140, 16, 14, this);
    CreateStaticControl("Size", kRightLabel, 0, 156, 40, 14, this);
    // None of the transitions has a size.
    CreateEditControlStaticEdge({}, kNumber | Style::Disabled, 46, 156, 32, 14, this, kSize);

    BindCommand(kEffect, [this] { ChooseType(); });
    BindCommand(kDirection,
                [this] { EditFirstStep([this](CGRFXEffect& step) { step.angle = float(m_direction.GetAngle()); }); });
    BindCommand(kDuration, CommandCode::EditChange, [this] {
        if (!m_refreshing)
            EditFirstStep([this](CGRFXEffect& step) { step.duration = std::max(GetDlgItemInt(kDuration), 0); });
    });
}

void CEffectPlayPanel::CreateSoundRow(int y, ControlId label, ControlId button, QString& path) {
    CreateStaticControl({}, kLabel | Style::Border | StaticStyle::PathEllipsis | StaticStyle::NoPrefix, 2, y, 108, 14,
                        this, label);
    CreateMkButton("...", Style::Child, 110, y, 16, 14, this, button);
    BindCommand(button, [this, &path] {
        QString chosen = path;
        if (!AskOpenFileName(chosen, {{"WAV Files (*.wav)", "*.wav"}}, GetTopLevel(), FolderSlot::Sounds))
            return;
        path = chosen;
        ReportChange();
        Refresh();
    });
}

void CEffectPlayPanel::Refresh() {
    const QScopedValueRollback refreshing(m_refreshing, true);
    const CGRFXEffect step = GetFirstStep(g_LayoutFx.transitions);
    SetDlgItemText(kPlane, FormatCgLayerLabel(g_LayoutFx.layer));
    SetDlgItemText(kEffect, FormatEffectList(g_LayoutFx.transitions));
    m_direction.SetAngle(step.angle);
    SetDlgItemInt(kDuration, step.duration);
    SetDlgItemText(kPlaySound, g_LayoutFx.soundIn);
    SetDlgItemText(kStopSound, g_LayoutFx.soundOut);
    EnableDlgItem(this, kDuration, HasDuration(step));
    EnableDlgItem(this, kDirection, step.type == GfxTransitionType::Push);
}

void CEffectPlayPanel::ChoosePlane() {
    const CRect button = GetDlgItem(kPlane)->GetWindowRect();
    if (!ChoosePlaneMenu(g_LayoutFx.layer, {button.left, button.bottom}, false))
        return;
    Refresh();
    ReportChange();
}

void CEffectPlayPanel::ChooseType() {
    using enum GfxTransitionType;
    CMPopupMenu menu;
    for (const GfxTransitionType type : {Snap, Fade, Push})
        menu.AddCheckItem(GfxTransitionTypeName(type), int(type), type == GetFirstStep(g_LayoutFx.transitions).type);
    const auto type = GfxTransitionType(menu.TrackBelowItem(this, kEffect));
    if (type == None)
        return;
    EditFirstStep([type](CGRFXEffect& step) { step = {type, type == Snap ? 0 : step.duration, step.angle}; });
    Refresh();
}

void CEffectPlayPanel::EditFirstStep(const std::function<void(CGRFXEffect&)>& edit) {
    CGRFXEffect step = GetFirstStep(g_LayoutFx.transitions);
    edit(step);
    SetFirstStep(g_LayoutFx.transitions, step);
    SetDlgItemText(kEffect, FormatEffectList(g_LayoutFx.transitions));
    ReportChange();
}

void CEffectPlayPanel::ReportChange() {
    NotifyHeader record;
    SendNotify(record, 0);
}
