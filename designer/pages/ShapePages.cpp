#include "designer/pages/ShapePages.h"

#include "common/dialogs/NameDlg.h"
#include "common/foundation/NumberText.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/PopupMenu.h"
#include "designer/dialogs/SegmentsDlg.h"
#include "platform/window/Application.h"

using enum EditorCmdCode;

namespace {

constexpr int kCornerCount = CGfxCornerStyle::kCornerCount;
constexpr char kConvertToChart[] = "Convert to Multisegment";

// By GfxCornerKind and GfxBarBase.
const QStringList kCornerNames{"Round", "Flat", "Choped"};
const QStringList kBaseLineNames{"Bottom", "Left", "Top", "Right"};

QString GetSimpleModeName(bool groupMember) {
    return groupMember ? "Group member" : "Simple";
}

// Asks until it gets a number above 0. Nothing when cancelled.
std::optional<double> AskPositiveValue(const QString& title, double current) {
    CNameDlg dialog;
    dialog.m_title = title;
    dialog.m_prompt = "Value";
    dialog.m_text = FormatDoubleFixed2(current);
    while (dialog.DoModal() == kIdOk) {
        if (const double value = ParseGroupedNumber(dialog.m_text); value > 0)
            return value;
        MessageBeep();
    }
    return std::nullopt;
}

// Of the chart's children of that class; none without a chart.
template <class Segment, class Value>
std::vector<Value> ReadSegments(const CGfxChart* chart, const Value& (Segment::*get)() const) {
    std::vector<Value> values;
    if (!chart)
        return values;
    for (const auto& child : chart->GetObjects()) {
        if (const auto* segment = dynamic_cast<const Segment*>(child.get()))
            values.push_back((segment->*get)());
    }
    return values;
}

} // namespace

// Rectangles ----------------------------------------------------------------------------------------------------------

bool CRectCornersPage::OnCreate() {
    AddTitle("Rectangle", 158);
    AddLabel("Corners ", {2, 18, 56, 14});
    for (int corner = 0; corner < kCornerCount; ++corner) {
        const int x = 58 + 40 * (corner % 2);
        const int y = 18 + 40 * (corner / 2);
        const auto typed = [=, this](double radius) { SendChanged(TakeRadius(corner, LimitExtent(radius))); };
        AddField(kRadius + corner, {x, y, 20, 14}, typed, EditStyle::Right | EditStyle::Number);
        AddButton(kStyle + corner, {}, {x + 20, y, 18, 14}, [=, this] { ChooseStyle(corner); });
    }
    AddToggle(kUniform, "uniform", {58, 34, 78, 22}, [this](bool on) { SetUniform(on); });
    AddLabel("Rect. Mode ", {2, 74, 56, 14});
    AddButton(kMode, "Simple", {58, 74, 78, 16}, [this] { ChooseMode(); });
    return true;
}

void CRectCornersPage::Collect() {
    CGfxCornerStyle& shown = m_record.corners;
    for (const CGfxRect* rect : GetSelection().GetObjects<CGfxRect>()) {
        for (int corner = 0; corner < kCornerCount; ++corner) {
            Merge(CornerParams::kRadius << corner, shown.radius[corner], rect->GetCorners().radius[corner]);
            Merge(CornerParams::kStyle << corner, shown.style[corner], rect->GetCorners().style[corner]);
        }
    }
    m_uniform = m_record.differ == 0 && std::ranges::count(shown.radius, shown.radius[0]) == kCornerCount &&
                std::ranges::count(shown.style, shown.style[0]) == kCornerCount;
}

void CRectCornersPage::ShowRecord() {
    const CGfxCornerStyle& shown = m_record.corners;
    for (int corner = 0; corner < kCornerCount; ++corner) {
        ShowShared(kRadius + corner, CornerParams::kRadius << corner, FormatFieldNumber(shown.radius[corner], 0));
        ShowShared(kStyle + corner, CornerParams::kStyle << corner,
                   kCornerNames.value(int(shown.style[corner])).left(1));
        EnableDlgItem(this, kRadius + corner, corner == 0 || !m_uniform);
        EnableDlgItem(this, kStyle + corner, corner == 0 || !m_uniform);
    }
    CheckDlgButton(kUniform, m_uniform);
    ShowText(kMode, GetSimpleModeName(IsGroupMember(GetSelection().GetLast())));
}

std::vector<int> CRectCornersPage::GetEditedCorners(int corner) const {
    return m_uniform ? std::vector{0, 1, 2, 3} : std::vector{corner};
}

uint32_t CRectCornersPage::TakeRadius(int corner, float radius) {
    uint32_t bits = 0;
    for (const int edited : GetEditedCorners(corner)) {
        const uint32_t bit = CornerParams::kRadius << edited;
        if (std::exchange(m_record.corners.radius[edited], radius) != radius || !IsShared(bit))
            bits |= bit;
    }
    return bits;
}

