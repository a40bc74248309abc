#pragma once

#include "graphics/objects/GfxObject.h"

#include <QTime>

struct GfxClockHand {
    QString file; // a picture of the whole dial with this hand at 12 o'clock
    bool shown = true;
    bool on = true; // the designer's switch

    bool operator==(const GfxClockHand&) const = default;
};

// An analog clock: a rectangular face with up to three hands that show the local time of each drawing.
class CGfxClock : public CGfxObject {
public:
    enum Hand { kSeconds, kMinutes, kHours, kHandCount };

    CGfxClock();

    const GfxClockHand& GetHand(Hand hand) const { return m_hands[hand]; }
    void SetHand(Hand hand, const GfxClockHand& value) { Change(m_hands[hand], value); }

    void DrawAt(GfxGraphics* graphics, QTime time) const;
    void Draw(GfxGraphics* graphics) override { DrawAt(graphics, QTime::currentTime()); }
    void CopyFrom(const CGfxObject& other) override;

protected:
    void LoadStyle(const CFieldReader& in) override;
    void SaveStyle(const CFieldWriter& out) const override;
    float GetDefaultOutlineWidth() const override { return 0; }

private:
    void DrawHand(GfxGraphics* graphics, const GfxClockHand& hand, float degrees) const;

    std::array<GfxClockHand, kHandCount> m_hands;
};
