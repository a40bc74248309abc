#pragma once

#include "designer/pages/PropertyPage.h"

// The strip of property pages: those for any selection, and between them those that fit the kinds selected.
class CPropertyPanel : public CFPWindow {
public:
    enum PageId {
        kOutlinePage = 902,
        kStylePage,
        kTagsPage,
        kPositionPage = 1007,
        kOptionsPage,
        kTextPage,
        kShadowPage,
        kCornersPage,
        kLinePage = 1013,
        kCirclePage,
        kBarPage,
        kAnimationPage,
        kClipPage,
        kImagePage,
        kLivePage,
        kAnalogClockPage,
        kTextClockPage,
        kTimerPage,
    };

    CPropertyPanel();
    ~CPropertyPanel() override { DestroyWindow(); }

    // The selection stays its page's; null means none. Without a window it is only kept, to be shown later.
    void ShowSelection(CSelection* selection);
    void RecalcLayout() override;

protected:
    bool OnCreate() override;

private:
    std::vector<std::unique_ptr<CPropertyPage>> m_pages;
    CSelection* m_selection = nullptr;
};