uint32_t CRectCornersPage::TakeStyle(int corner, GfxCornerKind style) {
    uint32_t bits = 0;
    for (const int edited : GetEditedCorners(corner)) {
        const uint32_t bit = CornerParams::kStyle << edited;
        if (std::exchange(m_record.corners.style[edited], style) != style || !IsShared(bit))
            bits |= bit;
    }
    return bits;
}

void CRectCornersPage::SendChanged(uint32_t bits) {
    if (bits != 0)
        Send(SetCorners, bits);
}

void CRectCornersPage::ChooseStyle(int corner) {
    const int current = IsShared(CornerParams::kStyle << corner) ? int(m_record.corners.style[corner]) : -1;
    if (const std::optional<int> style = Choose(kStyle + corner, kCornerNames, current))
        SendChanged(TakeStyle(corner, GfxCornerKind(*style)));
}

void CRectCornersPage::SetUniform(bool uniform) {
    m_uniform = uniform;
    if (uniform) {
        const float radius = IsShared(CornerParams::kRadius) ? m_record.corners.radius[0] : 0;
        SendChanged(TakeRadius(0, radius) | TakeStyle(0, m_record.corners.style[0]));
    }
    ShowRecord();
}

void CRectCornersPage::ChooseMode() {
    if (!IsGroupMember(GetSelection().GetLast()) && Choose(kMode, {kConvertToChart}))
        EditorCommand(RectToBar);
}

// Bar charts ----------------------------------------------------------------------------------------------------------

bool CRectanglePage::OnCreate() {
    AddTitle("Rectangle", 158);
    AddLabel("Full Size", {2, 16, 54, 14});
    AddButton(kFullSize, "100% ", {58, 16, 80, 14}, [this] { ChooseFullSize(); });
    AddLabel("Baseline", {2, 32, 54, 14});
    AddButton(kBaseLine, "Bottom", {58, 32, 80, 14}, [this] {
        if (const std::optional<int> side = Choose(kBaseLine, kBaseLineNames))
            Change(SetBar, BarParams::kBaseLine, m_record.settings.baseLine, GfxBarBase(*side));
    });
    AddLabel("Segm. Gap", {2, 48, 54, 14});
    AddField(kGap, {58, 48, 32, 14},
             [this](double gap) { Change(SetBar, BarParams::kGap, m_record.settings.gap, LimitExtent(gap)); });
    AddButton(kGapUnit, "% Percent", {92, 48, 46, 14}, [this] {
        if (const std::optional<int> unit = Choose(kGapUnit, {"% Percents", "Units"}))
            Change(SetBar, BarParams::kGapType, m_record.settings.gapType, uint8_t(*unit));
    });
    AddButton(kSegments, "Setup segments", {58, 64, 80, 16}, [this] { EditSegments(); });
    return true;
}

void CRectanglePage::Collect() {
    if (const auto* bar = GetLastSelected<CGfxBar>())
        m_record.settings = bar->GetSettings();
}

void CRectanglePage::ShowRecord() {
    const GfxBarSettings& settings = m_record.settings;
    ShowText(kFullSize, FormatFieldNumber(settings.fullValue, 2) + (settings.fullValue == 100 ? "% " : " "));
    ShowText(kBaseLine, kBaseLineNames.value(int(settings.baseLine)));
    ShowText(kGap, FormatFieldNumber(settings.gap, 2) + " ");
    ShowText(kGapUnit, settings.gapType == 0 ? "% Perc." : "Units");
}

void CRectanglePage::ChooseFullSize() {
    if (!Choose(kFullSize, {"Set full size value"}))
        return;
    if (const std::optional<double> value = AskPositiveValue("Set new full period value", m_record.settings.fullValue))
        Change(SetBar, BarParams::kFullValue, m_record.settings.fullValue, *value);
}

void CRectanglePage::EditSegments() {
    // Read only now, because a new full size has rescaled them.
    const std::vector<GfxSegment> segments = ReadSegments(GetLastSelected<CGfxBar>(), &CGfxRect::GetSegment);
    CRectSegmentsDlg dialog(segments, m_record.settings.fullValue);
    if (!segments.empty() && dialog.DoModal() == kIdOk)
        Change(SetBar, BarParams::kSegments, m_record.segments, dialog.GetSegments());
}

// Circles and pie charts ----------------------------------------------------------------------------------------------

bool CCirclePage::OnCreate() {
    AddTitle("Circle", 158);
    AddLabel("Full Angle", {2, 18, 54, 16});
    AddButton(
        kFullAngle, "360.00 ", {58, 18, 80, 16}, [this] { ChooseFullAngle(); }, ButtonStyle::Right);
    AddLabel("Angle Start", {2, 36, 54, 14});
    AddField(kStart, {58, 36, 64, 14},
             [this](double start) { Change(SetCircle, CircleParams::kStart, m_record.circle.start, start); });
    AddLabel("Angle Size", {2, 52, 54, 14}, kSizeLabel);
    AddField(kSize, {58, 52, 64, 14},
             [this](double size) { Change(SetCircle, CircleParams::kSize, m_record.circle.size, size); });
    AddLabel("Elipse Mode", {2, 68, 54, 16});
    AddButton(kMode, "Simple", {58, 68, 80, 16}, [this] { ChooseMode(); });
    AddButton(kSegments, "Setup segments", {58, 86, 80, 16}, [this] { EditSegments(); });
    return true;
}

