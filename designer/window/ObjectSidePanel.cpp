#include "designer/window/ObjectSidePanel.h"

#include "designer/window/DesignerMainWnd.h"

namespace {

constexpr int kButtonWidth = 34;
constexpr int kButtonHeight = 20;

} // namespace

CObjectSidePanel::CObjectSidePanel() : m_pictures(GetDesignerMainWnd()->GetOwnFolder()) {}

bool CObjectSidePanel::Create(CWnd* parent, int id) {
    return CMTabContainer::Create(Style::Child, {}, parent, id, TabFlag::NoTabs);
}

CRect CObjectSidePanel::GetPageRect() const {
    return CMTabContainer::GetPageRect().Deflated(kButtonWidth, 0, 0, 0);
}

bool CObjectSidePanel::OnCreate() {
    CMTabContainer::OnCreate();
    AddStaticPage(&m_properties, "ObjAtr", kProperties);
    AddStaticPage(&m_pictures, "PicLib", kPictures);
    for (const TabId tab : {kProperties, kPictures}) {
        CreateMkButton(tab == kProperties ? "Obj" : "Lib", Style::VisibleChild, 0, (tab - kProperties) * kButtonHeight,
                       kButtonWidth, kButtonHeight, this, tab);
        BindCommand(tab, [this, tab] {
            SelectTabById(tab);
            CheckRadioButton(kProperties, kPictures, tab);
        });
    }
    CheckDlgButton(kProperties, kChecked);
    return true;
}
