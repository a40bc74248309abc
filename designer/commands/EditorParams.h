#pragma once

#include "graphics/objects/GfxCharts.h"
#include "graphics/objects/GfxClock.h"
#include "graphics/objects/GfxImage.h"
#include "graphics/objects/GfxShapes.h"

#include <variant>

// The editing commands. The comments name the parameter that each takes; the others take none.
enum class EditorCmdCode {
    Delete = 1,
    Move,              // MoveParams
    Duplicate,         // MoveParams
    Scale,             // ScaleParams
    Crop,              // CropParams
    SetCorners,        // CornerParams
    SetTextAttributes, // TextAttrParams
    SetText,           // QString
    SetSpeed,          // TextAttrParams
    SetLoop,           // TextAttrParams
    SetOff,            // TextAttrParams
    SetClockFormat,    // QString
    SetClockOffset,    // int32_t, seconds
    SetFaceFill,       // CGfxFill
    SetLineFill,       // CGfxFill
    SetShadowFill,     // CGfxFill
    SetBackground,     // CGfxFill
    SetShadow,         // ShadowParams
    SetOutline,        // OutlineParams
    SetBar,            // BarParams
    SetAnimation,      // AnimParams
    SetClip,           // ClipParams
    SetLive,           // LiveParams
    SetAnalogClock,    // AClockParams
    Nothing,
    SetLine, // LineParams
    CircleToPye,
    RectToBar,
    SetCircle,      // CircleParams
    SetPyeSegments, // CircleParams
    BringToFront,
    SendToBack,
    MoveUp,
    MoveDown,
    Group,
    Ungroup,
    AlignLeft,
    AlignTop,
    AlignRight,
    AlignBottom,
    ConvertToCrawl,
    ConvertToRoll,
    ConvertToText,
    SetImage, // ImageParams
};

// Lengths are in page pixels.
struct MoveParams {
    float dx = 0;
    float dy = 0;
};

struct ScaleParams {
    double sx = 1;
    double sy = 1;
    GfxPointF origin;
};

struct CropParams {
    int entry = 0; // of the selection
    GfxCrop crop;
};

// The head of every attribute record. Each record names its own bits.
struct ChangeMasks {
    uint32_t mask = 0;   // the values to apply
    uint32_t differ = 0; // for a property page: the values that differ among the selected objects

    bool Has(uint32_t bits) const { return (mask & bits) != 0; }

    template <class Value>
    void Apply(uint32_t bits, Value& target, const Value& value) const {
        if (Has(bits))
            target = value;
    }
};

struct CornerParams : ChangeMasks {
    // Of the top left corner; shift them left by a CGfxCornerStyle::Corner.
    enum : uint32_t { kRadius = 0x01, kStyle = 0x10 };
    CGfxCornerStyle corners;
};

struct TextAttrParams : ChangeMasks {
    // Besides the GfxFontMask bits.
    enum : uint32_t { kAlign = 0x1000, kSpeed = 0x2000, kLoop = 0x4000, kOff = 0x8000 };
    CGfxFontStyle font;
    GfxTextAlign align = GfxTextAlign::Left;
    uint8_t loop = 0;
    uint8_t off = 0; // see CGfxText::GetSpacing
    float speed = 0;
};

struct ShadowParams : ChangeMasks {
    enum : uint32_t { kType = 0x01, kOffset = 0x02, kAngle = 0x04 };
    CGfxShadowStyle shadow;
};

struct OutlineParams : ChangeMasks {
    enum : uint32_t { kWidth = 0x01, kJoin = 0x02, kDash = 0x04, kPosition = 0x08 };
    CGfxLineStyle line;
};

struct BarParams : ChangeMasks {
    enum : uint32_t { kFullValue = 0x01, kGap = 0x02, kBaseLine = 0x04, kGapType = 0x08, kSegments = 0x100 };
    GfxBarSettings settings;
    std::vector<GfxSegment> segments;
};

struct AnimParams : ChangeMasks {
    enum : uint32_t { kPlayFlag = 0x01, kFile = 0x02, kLoopFlags = 0x04, kLoopCount = 0x08 };
    uint32_t playFlag = 0;
    uint8_t loopFlags = 0;
    int32_t loopCount = 0;
    QString file;
};

// Milliseconds; an end of 0 is the end of the file.
struct ClipPositions {
    uint32_t clipStart = 0;
    uint32_t clipEnd = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;

    bool operator==(const ClipPositions&) const = default;
};

struct ClipParams : ChangeMasks {
    enum : uint32_t { kFile = 0x02, kLoopFlags = 0x04, kDisplayFlags = 0x10, kPositions = 0x20 };
    uint8_t loopFlags = 0;
    uint8_t displayFlags = 0;
    QString file;
    ClipPositions positions;
};

struct LiveParams : ChangeMasks {
    enum : uint32_t {
        kInput = 0x01,
        kDisplayFlags = 0x02,
        kCropLeft = 0x04,
        kCropTop = 0x08,
        kCropRight = 0x10,
        kCropBottom = 0x20,
        kRotation = 0x40,
    };
    int input = 0;
    GfxCrop crop; // of the input's picture
    uint8_t displayFlags = 0;
    float rotation = 0;
};

struct AClockParams : ChangeMasks {
    // Of the second hand; shift them left by a CGfxClock::Hand.
    enum : uint32_t { kFile = 0x01, kOn = 0x10 };
    std::array<QString, CGfxClock::kHandCount> files;
    std::array<bool, CGfxClock::kHandCount> on{};
};

struct LineParams : ChangeMasks {
    enum : uint32_t { kSize = 0x01, kDash = 0x02 };
    CGfxLineAttr line;
};

struct CircleParams : ChangeMasks {
    enum : uint32_t { kTotal = 0x01, kStart = 0x02, kSize = 0x04, kSegments = 0x100 };
    CGfxCircleAttr circle;                // its total, start and size
    std::vector<CGfxCircleAttr> segments; // of each, all but its total and start
};

struct ImageParams : ChangeMasks {
    // Either of the first two applies the template as well.
    enum : uint32_t { kSourceType = 0x01, kFile = 0x02, kStay = 0x04 };
    GfxImageSource sourceType = GfxImageSource::File;
    uint32_t stay = 0;
    QString file;
    QString templateText;
};

using EditorParams = std::variant<std::monostate, MoveParams, ScaleParams, CropParams, CornerParams, TextAttrParams,
                                  QString, int32_t, CGfxFill, ShadowParams, OutlineParams, BarParams, AnimParams,
                                  ClipParams, LiveParams, AClockParams, LineParams, CircleParams, ImageParams>;
