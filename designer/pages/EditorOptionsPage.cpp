#include "designer/pages/EditorOptionsPage.h"

#include "common/foundation/NumberText.h"
#include "designer/editor/KTZEditor.h"
#include "platform/window/Edit.h"

namespace {

constexpr double kUnitsPerPercent = GuideSettings::kWhole / 100.0;

GuideSettings GetGuides() {
    const CKTZEditor* editor = GetEditorWnd();
    return editor ? editor->GetGuides() : GuideSettings::Load();
}

void StoreGuides(const GuideSettings& guides) {
    guides.Save();
    if (CKTZEditor* editor = GetEditorWnd())
        editor->SetGuides(guides);
}

void SetMargin(double percent) {
    const int margin = int(std::lround(std::clamp(percent, 0.0, 50.0) * kUnitsPerPercent));
    GuideSettings guides = GetGuides();
    guides.safeEdges = CRect{0, 0, GuideSettings::kWhole, GuideSettings::kWhole}.Deflated(margin, margin);
    StoreGuides(guides);
}

} // namespace

bool CEditorOptionsPage::OnCreate() {
    AddTitle("Editor", 158);
    AddGuideToggle(kSafeArea, "Video Safe Area", 16, &GuideSettings::safeArea);
    AddGuideToggle(kHorizontalCenter, "Horz Center", 64, &GuideSettings::horizontalCenter);
    AddGuideToggle(kVerticalCenter, "Vert Center", 84, &GuideSettings::verticalCenter);
    AddField(kMargin, {100, 18, 24, 16}, SetMargin, EditStyle::Center)->SetFont(CFont::Normal());
    ShowText(kMargin, FormatDoubleMax2(GetGuides().safeEdges.left / kUnitsPerPercent));
    AddLabel("%", {126, 18, 24, 16}, kIdNone, StaticStyle::Left);
    return true;
}

void CEditorOptionsPage::AddGuideToggle(int id, const QString& text, int y, bool GuideSettings::*guide) {
    const auto toggled = [guide](bool on) {
        GuideSettings guides = GetGuides();
        guides.*guide = on;
        StoreGuides(guides);
    };
    AddToggle(id, text, {2, y, 96, 20}, toggled)->SetCheck(GetGuides().*guide);
}
