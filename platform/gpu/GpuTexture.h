#pragma once

#include "platform/gpu/GpuDevice.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

enum class GpuFormat {
    Bgra, // four bytes a texel, which a shader reads as .b, .g, .r and .a
    Byte, // one, read as .r
};

using GpuTexturePtr = std::shared_ptr<CGpuTexture>;

// Pixels on the card, to be drawn from and into. Areas are cut to the texture; pitches are bytes, in whole texels.
class CGpuTexture {
public:
    // The content is undefined. Null, with the reason in `result`, when the card cannot hold it.
    static GpuTexturePtr Create(GpuDevicePtr device, CSize size, GpuFormat format = GpuFormat::Bgra,
                                GpuResult* result = nullptr);
    CGpuTexture(const CGpuTexture&) = delete;
    CGpuTexture& operator=(const CGpuTexture&) = delete;
    ~CGpuTexture();

    CSize GetSize() const { return m_size; }
    CRect GetRect() const { return CRect::FromSize({}, m_size); }
    // Rises whenever the texture is written or becomes the target.
    uint64_t GetVersion() const { return m_version; }

    // These two change the device's target.
    void Clear();
    // Waits for the drawing. `pixels` is where the texture's first texel would go; false when the device has failed.
    bool Read(const CRect& area, void* pixels, ptrdiff_t pitch) const;
    // `pixels` is where the area's first texel goes.
    bool ReadArea(const CRect& area, void* pixels, ptrdiff_t pitch) const;
    // `pixels` is what the texture's first texel would come from.
    void Write(const CRect& area, const void* pixels, ptrdiff_t pitch);
    // `pixels` holds the area alone, from its first texel on.
    void WriteArea(const CRect& area, const void* pixels, ptrdiff_t pitch);

private:
    friend class CGpuDevice;

    CGpuTexture(GpuDevicePtr device, CSize size, GpuFormat format);
    GpuResult Allocate();
    // `first` is the part's first texel.
    void WritePart(const CRect& part, const void* first, ptrdiff_t pitch);
    bool ReadPart(const CRect& part, void* first, ptrdiff_t pitch) const;
    int GetTexelBytes() const { return m_format == GpuFormat::Bgra ? 4 : 1; }
    ptrdiff_t GetOffset(const CRect& area, ptrdiff_t pitch) const {
        return area.top * pitch + area.left * GetTexelBytes();
    }

    const GpuDevicePtr m_device;
    const CSize m_size;
    const GpuFormat m_format;
    unsigned m_name = 0;
    std::atomic<uint64_t> m_version = 1;
    uint64_t m_mipmapVersion = 0;
};
