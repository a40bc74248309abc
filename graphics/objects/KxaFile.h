#pragma once

#include "graphics/objects/GfxPixels.h"
#include "platform/system/Geometry.h"

#include <QByteArray>
#include <QString>
#include <optional>

class CStorageNode;

// The colours of the canvas on each side of a frame's rectangle. Top and bottom span the whole width.
struct KxaFillColors {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;

    bool operator==(const KxaFillColors&) const = default;
};

struct CKxaFrame {
    QByteArray data; // the rectangle's pixels as a zlib stream; identical frames share the bytes
    CRect rect{};    // on the canvas
    KxaFillColors fill;
};

// A decoded frame. Its rectangle starts inside the canvas and may be empty.
struct KxaPicture {
    CRect rect{};
    KxaFillColors fill;
    std::vector<uint32_t> pixels;

    // Writes the whole canvas, as far as the target reaches.
    void Compose(const GfxPixelView& canvas) const;
};

// An animation: 32-bit pictures on one canvas, each compressed and cut to the rectangle that holds its content.
// Once loaded, any number of threads may decode from it.
class CKxaFile {
public:
    static constexpr uint32_t kVersion = 2;
    static constexpr uint32_t kOptionRegion = 1;
    static constexpr uint32_t kOptionSharedFrames = 2;

    CKxaFile() = default;
    // An animation to be filled with AddFrame.
    CKxaFile(int width, int height) : m_version(kVersion), m_width(width), m_height(height) {}

    // Both leave the object empty on failure.
    bool Load(const QString& path);
    // Reads the pixels of frame 0 only; the other frames are counted and have no data.
    bool LoadFirstFrame(const QString& path);
    void Reset() { *this = {}; }
    void AddFrame(CKxaFrame frame) { m_frames.push_back(std::move(frame)); }

    uint32_t GetVersion() const { return m_version; }
    uint32_t GetOptions() const { return m_options; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    // Null outside the animation.
    const CKxaFrame* GetFrame(int index) const;
    // None for a frame that is missing, has no data or is damaged.
    std::optional<KxaPicture> DecodeFrame(int index) const;

private:
    bool ReadHeader(const CStorageNode& root);
    CKxaFrame ReadFrame(const CStorageNode& node) const;

    uint32_t m_version = 0;
    uint32_t m_options = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<CKxaFrame> m_frames;
};
