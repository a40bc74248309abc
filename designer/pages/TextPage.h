#pragma once

#include "common/kit/FontComboBox.h"
#include "designer/pages/PropertyPage.h"

class CGfxText;

// The font of everything that shows text, the alignment of what has one, and the motion of crawls and rolls.
class CTextPage : public CRecordPage<TextAttrParams> {
public:
    enum ControlId {
        kFace = 700,
        kBold = 800,
        kItalic,
        kAlignLeft = 805,
        kAlignCenter,
        kAlignRight,
        kSize = 900,
        kWidth,
        kSlant,
        kLineSpacing,
        kSpeedLabel = 909,
        kSpeed,
        kDirection,
        kLoop,
        kOff,
    };

    ~CTextPage() override { DestroyWindow(); }

protected:
    bool OnCreate() override;
    void Collect() override;
    void ShowRecord() override;

private:
    void CreateFontFields();
    void CreateStyleButtons();
    void CreateMotionRow();

    void MergeFont(const CGfxFontStyle& font);
    void MergeStyle(uint32_t bit, uint32_t flag, uint32_t style);
    void MergeText(const CGfxText& text);
    // Whether any selected object has that value.
    bool IsOffered(uint32_t bit) const { return (m_record.mask | m_record.differ) & bit; }
    void ShowFont();
    void ShowMotion();

    void ChangeFont(uint32_t bit, float& field, double value);
    void OnSlantTyped(double degrees);
    void OnSpeedTyped(double speed);
    void ChooseDirection();
    void SendSpeed(double magnitude);
    // Forwards, then backwards; none when the selected objects are not all crawls or all rolls.
    QStringList GetDirectionNames() const;

    CMFontComboBox m_face;
    bool m_backwards = false; // the speed is negative: to the right, or down
};
