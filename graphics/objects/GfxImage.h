#pragma once

#include "graphics/draw2d/GfxRef.h"
#include "graphics/objects/GfxObject.h"

// What an image object's file is: the picture, a folder of pictures, or an XML file in which the template finds the
// picture's path.
enum class GfxImageSource : uint8_t { File, Folder, DataFile };

// A picture scaled into the object's rectangle.
class CGfxImage : public CGfxPictureObject {
public:
    CGfxImage() : CGfxPictureObject(GfxObjectType::Image) {}

    // These three setters drop the loaded picture; the next drawing loads it again.
    const QString& GetFile() const { return m_file; }
    void SetFile(const QString& path);
    const QString& GetTemplate() const { return m_template; }
    void SetTemplate(const QString& text);
    GfxImageSource GetSourceType() const { return m_sourceType; }
    void SetSourceType(GfxImageSource type);
    // Milliseconds for which the compositor shows each picture of a sequence.
    uint32_t GetStay() const { return m_stay; }
    void SetStay(uint32_t milliseconds) { Change(m_stay, milliseconds); }

    // False when the source names no picture. One that cannot be decoded has the size 0 and draws nothing.
    bool LoadPicture();
    int GetPictureWidth() const { return m_pictureWidth; }
    int GetPictureHeight() const { return m_pictureHeight; }

    void Draw(GfxGraphics* graphics) override;
    void DrawStatic(GfxGraphics* graphics) override;
    void CopyFrom(const CGfxObject& other) override;
    void Load(const CFieldReader& in) override;
    void Save(const CFieldWriter& out) const override;

private:
    QString FindPicture() const;

    GfxImageSource m_sourceType = GfxImageSource::File;
    QString m_file;
    QString m_template;
    uint32_t m_stay = 1000;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    std::optional<GfxBitmapRef> m_picture;
};
