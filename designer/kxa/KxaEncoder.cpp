#include "designer/kxa/KxaEncoder.h"

#include "common/foundation/StorageNode.h"
#include "graphics/image/ImageFile.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

#include <unordered_map>
#include <zlib.h>

namespace {

bool IsUniform(const GfxPixels& canvas, const CRect& area, uint32_t color) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (canvas.At(x, y) != color)
                return false;
        }
    }
    return true;
}

// A frame without its data. Each cut stops at the opposite one, so the rectangle may end up empty, but never inverted.
CKxaFrame CropFrame(const GfxPixels& canvas) {
    CRect rect{0, 0, canvas.width, canvas.height};
    KxaFillColors fill{.top = canvas.At(0, 0), .bottom = canvas.At(0, rect.bottom - 1)};
    const auto rowIs = [&](int y, uint32_t color) { return IsUniform(canvas, {0, y, canvas.width, y + 1}, color); };
    const auto columnIs = [&](int x, uint32_t color) {
        return IsUniform(canvas, {x, rect.top, x + 1, rect.bottom}, color);
    };

    while (rect.top < rect.bottom && rowIs(rect.top, fill.top))
        ++rect.top;
    if (rect.IsEmpty())
        return {.rect = {canvas.width, 0, canvas.width, canvas.height}, .fill = {.left = fill.top, .top = fill.top}};
    while (rect.top < rect.bottom && rowIs(rect.bottom - 1, fill.bottom))
        --rect.bottom;

    fill.left = canvas.At(0, rect.top);
    fill.right = canvas.At(rect.right - 1, rect.top);
    while (!rect.IsEmpty() && columnIs(rect.left, fill.left))
        ++rect.left;
    while (!rect.IsEmpty() && columnIs(rect.right - 1, fill.right))
        --rect.right;
    return {.rect = rect, .fill = fill};
}

// An empty block is one pixel of 0, because a frame without data ends the animation.
std::vector<uint32_t> CopyBlock(const GfxPixels& canvas, const CRect& rect) {
    if (rect.IsEmpty())
        return {0};
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(rect.Width()) * size_t(rect.Height()));
    for (int y = rect.top; y < rect.bottom; ++y) {
        const auto row = canvas.data.begin() + ptrdiff_t{y} * canvas.width;
        pixels.insert(pixels.end(), row + rect.left, row + rect.right);
    }
    return pixels;
}

// The whole canvas when no frame has pixels of its own.
CRect ComputeCommonRect(const CKxaFile& animation) {
    CRect common;
    for (int index = 0; index < animation.GetFrameCount(); ++index)
        common = common.United(animation.GetFrame(index)->rect);
    return common.IsEmpty() ? CRect{0, 0, animation.GetWidth(), animation.GetHeight()} : common;
}

// The frame as it is stored for a canvas cut to `area`, without the fills that nothing shows.
CKxaFrame MoveIntoArea(CKxaFrame frame, const CRect& area) {
    const auto [width, height] = area.Size();
    CRect& rect = frame.rect;
    KxaFillColors& fill = frame.fill;
    rect.Offset(-area.TopLeft());
    rect = {std::clamp(rect.left, 0, width), std::clamp(rect.top, 0, height), std::clamp(rect.right, 0, width),
            std::clamp(rect.bottom, 0, height)};

    // An empty rectangle may lie outside the area, and a right or bottom edge of 0 would read as "no rectangle".
    if (rect.bottom == 0) {
        rect = {width, 0, width, height};
        fill.left = fill.bottom;
    } else if (rect.right == 0) {
        rect.left = rect.right = width;
        fill.left = fill.right;
    }
    fill = {rect.left > 0 ? fill.left : 0, rect.top > 0 ? fill.top : 0, rect.right < width ? fill.right : 0,
            rect.bottom < height ? fill.bottom : 0};
    return frame;
}

void WriteFrame(CStorageNode& node, const CKxaFrame& frame, CSize canvas) {
    node.PutBlob("BIT", frame.data);
    if (frame.rect != CRect::FromSize({}, canvas))
        node.PutRect("Rct", frame.rect);
    const std::pair<const char*, uint32_t> fills[] = {
        {"ClL", frame.fill.left}, {"ClT", frame.fill.top}, {"ClR", frame.fill.right}, {"ClB", frame.fill.bottom}};
    for (const auto& [name, color] : fills) {
        if (color != 0)
            node.PutDword(name, color);
    }
}

