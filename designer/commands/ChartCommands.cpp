#include "designer/commands/CommandWork.h"

namespace {

using Commands::EditRecord;

// A loaded chart may hold children of any kind; only those of its own are segments.
template <class Segment>
std::vector<Segment*> GetSegments(CGfxChart& chart) {
    std::vector<Segment*> segments;
    for (const auto& child : chart.GetObjects()) {
        if (auto* segment = dynamic_cast<Segment*>(child.get()))
            segments.push_back(segment);
    }
    return segments;
}

// Further children are copies of the last one, so a chart without any is left alone.
bool SetChildCount(CDesignPage& page, CGfxChart& chart, size_t count) {
    GfxObjectList& children = chart.GetObjects();
    if (children.empty() || count == 0)
        return false;
    while (children.size() > count) {
        if (const int entry = page.GetSelection().IndexOf(children.back().get()); entry >= 0)
            page.GetSelection().RemoveAt(entry);
        children.pop_back();
    }
    while (children.size() < count)
        children.push_back(children.back()->Clone());
    chart.MarkChanged();
    return true;
}

QString CheckConvertible(const CDesignPage& page, GfxObjectType kind, const QString& wrongKind) {
    const CGfxObject* last = page.GetSelection().GetLast();
    if (last->GetType() != kind)
        return wrongKind;
    return FindObjectIndex(page.GetObjects(), last) < 0 ? "This operation cannot be applied to grouped object!" : "";
}

// The chart takes the last selected object's place, and that object becomes its only child.
void WrapLastSelected(CDesignPage& page, std::unique_ptr<CGfxChart> chart) {
    CSelection& selection = page.GetSelection();
    auto& place = page.GetObjects()[size_t(FindObjectIndex(page.GetObjects(), selection.GetLast()))];
    chart->SetRect(place->GetRect());
    place->SetPosition(0, 0);
    chart->AddChild(std::move(place));
    selection.ReplaceAt(selection.GetCount() - 1, chart.get());
    place = std::move(chart);
}

template <class Value>
void TurnClockwise(std::array<Value, CGfxCornerStyle::kCornerCount>& corners) {
    using enum CGfxCornerStyle::Corner;
    corners = {corners[kBottomLeft], corners[kTopLeft], corners[kBottomRight], corners[kTopRight]};
}

// Keeps each bar's length and its rounded end when the full value or the base line changes.
void FollowSettings(CGfxRect& rect, const GfxBarSettings& from, const GfxBarSettings& to) {
    if (from.fullValue != 0) {
        const double factor = to.fullValue / from.fullValue;
        rect.SetSegment({rect.GetSegment().start * factor, rect.GetSegment().size * factor});
    }
    CGfxCornerStyle corners = rect.GetCorners();
    for (int turns = (int(to.baseLine) - int(from.baseLine)) & 3; turns > 0; --turns) {
        TurnClockwise(corners.radius);
        TurnClockwise(corners.style);
    }
    rect.SetCorners(corners);
}

bool ApplyBarSettings(CGfxBar& bar, const BarParams& params) {
    const GfxBarSettings before = bar.GetSettings();
    const bool changed = EditRecord(bar, &CGfxBar::GetSettings, &CGfxBar::SetSettings, [&](GfxBarSettings& settings) {
        params.Apply(BarParams::kFullValue, settings.fullValue, params.settings.fullValue);
        params.Apply(BarParams::kGap, settings.gap, params.settings.gap);
        params.Apply(BarParams::kBaseLine, settings.baseLine, params.settings.baseLine);
        params.Apply(BarParams::kGapType, settings.gapType, params.settings.gapType);
    });
    if (!changed)
        return false;
    for (CGfxRect* rect : GetSegments<CGfxRect>(bar))
        FollowSettings(*rect, before, bar.GetSettings());
    return true;
}

bool ApplyBarSegments(CDesignPage& page, CGfxBar& bar, const BarParams& params) {
    if (!params.Has(BarParams::kSegments) || !SetChildCount(page, bar, params.segments.size()))
        return false;
    bar.GetObjects().front()->SetRect({0, 0, bar.GetRect().width, bar.GetRect().height});
    auto value = params.segments.begin();
    for (CGfxRect* rect : GetSegments<CGfxRect>(bar))
        rect->SetSegment(*value++);
    return true;
}

// The slice keeps its place and share of the circle.
void ApplyTotal(CGfxCircleAttr& slice, const CircleParams& params) {
    if (!params.Has(CircleParams::kTotal))
        return;
    if (slice.total != 0) {
        const double factor = params.circle.total / slice.total;
        slice.start *= factor;
        slice.size *= factor;
    }
    slice.total = params.circle.total;
}

bool EditSlice(CGfxCircle& circle, const std::function<void(CGfxCircleAttr&)>& edit) {
    return EditRecord(circle, &CGfxCircle::GetCircleAttr, &CGfxCircle::SetCircleAttr, edit);
}

bool ApplyPyeAngles(CGfxPye& pye, const CircleParams& params) {
    bool changed = false;
    double start = params.circle.start;
    for (CGfxCircle* circle : GetSegments<CGfxCircle>(pye)) {
        changed |= EditSlice(*circle, [&](CGfxCircleAttr& slice) {
            params.Apply(CircleParams::kStart, slice.start, start);
            start += slice.size;
            ApplyTotal(slice, params);
        });
    }
    return changed;
}

void ApplyPyeSlices(const std::vector<CGfxCircle*>& circles, const std::vector<CGfxCircleAttr>& slices) {
    for (size_t index = 0; index < circles.size(); ++index) {
        const CGfxCircleAttr previous = circles[index > 0 ? index - 1 : 0]->GetCircleAttr();
        CGfxCircleAttr slice = slices[index];
        slice.total = previous.total;
        slice.start = previous.start + (index > 0 ? previous.size : 0);
        circles[index]->SetCircleAttr(slice);
    }
}

} // namespace