void CCirclePage::Collect() {
    m_hasGroupMember = false;
    for (const CGfxCircle* circle : GetSelection().GetObjects<CGfxCircle>()) {
        MergeAngles(circle->GetCircleAttr());
        Merge(CircleParams::kSize, m_record.circle.size, circle->GetCircleAttr().size);
        m_hasGroupMember |= IsGroupMember(circle);
    }
    for (const CGfxPye* pye : GetSelection().GetObjects<CGfxPye>()) {
        if (const std::vector<CGfxCircleAttr> slices = ReadSegments(pye, &CGfxCircle::GetCircleAttr); !slices.empty())
            MergeAngles(slices.front());
    }
}

void CCirclePage::MergeAngles(const CGfxCircleAttr& circle) {
    Merge(CircleParams::kTotal, m_record.circle.total, circle.total);
    Merge(CircleParams::kStart, m_record.circle.start, circle.start);
}

void CCirclePage::ShowRecord() {
    const bool isPye = GetLastSelected<CGfxPye>();
    ShowShared(kFullAngle, CircleParams::kTotal, FormatFieldNumber(m_record.circle.total, 2) + " ");
    ShowShared(kStart, CircleParams::kStart, FormatFieldNumber(m_record.circle.start, 2));
    ShowShared(kSize, CircleParams::kSize, FormatFieldNumber(m_record.circle.size, 2));
    ShowText(kMode, isPye ? "Multisegment" : GetSimpleModeName(m_hasGroupMember));
    ShowItems({kSizeLabel, kSize}, !isPye);
    ShowItems({kSegments}, isPye);
}

void CCirclePage::ChooseFullAngle() {
    if (m_hasGroupMember || !Choose(kFullAngle, {"Set full circle value"}))
        return;
    const double current = IsShared(CircleParams::kTotal) ? m_record.circle.total : CGfxCircleAttr().total;
    if (const std::optional<double> value = AskPositiveValue("Set new value for full circle", current))
        Change(SetCircle, CircleParams::kTotal, m_record.circle.total, *value, After::RedrawAndReread);
}

void CCirclePage::ChooseMode() {
    if (GetLastSelected<CGfxPye>()) {
        // No command turns a pie back into a circle, so the way back is shown but cannot be taken.
        CMPopupMenu menu;
        menu.Append(MenuFlag::Grayed, "Convert to Simple", 1);
        menu.TrackBelowItem(this, kMode);
    } else if (!m_hasGroupMember && Choose(kMode, {kConvertToChart})) {
        EditorCommand(CircleToPye);
    }
}

void CCirclePage::EditSegments() {
    const std::vector<CGfxCircleAttr> slices = ReadSegments(GetLastSelected<CGfxPye>(), &CGfxCircle::GetCircleAttr);
    CCircleSegmentsDlg dialog(slices);
    if (!slices.empty() && dialog.DoModal() == kIdOk)
        Change(SetPyeSegments, CircleParams::kSegments, m_record.segments, dialog.GetSegments());
}

// Lines ---------------------------------------------------------------------------------------------------------------

bool CLinePage::OnCreate() {
    for (int row = 0; row < std::ssize(kLabels); ++row) {
        const int y = 2 + row * kRowHeight;
        AddLabel(kLabels[row], {0, y, 26, kRowHeight});
        AddButton(kWidth + row, {}, {28, y, 128, kRowHeight}, {});
    }
    // A line has no join or position of its own (its outline's are on the outline page), so these two stay off.
    for (const int id : {kJoin, kPosition})
        EnableDlgItem(this, id, false);
    BindCommand(kWidth, [this] {
        if (const std::optional<int> width = Choose(kWidth, GetWidthNames()))
            Change(SetLine, LineParams::kSize, m_record.line.size, float(*width));
    });
    BindCommand(kDash, [this] {
        if (const std::optional<int> dash = Choose(kDash, GetDashNames()))
            Change(SetLine, LineParams::kDash, m_record.line.dash, GfxDashStyle(*dash));
    });
    return true;
}

void CLinePage::Collect() {
    for (const CGfxLine* line : GetSelection().GetObjects<CGfxLine>()) {
        Merge(LineParams::kSize, m_record.line.size, line->GetLineAttr().size);
        Merge(LineParams::kDash, m_record.line.dash, line->GetLineAttr().dash);
    }
}

void CLinePage::ShowRecord() {
    ShowShared(kWidth, LineParams::kSize, FormatFieldNumber(m_record.line.size, 1));
    ShowShared(kDash, LineParams::kDash, GetDashNames().value(int(m_record.line.dash)));
}
