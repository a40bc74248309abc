#pragma once

#include "designer/pages/StylePages.h"

class CRectCornersPage : public CRecordPage<CornerParams> {
public:
    // kStyle and kRadius plus a CGfxCornerStyle::Corner.
    enum ControlId { kUniform = 800, kStyle, kMode = 805, kRadius };

protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;

private:
    // The corners that an edit of this one reaches.
    std::vector<int> GetEditedCorners(int corner) const;
    // These two put a value into the record and return the bits of those corners to which it is new.
    uint32_t TakeRadius(int corner, float radius);
    uint32_t TakeStyle(int corner, GfxCornerKind style);
    void SendChanged(uint32_t bits);
    void ChooseStyle(int corner);
    void SetUniform(bool uniform);
    void ChooseMode();

    bool m_uniform = false; // the first corner stands for all
};

// The page of bar charts. It shows the one selected last.
class CRectanglePage : public CRecordPage<BarParams> {
public:
    enum ControlId { kFullSize = 800, kGapUnit, kSegments, kBaseLine, kGap = 900 };

protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;

private:
    void ChooseFullSize();
    void EditSegments();
};

// The page of circles and of pie charts.
class CCirclePage : public CRecordPage<CircleParams> {
public:
    enum ControlId { kSizeLabel = 802, kFullAngle = 804, kMode, kSegments, kStart, kSize };

protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;

private:
    void MergeAngles(const CGfxCircleAttr& circle);
    void ChooseFullAngle();
    void ChooseMode();
    void EditSegments();

    bool m_hasGroupMember = false;
};

// A line has neither a join nor a position; those two buttons change nothing.
class CLinePage : public CRecordPage<LineParams>, public StrokeRows {
protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;
};
