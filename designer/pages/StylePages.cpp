#include "designer/pages/StylePages.h"

#include "common/kit/ControlHelpers.h"
#include "common/kit/PopupMenuCLR.h"
#include "common/kit/WndLayout.h"

using enum EditorCmdCode;

namespace {

constexpr double kLeastMove = 0.01;
constexpr int kWidestStroke = 20;
constexpr int kAlignmentCell = 13;
constexpr char kDashStrip[] = "designer/dashes.svg";
constexpr CSize kDashCell{38, 8};

// In the order of StrokeRows::GetJoinNames.
const QList<GfxLineJoin> kJoins{GfxLineJoin::Round, GfxLineJoin::Bevel, GfxLineJoin::Miter, GfxLineJoin::MiterRevert};
const QStringList kPositionNames{"Back", "Front", "Clip OUT", "Clip IN"};
const QStringList kShadowNames{"None", "Drop"};

struct FillTab {
    const char* text;
    CGfxFill (CGfxElement::*get)() const;
    EditorCmdCode set;
};

// From CStylePage::kFace on.
constexpr FillTab kFillTabs[] = {
    {"Fill", &CGfxElement::GetFaceFill, SetFaceFill},
    {"Edge", &CGfxElement::GetLineFill, SetLineFill},
    {"Shdw", &CGfxElement::GetShadowFill, SetShadowFill},
    {"Back", &CGfxElement::GetFaceFill, SetBackground},
};

CBitmap GetDashPicture(GfxDashStyle dash) {
    return LoadBitmapResource(kDashStrip).Copy(CRect::FromSize({0, int(dash) * kDashCell.cy}, kDashCell));
}

} // namespace

// Position ------------------------------------------------------------------------------------------------------------

bool CPositionPage::OnCreate() {
    AddTitle("Position", 74);
    for (int row = 0; const char* label : {"Left", "Top", "Width", "Height"}) {
        AddLabel(label, {1, 16 + 14 * row, 32, 14}, kLabel + row, StaticStyle::Center);
        ++row;
    }
    AddField(kX, {33, 16, 40, 14}, [this](double x) { MoveBy(x - GetSelection().GetShapeBounds().x, 0); });
    AddField(kY, {33, 30, 40, 14}, [this](double y) { MoveBy(0, y - GetSelection().GetShapeBounds().y); });
    AddField(kWidth, {33, 44, 40, 14}, {}, EditStyle::Right | EditStyle::ReadOnly);
    AddField(kHeight, {33, 58, 40, 14}, {}, EditStyle::Right | EditStyle::ReadOnly);
    for (int cell = 0; const EditorCmdCode code : {AlignLeft, AlignRight, AlignTop, AlignBottom}) {
        AddButton(kAlignLeft + cell, {}, {1 + 18 * cell, 73, 18, 18}, [code] { EditorCommand(code); });
        ++cell;
    }
    return true;
}

void CPositionPage::ReadSelection() {
    const GfxRectF bounds = GetSelection().GetShapeBounds();
    for (int id = kX; const float value : {bounds.x, bounds.y, bounds.width, bounds.height})
        ShowText(id++, GetSelection().IsEmpty() ? QString() : FormatFieldNumber(value, 2));

    const bool canAlign = GetSelection().GetCount() > 1;
    const CBitmap strip = LoadBitmapResource("designer/alignment.svg");
    for (int id = kAlignLeft; id <= kAlignBottom; ++id) {
        const CBitmap picture = strip.GetCell(id - kAlignLeft, kAlignmentCell);
        GetDlgItem<CMkButton>(id)->SetPicture(canAlign ? picture : picture.Greyed());
        EnableDlgItem(this, id, canAlign);
    }
}

void CPositionPage::MoveBy(double dx, double dy) {
    if (std::hypot(dx, dy) > kLeastMove)
        EditorCommand(Move, MoveParams{LimitExtent(dx), LimitExtent(dy)});
}

// Shadow --------------------------------------------------------------------------------------------------------------

bool CShadowPage::OnCreate() {
    AddTitle("Shadow", 60);
    AddButton(kType, {}, {1, 16, 58, 16}, [this] {
        if (const std::optional<int> type = Choose(kType, kShadowNames))
            Change(SetShadow, ShadowParams::kType, m_record.shadow.type, uint8_t(*type));
    });
    AddLabel("Offset ", {1, 34, 30, 14});
    AddField(kOffset, {31, 34, 26, 14}, [this](double offset) {
        Change(SetShadow, ShadowParams::kOffset, m_record.shadow.offset, LimitExtent(offset));
    });
    m_angle.Create(Style::VisibleChild, 0, 52, 60, 60, this, kAngle);
    BindCommand(kAngle,
                [this] { Change(SetShadow, ShadowParams::kAngle, m_record.shadow.angle, float(m_angle.GetAngle())); });
    return true;
}

void CShadowPage::Collect() {
    m_record.mask = GetSelection().IsEmpty() ? ~0u : 0;
    for (const CGfxObject* object : GetSelection().GetObjects()) {
        const CGfxShadowStyle shadow = object->GetShadowStyle();
        Merge(ShadowParams::kType, m_record.shadow.type, shadow.type);
        Merge(ShadowParams::kOffset, m_record.shadow.offset, shadow.offset);
        Merge(ShadowParams::kAngle, m_record.shadow.angle, shadow.angle);
    }
}

