#include "playout/setup/PlaySetupDlg.h"

#include "common/foundation/Format.h"
#include "playout/setup/ValueMenu.h"

namespace {

constexpr NamedValue kActions[] = {{"End of buffer", 0}, {"Immediate", 1}};

} // namespace

void CPlaySetupDlg::CreateControls() {
    AddLabel("Next/Jump action", {4, 4, 100});
    AddButton(kAction, {}, {110, 4, 100}, [this] {
        ChooseNamedValue(kActions, this, kAction, m_immediate);
        ShowChoices();
    });
    AddLabel("Play cache frames", {4, 28, 100});
    AddButton(kCacheFrames, {}, {110, 28, 100}, [this] { ChooseCacheFrames(); });
    ShowChoices();
}

void CPlaySetupDlg::ChooseCacheFrames() {
    CValueMenu menu(m_cacheFrames);
    for (const int frames : {20, 25, 30, 40, 50, 75, 100, 150, 200, 250, 300, 400, 500})
        menu.Add(Format("%3d", frames), frames);
    menu.Choose(this, kCacheFrames, m_cacheFrames);
    ShowChoices();
}

void CPlaySetupDlg::ShowChoices() {
    SetDlgItemText(kAction, GetValueName(kActions, m_immediate));
    SetDlgItemInt(kCacheFrames, m_cacheFrames);
}
