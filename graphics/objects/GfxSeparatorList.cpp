#include "graphics/objects/GfxSeparatorList.h"

#include "graphics/objects/Fields.h"

namespace {

constexpr char kNodePrefix[] = "Itm";
constexpr char kElement[] = "Sep";

void SeparatorFields(const auto& fields, auto& separator) {
    fields.Optional({"Sep", "Str"}, separator.text);
    fields.Optional({"Fil", "File"}, separator.file);
    fields.Optional({"Siz", "Size"}, separator.size);
    fields.Optional({"Pos", "Pos"}, separator.position);
}

} // namespace

GfxSeparator& CGfxSeparatorList::Add(const QString& text, const QString& file, GfxPictureSize size,
                                     GfxPicturePosition position) {
    return m_separators.emplace_back(GfxSeparator{text, file, size, position});
}

void CGfxSeparatorList::RemoveAt(int index) {
    if (index >= 0 && index < GetCount())
        m_separators.erase(m_separators.begin() + index);
}

const GfxSeparator* CGfxSeparatorList::Match(QStringView text) const {
    for (const GfxSeparator& separator : m_separators) {
        if (!separator.text.isEmpty() && text.startsWith(separator.text))
            return &separator;
    }
    return nullptr;
}

void CGfxSeparatorList::Load(const CFieldReader& in) {
    m_separators.clear();
    for (const CFieldReader& stored : in.List(kNodePrefix, kElement))
        SeparatorFields(stored, m_separators.emplace_back());
}

void CGfxSeparatorList::Save(const CFieldWriter& out) const {
    for (size_t index = 0; index < m_separators.size(); ++index)
        SeparatorFields(out.ListEntry(kNodePrefix, index, kElement), m_separators[index]);
}
