#pragma once

#include "graphics/objects/GfxObject.h"
#include "graphics/objects/KxaStill.h"

// How the compositor plays an animation.
struct GfxKxaSettings {
    static constexpr uint8_t kLoop = 1;
    static constexpr uint8_t kWholeRange = 4; // the two frames mark the loop only
    static constexpr uint8_t kNoJumpToOut = 8;

    uint32_t playFlag = 0;
    uint16_t firstFrame = 0;
    uint16_t lastFrame = 0; // exclusive; 0 is the end
    uint8_t speed = 0;
    uint8_t loopFlags = 0;
    int32_t loopCount = 0; // below 1: endless

    bool operator==(const GfxKxaSettings&) const = default;
};

// An animation on a page. The editor shows its first frame; on air the compositor plays it.
class CGfxKxa : public CGfxPictureObject {
public:
    CGfxKxa() : CGfxPictureObject(GfxObjectType::Kxa) {}

    const QString& GetFile() const { return m_file; }
    void SetFile(const QString& path);
    const GfxKxaSettings& GetSettings() const { return m_settings; }
    void SetSettings(const GfxKxaSettings& settings) { Change(m_settings, settings); }

    // Opens the file and shows its first frame. False when that fails or it is open already.
    bool LoadAnimation();
    void ShowFrame(int index) { m_still.ShowFrame(index); }
    // 0 until the animation was loaded.
    int GetCanvasWidth() const { return m_canvasWidth; }
    int GetCanvasHeight() const { return m_canvasHeight; }

    void Draw(GfxGraphics* graphics) override;
    void DrawStatic(GfxGraphics*) override {}
    void CopyFrom(const CGfxObject& other) override;

protected:
    // The settings take the place of the fills and styles.
    void LoadStyle(const CFieldReader& in) override;
    void SaveStyle(const CFieldWriter& out) const override;

private:
    QString m_file;
    GfxKxaSettings m_settings;
    int m_canvasWidth = 0;
    int m_canvasHeight = 0;
    CKxaStill m_still;
};
