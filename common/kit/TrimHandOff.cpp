#include "common/kit/TrimHandOff.h"

#include "common/foundation/NumberText.h"
#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"

namespace {

constexpr char kRootElement[] = "Velt_Trimmer";
constexpr char kFileElement[] = "File";
constexpr size_t kCharacterSize = 2;

} // namespace

std::optional<TrimHandOff> TrimHandOff::Parse(const QString& text) {
    CXmlNode document;
    const CXmlNode* root = document.Parse(text) ? document.FindChild(kRootElement) : nullptr;
    const CXmlNode* file = root ? root->FindChild(kFileElement) : nullptr;
    if (!file)
        return std::nullopt;
    TrimHandOff result = {.caller = static_cast<uint32_t>(root->GetAttributeHex64("HWNDCaller")),
                          .idText = file->GetAttribute("ID"),
                          .path = file->GetAttribute("Path"),
                          .selectedIndex = file->GetAttributeInt("SelIdx")};
    result.segments.LoadXml(*file);
    return result;
}

std::optional<TrimHandOff> TrimHandOff::Read(std::span<const uint8_t> block) {
    // A copy, because the other process can change the block at any moment.
    const QString text = FromUtf16Le(QByteArrayView(block).toByteArray());
    const bool terminated = size_t(text.size()) < block.size() / kCharacterSize;
    return terminated ? Parse(text) : std::nullopt;
}

uint32_t TrimHandOff::GetId() const {
    return static_cast<uint32_t>(ParseHex64(idText));
}

QString TrimHandOff::GetXml() const {
    CXmlNode root(kRootElement);
    if (caller != 0)
        root.SetAttributeHex("HWNDCaller", caller, true);
    CXmlNode& file = *root.AddChild(kFileElement);
    if (!idText.isEmpty())
        file.SetAttribute("ID", idText);
    file.SetAttribute("Path", path);
    if (selectedIndex > 0)
        file.SetAttributeInt("SelIdx", selectedIndex);
    segments.SaveXml(file);
    return root.GetXml();
}

size_t TrimHandOff::Write(std::span<uint8_t> block) const {
    const QByteArray bytes = ToUtf16Le(GetXml()).append(kCharacterSize, '\0');
    if (size_t(bytes.size()) > block.size())
        return 0;
    std::ranges::copy(bytes, block.begin());
    return size_t(bytes.size());
}
