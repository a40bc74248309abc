#include "playout/window/MainStatusBar.h"

#include "common/foundation/Format.h"
#include "common/foundation/TimeText.h"
#include "playout/app/Options.h"
#include "playout/app/Security.h"
#include "playout/engine/Engine.h"
#include "playout/engine/Logos.h"
#include "playout/model/LogoPresets.h"

void CMainStatusBar::Create(CWnd* parent, int id) {
    CPlayoutToolBar::Create(parent, id);
    AddCheckButton(kVersion, g_VersionTitle);
    AddCheckButton(kOutput, {}, kOutputImage);
    AddSeparator();
    AddCheckButton(kLink, "Link", kNoImage, ToolButtonFlag::Hidden);
    AddCheckButton(kNet, "NET", kNoImage, ToolButtonFlag::Hidden);
    AddCheckButton(kGpi, "GPI", kNoImage, ToolButtonFlag::Hidden);
    AddSeparator();
    AddCheckButton(kLogo, "Logo");
    AddCheckButton(kLogoPreset, {}, kLogoImage);
    AddSeparator();
    AddCheckButton(kNotSaved, {}, kNoImage, ToolButtonFlag::Hidden | ToolButtonFlag::Bold);
    SetHighlight(kNotSaved, true, Rgb(255, 0, 0), Rgb(255, 255, 255));
    AddCheckButton(kLock, {}, kUnlockedImage, ToolButtonFlag::AlignRight | ToolButtonFlag::Bold);
    AddButton(kDateTime, {}, kNoImage, ToolButtonFlag::AlignRight);

    CMStateStyles lockStyles = GetDefaultStyles();
    lockStyles.pressed = {.fill1 = Rgb(255, 0, 0), .text = Rgb(0, 0, 0)};
    SetButtonStyles(kLock, lockStyles);

    UpdateLogoButtons();
    UpdateLockButton();
    UpdateDateTime();
}

void CMainStatusBar::UpdateOutputField() {
    const QString name = g_OutputControl ? g_OutputControl->GetName() : QString();
    SetButtonText(kOutput, name + ' ' + GetVideoStandardName(g_VideoStandardId));
}

void CMainStatusBar::UpdateLinkField(std::span<const int> counts) {
    SetHighlight(kLink, ShowCounts(kLink, "Link", "LINK", counts), 0x008000, 0x004000);
}

void CMainStatusBar::UpdateNetField(std::span<const int> counts) {
    SetHighlight(kNet, ShowCounts(kNet, "NET", "NET", counts));
}

bool CMainStatusBar::ShowCounts(int id, const QString& name, const QString& busyName, std::span<const int> counts) {
    // A server that is not there counts as "-".
    QStringList numbers;
    for (const int count : counts)
        numbers.append(count < 0 ? QString("-") : QString::number(count));
    const bool busy = std::ranges::any_of(counts, [](int count) { return count > 0; });
    SetButtonText(id, busy ? Format("%s (%s)", busyName, numbers.join('.')) : name);
    ShowButton(id, std::ranges::any_of(counts, [](int count) { return count >= 0; }));
    return busy;
}

void CMainStatusBar::UpdateLogoButtons() {
    SetCheck(kLogo, g_LogoMaster.on);
    SetHighlight(kLogo, g_ShownLogoPreset > 0);
    const QString name = g_LogoPresets.GetName(g_LogoMaster.index);
    SetButtonText(kLogoPreset, name.isEmpty() ? Format("[Preset %d]", g_LogoMaster.index + 1) : name);
}

void CMainStatusBar::UpdateLockButton() {
    SetImage(kLock, g_OperatorLocked ? kLockedImage : kUnlockedImage);
    SetButtonText(kLock, g_OperatorLocked ? "LOCKED     " : "UNLOCKED");
    SetCheck(kLock, g_OperatorLocked);
}

void CMainStatusBar::UpdateDateTime() {
    SetButtonText(kDateTime, FormatDateTime(QDateTime::currentDateTime(), "%A, %d.%b.%Y, %H:%M:%S"));
}

void CMainStatusBar::UpdateSaveField(const QString& problems) {
    if (GetButtonText(kNotSaved) == problems)
        return;
    SetButtonText(kNotSaved, problems);
    ShowButton(kNotSaved, !problems.isEmpty());
}
