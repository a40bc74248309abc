#include "graphics/objects/KxaFile.h"

#include "common/foundation/PixelBlocks.h"
#include "common/foundation/StorageNode.h"

#include <algorithm>
#include <zlib.h>

namespace {

constexpr char kRootName[] = "KXA";
constexpr char kPixels[] = "BIT";
constexpr uint32_t kFirstVersionWithRegions = 2;

CStorageNode* FindFrame(const CStorageNode& root, int index) {
    return root.FindChild(QByteArray::number(index, 16));
}

} // namespace

void KxaPicture::Compose(const GfxPixelView& canvas) const {
    const CRect whole{0, 0, canvas.width, canvas.height};
    const auto address = [&](const CRect& area) {
        return reinterpret_cast<uint32_t*>(static_cast<char*>(canvas.pixels) + ptrdiff_t{area.top} * canvas.stride) +
               area.left;
    };
    const auto fillBand = [&](const CRect& band, uint32_t color) {
        const CRect area = band.Intersected(whole);
        FillRect32(address(area), canvas.stride / 4, color, area.Width(), area.Height());
    };
    fillBand({0, 0, canvas.width, rect.top}, fill.top);
    fillBand({0, rect.bottom, canvas.width, canvas.height}, fill.bottom);
    fillBand({0, rect.top, rect.left, rect.bottom}, fill.left);
    fillBand({rect.right, rect.top, canvas.width, rect.bottom}, fill.right);
    const CRect area = rect.Intersected(whole);
    BlitRect(address(area), canvas.stride, pixels.data(), ptrdiff_t{rect.Width()} * 4, ptrdiff_t{area.Width()} * 4,
             area.Height());
}

bool CKxaFile::ReadHeader(const CStorageNode& root) {
    if (root.GetDword("Ver") > kVersion)
        return false;
    m_version = root.GetDword("Ver");
    m_options = root.GetDword("Opt");
    // A canvas that cannot be held is taken as none, and no frame of it decodes.
    if (GfxPixels::IsValidSize(root.GetDword("W"), root.GetDword("H"))) {
        m_width = root.GetInt("W");
        m_height = root.GetInt("H");
    }
    return true;
}

CKxaFrame CKxaFile::ReadFrame(const CStorageNode& node) const {
    CKxaFrame frame{node.GetBlob(kPixels), {0, 0, m_width, m_height}};
    if (m_version < kFirstVersionWithRegions)
        return frame;
    if (const CRect rect = node.GetRect("Rct"); rect.right != 0 && rect.bottom != 0) {
        frame.rect = {std::min(rect.left, m_width), rect.top, std::min(rect.right, m_width),
                      std::min(rect.bottom, m_height)};
    }
    frame.fill = {node.GetDword("ClL"), node.GetDword("ClT"), node.GetDword("ClR"), node.GetDword("ClB")};
    return frame;
}

bool CKxaFile::Load(const QString& path) {
    Reset();
    CStorageNode root(kRootName);
    if (!root.LoadFile(path) || !ReadHeader(root))
        return false;
    while (const CStorageNode* node = FindFrame(root, GetFrameCount())) {
        if (node->GetValueSize(kPixels) > 0)
            AddFrame(ReadFrame(*node));
        else if (const CKxaFrame* shared = GetFrame(node->GetInt("IND", -1)))
            AddFrame(*shared);
        else
            break;
    }
    return true;
}

bool CKxaFile::LoadFirstFrame(const QString& path) {
    Reset();
    CStorageNode root(kRootName);
    if (!root.OpenHeaders(path) || !root.ReadChildrenData())
        return false;
    CStorageNode* first = FindFrame(root, 0);
    if ((first && !first->ReadChildrenData()) || !ReadHeader(root))
        return false;
    if (first && first->GetValueSize(kPixels) > 0) {
        AddFrame(ReadFrame(*first));
        while (FindFrame(root, GetFrameCount()))
            AddFrame({});
    }
    return true;
}

const CKxaFrame* CKxaFile::GetFrame(int index) const {
    return index >= 0 && index < GetFrameCount() ? &m_frames[index] : nullptr;
}

std::optional<KxaPicture> CKxaFile::DecodeFrame(int index) const {
    const CKxaFrame* frame = GetFrame(index);
    if (m_version == 0 || !GfxPixels::IsValidSize(m_width, m_height) || !frame || frame->data.isEmpty())
        return std::nullopt;
    const CRect& rect = frame->rect;
    if (rect != rect.Normalized() || !CRect{0, 0, m_width, m_height}.Encloses(rect))
        return std::nullopt;

    KxaPicture picture{rect, frame->fill, std::vector<uint32_t>(static_cast<size_t>(rect.Width()) * rect.Height())};
    uLongf size = picture.pixels.size() * sizeof(uint32_t);
    if (size > 0 && uncompress(reinterpret_cast<Bytef*>(picture.pixels.data()), &size,
                               reinterpret_cast<const Bytef*>(frame->data.constData()), frame->data.size()) != Z_OK)
        return std::nullopt;
    return picture;
}