// The frames stored so far, by the checksum of their data.
class CStoredFrames {
public:
    // The index of an earlier frame that shows the same picture. Without one, this frame is remembered.
    std::optional<int> FindOrAdd(const CKxaFrame& frame, int index) {
        const uLong checksum = adler32_z(0, reinterpret_cast<const Bytef*>(frame.data.data()), frame.data.size());
        std::vector<Entry>& candidates = m_frames[checksum];
        for (const auto& [earlier, earlierIndex] : candidates) {
            if (earlier.rect == frame.rect && earlier.fill == frame.fill && earlier.data == frame.data)
                return earlierIndex;
        }
        candidates.emplace_back(frame, index);
        return std::nullopt;
    }

private:
    using Entry = std::pair<CKxaFrame, int>;

    std::unordered_map<uLong, std::vector<Entry>> m_frames;
};

} // namespace

QString GetSequencePrefix(const QString& file) {
    QString prefix = ExtractFileTitle(file);
    while (!prefix.isEmpty() && prefix.back() >= u'0' && prefix.back() <= u'9')
        prefix.chop(1);
    return prefix;
}

QStringList ListImageSequence(const QString& firstFile) {
    const QString prefix = GetSequencePrefix(firstFile);
    const QString digits = ExtractFileTitle(firstFile).mid(prefix.size());
    bool isNumbered = false;
    uint64_t number = digits.toULongLong(&isNumbered);

    QStringList files{firstFile};
    while (isNumbered) {
        const QString next = ExtractFolder(firstFile) + prefix +
                             QString::number(++number).rightJustified(digits.size(), u'0') +
                             ExtractExtension(firstFile);
        if (!FileExists(next))
            break;
        files << next;
    }
    return files;
}

GfxPixels LoadCanvas(const QString& path, CSize size) {
    const std::unique_ptr<CImageFile> image = LoadImageFile(path);
    if (!image)
        return {};
    if (size.IsEmpty())
        size = {image->GetWidth(), image->GetHeight()};
    GfxPixels canvas(size.cx, size.cy);
    if (!canvas.IsEmpty())
        image->CopyPixels32Rect(canvas.data.data(), 0, 0, size.cx, std::min(size.cy, image->GetHeight()));
    return canvas;
}

std::optional<CKxaFrame> EncodeKxaFrame(const GfxPixels& canvas) {
    CKxaFrame frame = CropFrame(canvas);
    const std::vector<uint32_t> pixels = CopyBlock(canvas, frame.rect);
    const uLong size = pixels.size() * sizeof(uint32_t);
    uLongf packedSize = compressBound(size);
    frame.data.resize(qsizetype(packedSize));
    if (compress2(reinterpret_cast<Bytef*>(frame.data.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(pixels.data()), size, Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    frame.data.truncate(qsizetype(packedSize));
    frame.data.squeeze();
    return frame;
}

bool SaveKxaFile(const CKxaFile& animation, const QString& path, const std::function<void(int)>& progress) {
    const CRect area = ComputeCommonRect(animation);
    const bool isCut = area.Size() != CSize{animation.GetWidth(), animation.GetHeight()};
    CStorageNode root("KXA");
    root.PutDword("Ver", CKxaFile::kVersion);
    root.PutInt("Num", animation.GetFrameCount());
    root.PutInt("W", area.Width());
    root.PutInt("H", area.Height());
    root.PutDword("Opt", CKxaFile::kOptionSharedFrames | (isCut ? CKxaFile::kOptionRegion : 0));

    CStoredFrames stored;
    for (int index = 0; index < animation.GetFrameCount(); ++index) {
        const CKxaFrame frame = MoveIntoArea(*animation.GetFrame(index), area);
        CStorageNode& node = *root.AddChild(QByteArray::number(index, 16));
        if (const std::optional<int> earlier = frame.rect.IsEmpty() ? std::nullopt : stored.FindOrAdd(frame, index))
            node.PutInt("IND", *earlier);
        else
            WriteFrame(node, frame, area.Size());
        progress(index + 1);
    }
    return root.SaveFile(path);
}
