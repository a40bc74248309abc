#include "common/tree/NameValueList.h"

#include "common/foundation/NumberText.h"
#include "common/foundation/XmlNode.h"

namespace {

constexpr int kMaxQueryTextLength = 255;

// These elements carry a name that cannot be an element's own.
bool IsCarrierName(const QString& name) {
    return name == "_Par" || name == "_Set";
}

} // namespace

int CNameValueList::IndexOf(const QString& name) const {
    const auto found = std::ranges::find(m_pairs, name, &Pair::name);
    return found == m_pairs.end() ? -1 : int(found - m_pairs.begin());
}

const QString* CNameValueList::FindValue(const QString& name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &m_pairs[index].value;
}

QString CNameValueList::GetValueOr(const QString& name, const QString& fallback) const {
    const QString* value = FindValue(name);
    return value ? *value : fallback;
}

int CNameValueList::GetValueInt(const QString& name, int fallback) const {
    const QString* value = FindValue(name);
    return value ? ParseInt(*value) : fallback;
}

int CNameValueList::Add(const QString& name, const QString& value) {
    m_pairs.push_back({name, value});
    return GetCount() - 1;
}

void CNameValueList::AddIfMissing(const QString& name, const QString& value) {
    if (IndexOf(name) < 0)
        Add(name, value);
}

void CNameValueList::Set(const QString& name, const QString& value) {
    if (const int index = IndexOf(name); index >= 0)
        SetValueAt(index, value);
    else
        Add(name, value);
}

void CNameValueList::SetInt(const QString& name, int value) {
    Set(name, QString::number(value));
}

int CNameValueList::RemoveByName(const QString& name) {
    return int(std::erase_if(m_pairs, [name](const Pair& pair) { return pair.name == name; }));
}

void CNameValueList::ParseQuery(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && (text[start] == '?' || text[start].isSpace()))
        ++start;
    for (qsizetype equals = 0; (equals = text.indexOf('=', start)) >= 0;) {
        qsizetype end = text.indexOf('&', equals);
        if (end < 0)
            end = text.size();
        AddIfMissing(text.sliced(start, equals - start).trimmed().left(kMaxQueryTextLength),
                     text.sliced(equals + 1, end - equals - 1).left(kMaxQueryTextLength));
        start = end + 1;
    }
}

void CNameValueList::WriteXml(CXmlNode& parent) const {
    for (const auto& [name, value] : m_pairs) {
        CXmlNode* element = IsCarrierName(name) ? nullptr : parent.AddChild(name);
        if (!element) {
            element = parent.AddChild("_Par");
            element->SetAttribute("Nm", name);
        }
        element->SetAttribute("Val", value);
    }
}

void CNameValueList::ReadXml(const CXmlNode& parent) {
    RemoveAll();
    for (const auto& element : parent.GetChildren()) {
        if (const QString* name =
                IsCarrierName(element->GetName()) ? element->FindAttribute("Nm") : &element->GetName())
            Add(*name, element->GetAttribute("Val"));
    }
}
