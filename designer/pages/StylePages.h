#pragma once

#include "designer/base/AngleChooser.h"
#include "designer/pages/FillEditor.h"
#include "designer/pages/PropertyPage.h"

// The four pages that show for any selection.

// The place and size of the selection, and its alignment.
class CPositionPage : public CPropertyPage {
public:
    enum ControlId {
        kLabel = 701,
        kAlignLeft = 711,
        kAlignRight,
        kAlignTop,
        kAlignBottom,
        kX = 801,
        kY,
        kWidth,
        kHeight
    };

protected:
    bool OnCreate() override;
    void ReadSelection() override;

private:
    void MoveBy(double dx, double dy);
};

class CShadowPage : public CRecordPage<ShadowParams> {
public:
    enum ControlId { kType = 800, kOffset, kAngle };

protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;

private:
    CMAngleChooser m_angle;
};

// The outline page and the line page have the same four rows.
struct StrokeRows {
    enum ControlId { kWidth = 701, kJoin, kDash, kPosition };

    static constexpr const char* kLabels[] = {"Width", "Join", "Dash", "Pos"};
    static constexpr int kRowHeight = 16;

    // A width is its own index.
    static QStringList GetWidthNames();
    // In the order of the menu, and by GfxDashStyle.
    static QStringList GetJoinNames() { return {"Round", "Bevel", "Miter", "MiterC"}; }
    static QStringList GetDashNames() { return {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"}; }
};

class COutlinePage : public CRecordPage<OutlineParams>, public StrokeRows {
protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;

private:
    void ChooseWidth();
    void ChooseJoin();
    void ChooseDash();
    void ChoosePosition();
};

// The fills of the object selected last, which an edit gives to all, and the page's background.
class CStylePage : public CPropertyPage {
public:
    enum ControlId { kFace = 701, kEdge, kShadow, kBack, kEditor = 801 };

    void RecalcLayout() override;

protected:
    bool OnCreate() override;
    void ReadSelection() override;

private:
    void SelectTab(int tab);
    int GetShownTab() const { return GetSelection().IsEmpty() ? kBack : m_chosenTab; }
    CGfxFill GetShownFill() const;

    CFillEditor m_editor;
    int m_chosenTab = kFace; // while objects are selected
};