void CShadowPage::ShowRecord() {
    ShowText(kType, kShadowNames.value(m_record.shadow.type, "????"));
    ShowShared(kOffset, ShadowParams::kOffset, FormatFieldNumber(m_record.shadow.offset, 1));
    m_angle.SetAngle(m_record.shadow.angle);
}

// Outline -------------------------------------------------------------------------------------------------------------

QStringList StrokeRows::GetWidthNames() {
    QStringList names;
    for (int width = 0; width <= kWidestStroke; ++width)
        names << FormatFieldNumber(width, 1);
    return names;
}

bool COutlinePage::OnCreate() {
    constexpr void (COutlinePage::*kChoosers[])() = {&COutlinePage::ChooseWidth, &COutlinePage::ChooseJoin,
                                                     &COutlinePage::ChooseDash, &COutlinePage::ChoosePosition};
    AddTitle("Outline", 74);
    for (int row = 0; row < std::ssize(kLabels); ++row) {
        const int y = (row + 1) * kRowHeight;
        AddLabel(kLabels[row], {1, y, 26, kRowHeight});
        AddButton(kWidth + row, {}, {29, y, 44, kRowHeight}, std::bind_front(kChoosers[row], this));
    }
    return true;
}

void COutlinePage::Collect() {
    m_record.mask = GetSelection().IsEmpty() ? ~0u : 0;
    for (const CGfxObject* object : GetSelection().GetObjects()) {
        const CGfxLineStyle line = object->GetLineStyle();
        Merge(OutlineParams::kWidth, m_record.line.width, line.width);
        Merge(OutlineParams::kJoin, m_record.line.join, line.join);
        Merge(OutlineParams::kDash, m_record.line.dash, line.dash);
        Merge(OutlineParams::kPosition, m_record.line.position, line.position);
    }
}

void COutlinePage::ShowRecord() {
    const CGfxLineStyle& line = m_record.line;
    ShowShared(kWidth, OutlineParams::kWidth, FormatFieldNumber(line.width, 1));
    ShowShared(kJoin, OutlineParams::kJoin, GetJoinNames().value(kJoins.indexOf(line.join)));
    ShowShared(kPosition, OutlineParams::kPosition, kPositionNames.value(int(line.position)));
    GetDlgItem<CMkButton>(kDash)->SetPicture(IsShared(OutlineParams::kDash) ? GetDashPicture(line.dash) : CBitmap());
}

void COutlinePage::ChooseWidth() {
    if (const std::optional<int> width = Choose(kWidth, GetWidthNames()))
        Change(SetOutline, OutlineParams::kWidth, m_record.line.width, float(*width));
}

void COutlinePage::ChooseJoin() {
    if (const std::optional<int> join = Choose(kJoin, GetJoinNames()))
        Change(SetOutline, OutlineParams::kJoin, m_record.line.join, kJoins[*join]);
}

void COutlinePage::ChooseDash() {
    CPopupMenuCLR menu;
    menu.SetPictures(kDashStrip, kDashCell, {0, kDashCell.cy});
    for (int dash = 0; dash < GetDashNames().size(); ++dash)
        menu.AddPictureItem(dash + 1, dash);
    const CPoint point = GetPointBelow(kDash);
    if (const int id = menu.Track(point.x, point.y); id > 0)
        Change(SetOutline, OutlineParams::kDash, m_record.line.dash, GfxDashStyle(id - 1));
}

void COutlinePage::ChoosePosition() {
    // The two clip positions are shown, but not offered.
    if (const std::optional<int> position = Choose(kPosition, kPositionNames.first(2)))
        Change(SetOutline, OutlineParams::kPosition, m_record.line.position, GfxOutlinePosition(*position));
}

// Style ---------------------------------------------------------------------------------------------------------------

bool CStylePage::OnCreate() {
    for (int tab = kFace; tab <= kBack; ++tab)
        AddButton(tab, kFillTabs[tab - kFace].text, {1, 1 + 19 * (tab - kFace), 32, 18}, [=, this] { SelectTab(tab); });
    m_editor.CreatePage(Style::VisibleChild, 0, 0, 1, 1, this, kEditor);
    BindCommand(kEditor, [this] { EditorCommand(kFillTabs[GetShownTab() - kFace].set, m_editor.GetFill(), false); });
    return true;
}

void CStylePage::RecalcLayout() {
    CWndLayout layout(this);
    layout.AddItem(kBack, 1, layout.GetHeight() - 19, 32, 18);
    layout.AddItem(kEditor, 34, 1, 246, layout.GetHeight() - 2);
}

void CStylePage::ReadSelection() {
    ShowItems({kFace, kEdge, kShadow}, !GetSelection().IsEmpty());
    CheckRadioButton(kFace, kBack, GetShownTab());
    m_editor.SetFill(GetShownFill());
}

void CStylePage::SelectTab(int tab) {
    if (!GetSelection().IsEmpty())
        m_chosenTab = tab;
    ReadSelection();
}

CGfxFill CStylePage::GetShownFill() const {
    if (GetShownTab() != kBack)
        return std::invoke(kFillTabs[GetShownTab() - kFace].get, GetSelection().GetLast());
    CDesignPage* page = GetCurrentPage();
    const CGfxBackground* background = page ? page->GetBackground() : nullptr;
    return background ? background->GetFaceFill() : CGfxBackground().GetFaceFill();
}
