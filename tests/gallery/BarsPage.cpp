#include "common/kit/PopupMenuCLR.h"
#include "common/kit/TabContainer.h"
#include "common/kit/ToolBarCtrl.h"
#include "common/kit/XClock2.h"
#include "common/kit/XDCounter.h"
#include "common/kit/XMVUMeter.h"
#include "tests/gallery/Gallery.h"

namespace {

// Tool bars, tabs, the colour menu and the displays of the main window.
class CBarsPage : public CWDlgClass {
protected:
    void OnInitDialog() override {
        AddToolBars();
        for (size_t index = 0; index < m_pages.size(); ++index) {
            static constexpr std::array kTitles = {"Play", "Live inputs 1", "Live inputs 2", "System", "File info"};
            m_tabs.AddPage(&m_pages[index], kTitles[index]);
            m_wrappedTabs.AddTab(kTitles[index], -1);
        }
        m_tabs.CreateAt(Style::VisibleChild, 8, 64, 470, 50, this, kIdNone);
        m_wrappedTabs.CreateAt(Style::VisibleChild, 490, 64, 220, 50, this, kIdNone);
        AddDisplays();
    }

private:
    enum ControlId { kColor = 300, kLock, kLink, kPlace };

    void AddToolBars() {
        m_menuBar.CreateAt(this, 8, 8, 702, 20, {}, 0, kIdNone, ToolBarFlag::Gradient | ToolBarFlag::OneLine);
        m_menuBar.AddCheckButton(kColor, "Colour");
        m_menuBar.AddDropDownButton(kPlace, "Drop down");
        m_menuBar.AddSeparator();
        m_menuBar.AddCheckButton(kLink, "Link");
        m_menuBar.SetButtonColors(kLink, 0x00C000, 0);
        m_menuBar.AddButton(0, "Disabled", CMToolBarCtrl::kNoImage, ToolButtonFlag::Disabled);
        m_menuBar.AddCheckButton(kLock, "LOCKED", CMToolBarCtrl::kNoImage,
                                 ToolButtonFlag::AlignRight | ToolButtonFlag::Bold);
        m_menuBar.SetCheck(kLock, kChecked);
        m_menuBar.SetButtonTooltip("Opens the <b>colour</b> menu", kColor, "common/kit/information.svg");
        BindCommand(kColor, [this] { ChooseBarColor(); });

        m_plainBar.CreateAt(this, 8, 34, 702, 22, {}, 0, kIdNone, ToolBarFlag::StaticEdge);
        m_plainBar.AddCheckButton(0, "Raised");
        m_plainBar.AddButton(0, "Flat");
    }

    void AddDisplays() {
        m_largeClock.SetLargeMode(true);
        m_clock.Create(this, kIdNone, CRect::FromSize(8, 122, 400, 140));
        m_largeClock.Create(this, kIdNone, CRect::FromSize(8, 290, 702, 224));
        for (CXClock2* clock : {&m_clock, &m_largeClock})
            clock->SetTimes("Evening programme", 600'000, 3'600'000, "The weather, with a very long name", 20'000,
                            95'000);
        for (int index = 0; index < std::ssize(m_counters); ++index) {
            m_counters[index].CreateUnsized(this, kIdNone);
            m_counters[index].MoveWindow(412, 122 + index * 80, 220, 80);
            m_counters[index].SetMode(index == 0 ? CXDCounter::kClipElapsed : CXDCounter::kBlockRemain);
            m_counters[index].SetPosition(30'001'500, 200'000'000);
        }
        m_meter.SetRows(2);
        m_meter.Create(this, kIdNone, CRect::FromSize(636, 122, 74, 160));
        m_meter.SetChannelMark(0, CXMVUMeter::Mark::Left);
        m_meter.SetChannelMark(1, CXMVUMeter::Mark::Right);
        m_meter.SetLevels(std::array<uint16_t, 6>{65535, 30000, 9000, 2000, 20000, 400});
    }

    // The drop-down's arrow opens a menu of pictures.
    intptr_t OnNotify(NotifyHeader& record) override {
        const auto* item = record.As<ToolBarNotify>();
        if (!item || record.code != ToolBarNotify::kDropDown || item->item != kPlace)
            return CWDlgClass::OnNotify(record);
        CPopupMenuCLR menu;
        menu.SetPictures("common/kit/folders.svg", {16, 16}, {16, 0});
        for (int cell = 0; cell < 5; ++cell)
            menu.AddPictureItem(cell + 1, cell);
        const CRect button = m_menuBar.GetButtonScreenRect(kPlace);
        menu.Track(button.left, button.bottom);
        return 1;
    }

    void ChooseBarColor() {
        ColorRef color = m_plainBar.m_backColor;
        CPopupMenuCLR menu;
        menu.AddCustomItem(color);
        menu.AddSeparator();
        menu.AddStandardColors();
        menu.AddDefaultItem(g_Theme.ThemeMenu);
        const CRect button = m_menuBar.GetButtonScreenRect(kColor);
        menu.GetSelectedColor(menu.Track(button.left, button.bottom), color);
        m_plainBar.SetBackColor(color);
    }

    CMToolBarCtrl m_menuBar;
    CMToolBarCtrl m_plainBar;
    std::array<CWDlgClass, 5> m_pages;
    CMTabContainer m_tabs;
    CMTabCtrlSm m_wrappedTabs;
    CXClock2 m_clock;
    CXClock2 m_largeClock;
    std::array<CXDCounter, 2> m_counters;
    CXMVUMeter m_meter;
};

const GalleryPage<CBarsPage> g_page("Bars");

} // namespace
