#include "designer/pages/PropertyPanel.h"

#include "common/kit/WndLayout.h"
#include "designer/pages/ClockPages.h"
#include "designer/pages/EditorOptionsPage.h"
#include "designer/pages/MediaPages.h"
#include "designer/pages/ShapePages.h"
#include "designer/pages/TagsPage.h"
#include "designer/pages/TextPage.h"

namespace {

using enum GfxObjectType;
using enum CPropertyPanel::PageId;

// The types of the selected objects.
using Types = std::vector<GfxObjectType>;

bool Always(const Types&) {
    return true;
}

bool Nothing(const Types& types) {
    return types.empty();
}

template <GfxObjectType... Kinds>
bool AnyMixOf(const Types& types) {
    return !types.empty() && std::ranges::all_of(types, [](GfxObjectType type) { return ((type == Kinds) || ...); });
}

// All of one of these kinds.
template <GfxObjectType... Kinds>
bool All(const Types& types) {
    return (AnyMixOf<Kinds>(types) || ...);
}

template <GfxObjectType Kind>
bool One(const Types& types) {
    return types == Types{Kind};
}

template <class Page>
std::unique_ptr<CPropertyPage> Make() {
    return std::make_unique<Page>();
}

struct PageDef {
    CPropertyPanel::PageId id;
    std::unique_ptr<CPropertyPage> (*make)();
    int width;
    bool (*fits)(const Types&);
    bool isKindPage = false; // these take turns in one place, which stays when none of them fits
};

constexpr int kKindLeft = 76;
constexpr int kKindWidth = 160;

// From left to right.
constexpr PageDef kPages[] = {
    {kPositionPage, Make<CPositionPage>, kKindLeft, Always},
    {kOptionsPage, Make<CEditorOptionsPage>, kKindWidth, Nothing, true},
    {kTextPage, Make<CTextPage>, kKindWidth, AnyMixOf<Text, Paragraf, Crawl, Roll, TextClock, Timer>, true},
    {kCornersPage, Make<CRectCornersPage>, kKindWidth, All<Rect>, true},
    {kCirclePage, Make<CCirclePage>, kKindWidth, All<Circle, Pye>, true},
    {kLinePage, Make<CLinePage>, kKindWidth, All<Line>, true},
    {kBarPage, Make<CRectanglePage>, kKindWidth, All<Bar>, true},
    {kAnimationPage, Make<CAnimationPage>, kKindWidth, All<Kxa>, true},
    {kClipPage, Make<CClipPage>, kKindWidth, All<Clip>, true},
    {kImagePage, Make<CImagePage>, kKindWidth, All<Image>, true},
    {kLivePage, Make<CLiveInputPage>, kKindWidth, All<Live>, true},
    {kAnalogClockPage, Make<CAnalogClockPage>, kKindWidth, All<Clock>, true},
    {kTextClockPage, Make<CClockPage>, 100, One<TextClock>},
    {kTimerPage, Make<CTimerPage>, 100, One<Timer>},
    {kShadowPage, Make<CShadowPage>, 62, Always},
    {kOutlinePage, Make<COutlinePage>, 76, Always},
    {kStylePage, Make<CStylePage>, 282, Always},
    {kTagsPage, Make<CTagsPage>, 150, Always},
};

Types GetTypes(const CSelection* selection) {
    Types types;
    for (int index = 0; selection && index < selection->GetCount(); ++index)
        types.push_back(selection->GetAt(index)->GetType());
    return types;
}

} // namespace

CPropertyPanel::CPropertyPanel() {
    for (const PageDef& def : kPages)
        m_pages.push_back(def.make());
}

bool CPropertyPanel::OnCreate() {
    for (size_t index = 0; index < m_pages.size(); ++index)
        m_pages[index]->CreatePage(Style::Child, 0, 0, 1, 1, this, kPages[index].id);
    ShowSelection(m_selection);
    return true;
}

void CPropertyPanel::RecalcLayout() {
    const Types types = GetTypes(m_selection);
    CWndLayout layout(this);
    int left = 0;
    for (const PageDef& def : kPages) {
        // Beside a clock or a timer the smallest main window leaves the last page less than its width.
        const int width = def.id == kTagsPage ? std::clamp(layout.GetWidth() - left, 0, def.width) : def.width;
        layout.AddItem(def.id, def.isKindPage ? kKindLeft : left, 0, width, layout.GetHeight());
        if (def.isKindPage)
            left = kKindLeft + kKindWidth;
        else if (def.fits(types))
            left += def.width;
    }
}

void CPropertyPanel::ShowSelection(CSelection* selection) {
    m_selection = selection;
    RecalcLayout();
    const Types types = GetTypes(selection);
    for (size_t index = 0; index < m_pages.size(); ++index) {
        const bool fits = kPages[index].fits(types);
        // A hidden page must not keep a selection that may go with its page.
        m_pages[index]->UpdateFromSelection(fits ? selection : nullptr);
        m_pages[index]->ShowWindow(fits ? ShowCommand::ShowNoActivate : ShowCommand::Hide);
    }
}
