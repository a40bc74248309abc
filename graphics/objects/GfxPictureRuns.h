#pragma once

#include "graphics/objects/GfxSeparatorList.h"
#include "graphics/objects/GfxTextItem.h"
#include "graphics/objects/KxaStill.h"

// A picture in the flow of a text, at its own size. Its text is the separator that it stands for.
class CGfxPictureRun : public CGfxTextItem {
public:
    GfxItemMetrics Measure() const override;
    float GetLineHeight() const override { return static_cast<float>(m_pictureHeight); }
    float GetVerticalOffset() const override;
    void BuildPath(GfxPath* path) const override;
    void CopyFrom(const CGfxTextItem& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

protected:
    using CGfxTextItem::CGfxTextItem;

    uint32_t m_pictureWidth = 0;
    uint32_t m_pictureHeight = 0;
    GfxPicturePosition m_position = GfxPicturePosition::Center;

private:
    static void PictureFields(const auto& fields, auto& run);
};

// A still picture, painted as the item's face, at its own size or as a square of the font's.
class CGfxAutoSizeRun : public CGfxPictureRun {
public:
    CGfxAutoSizeRun() : CGfxPictureRun(GfxTextItemKind::AutoSizeRun) {}

    void SetPicture(const QString& file, GfxPictureSize size, GfxPicturePosition position);

    GfxItemMetrics Measure() const override;
    float GetLineHeight() const override;
    float GetVerticalOffset() const override;
    void BuildPath(GfxPath* path) const override;
    void CopyFrom(const CGfxTextItem& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

private:
    bool HasFontSize() const { return m_size == GfxPictureSize::Font; }

    GfxPictureSize m_size = GfxPictureSize::Font;
};

// An animation. The item draws a still of it; in a crawl or a roll the compositor plays the file.
class CGfxAnimRun : public CGfxPictureRun {
public:
    struct Playback {
        uint16_t firstFrame = 0;
        uint16_t lastFrame = 0;
        uint8_t speed = 0;
        uint8_t loop = 0;
    };

    CGfxAnimRun() : CGfxPictureRun(GfxTextItemKind::AnimRun) {}

    const QString& GetFile() const { return m_file; }
    void SetAnimation(const QString& file, GfxPicturePosition position);
    // Opens the file and takes its size. False when that fails or it is open already.
    bool LoadAnimation();
    void SetFrame(int index) { m_still.ShowFrame(index); }

    void Draw(GfxGraphics* graphics) override;
    void CopyFrom(const CGfxTextItem& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

private:
    static void AnimationFields(const auto& fields, auto& run);

    QString m_file;
    Playback m_playback;
    CKxaStill m_still;
};
