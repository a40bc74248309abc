#include "common/kit/XTrimSegList.h"

#include "common/foundation/XmlNode.h"

namespace {

constexpr char kSegmentElement[] = "Seg";

} // namespace

int CXTrimSegList::Add(const CXTrimmerSegment& segment) {
    m_segments.push_back(segment);
    return GetCount() - 1;
}

void CXTrimSegList::InsertAt(int index, const CXTrimmerSegment& segment) {
    m_segments.insert(begin() + std::clamp(index, 0, GetCount()), segment);
    ++m_revision;
}

void CXTrimSegList::RemoveAt(int index) {
    if (!IsValidIndex(index))
        return;
    m_segments.erase(begin() + index);
    ++m_revision;
}

void CXTrimSegList::RemoveAll() {
    m_segments.clear();
    ++m_revision;
}

void CXTrimSegList::LoadXml(const CXmlNode& element) {
    RemoveAll();
    for (const auto& child : element.GetChildren())
        if (child->GetName() == kSegmentElement)
            Add({static_cast<uint32_t>(child->GetAttributeInt64("D")), child->GetAttributeInt64("I"),
                 child->GetAttributeInt64("O")});
}

void CXTrimSegList::SaveXml(CXmlNode& element) const {
    for (const CXTrimmerSegment& segment : m_segments) {
        if (!segment.IsWritten())
            continue;
        CXmlNode* const child = element.AddChild(kSegmentElement);
        const std::pair<const char*, int64_t> attributes[] = {
            {"D", static_cast<int32_t>(segment.D)}, {"I", segment.I}, {"O", segment.O}};
        for (const auto& [name, value] : attributes)
            if (value != 0)
                child->SetAttributeInt64(name, value);
    }
}