QString Commands::CheckRectToBar(const CDesignPage& page) {
    return CheckConvertible(page, GfxObjectType::Rect, "Select RECTANGLE only!");
}

bool Commands::RectToBar(CDesignPage& page) {
    auto bar = std::make_unique<CGfxBar>();
    static_cast<CGfxRect*>(page.GetSelection().GetLast())->SetSegment({0, bar->GetSettings().fullValue});
    WrapLastSelected(page, std::move(bar));
    return true;
}

bool Commands::SetBar(CDesignPage& page, const BarParams& params) {
    return EditSelected<CGfxBar>(page, [&](CGfxBar& bar) {
        bool changed = ApplyBarSettings(bar, params);
        changed |= ApplyBarSegments(page, bar, params);
        if (changed)
            bar.LayoutSegments();
        return changed;
    });
}

QString Commands::CheckCircleToPye(const CDesignPage& page) {
    return CheckConvertible(page, GfxObjectType::Circle, "Select CIRCLE only!");
}

bool Commands::CircleToPye(CDesignPage& page) {
    WrapLastSelected(page, std::make_unique<CGfxPye>());
    return true;
}

bool Commands::SetCircle(CDesignPage& page, const CircleParams& params) {
    const auto edit = [&](CGfxCircleAttr& slice) {
        params.Apply(CircleParams::kSize, slice.size, params.circle.size);
        params.Apply(CircleParams::kStart, slice.start, params.circle.start);
        ApplyTotal(slice, params);
    };
    bool changed = EditSelected<CGfxCircle>(page, [&](CGfxCircle& circle) { return EditSlice(circle, edit); });
    changed |= EditSelected<CGfxPye>(page, [&](CGfxPye& pye) { return ApplyPyeAngles(pye, params); });
    return changed;
}

bool Commands::SetPyeSegments(CDesignPage& page, const CircleParams& params) {
    return EditSelected<CGfxPye>(page, [&](CGfxPye& pye) {
        if (!params.Has(CircleParams::kSegments) || !SetChildCount(page, pye, params.segments.size()))
            return false;
        ApplyPyeSlices(GetSegments<CGfxCircle>(pye), params.segments);
        return true;
    });
}
