#pragma once

#include "common/kit/TabContainer.h"
#include "designer/board/ImageBrowser.h"
#include "designer/pages/PropertyPanel.h"
#include "designer/window/DesignerPanel.h"

// The panel below the work area, in which the property pages and the picture board take turns.
class CObjectSidePanel : public CMTabContainer, public IDesignerPanel {
public:
    // Of a page and of its button.
    enum TabId { kProperties = 400, kPictures };

    CObjectSidePanel();
    ~CObjectSidePanel() override { DestroyWindow(); }

    bool Create(CWnd* parent, int id);
    CRect GetPageRect() const override;
    void SetSelection(CSelection* selection) override { m_properties.ShowSelection(selection); }

protected:
    bool OnCreate() override;
    void OnDestroy() override { DestroyPages(); }

private:
    CPropertyPanel m_properties;
    CImageBrowser m_pictures;
};
