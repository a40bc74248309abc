#pragma once

#include "graphics/objects/ClipSource.h"
#include "graphics/objects/GfxVideoWindow.h"

// How the compositor plays a clip. Positions are milliseconds; an end of 0 is the end of the file.
struct GfxClipSettings {
    static constexpr uint8_t kLoopRange = 4;
    static constexpr uint8_t kHoldLoopOnLeave = 8;

    uint32_t playFlag = 0;
    uint32_t clipStart = 0;
    uint32_t clipEnd = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    uint8_t speed = 0;
    uint8_t loopFlags = 0; // not 0: the clip loops
    int32_t loopCount = 0;

    bool operator==(const GfxClipSettings&) const = default;
};

// A window that plays a clip. The editor shows one frame of it.
class CGfxClip : public CGfxVideoWindow {
public:
    CGfxClip() : CGfxVideoWindow(GfxObjectType::Clip, 0) {}

    const QString& GetFile() const { return m_file; }
    void SetFile(const QString& path);
    const GfxClipSettings& GetSettings() const { return m_settings; }
    void SetSettings(const GfxClipSettings& settings) { Change(m_settings, settings); }

    // Opens the file and shows its start position. False when that fails or it is open already.
    bool OpenClip();
    // Keeps the picture when the clip has no frame there.
    void ShowPosition(uint32_t milliseconds);
    // 0 until the clip was opened.
    int GetFrameWidth() const { return m_frameWidth; }
    int GetFrameHeight() const { return m_frameHeight; }

    void Draw(GfxGraphics* graphics) override;
    void CopyFrom(const CGfxObject& other) override;

protected:
    void LoadStyle(const CFieldReader& in) override;
    void SaveStyle(const CFieldWriter& out) const override;

private:
    uint32_t GetStartPosition() const;
    void CloseClip();
    void DrawStill(GfxGraphics* graphics);

    QString m_file;
    GfxClipSettings m_settings;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    CClipSource m_source;
    GfxPixels m_frame;
    std::optional<uint32_t> m_position; // none: nothing was grabbed since opening
};
