#pragma once

#include <QString>
#include <vector>

class CXmlNode;

// A small ordered dictionary of texts. Names are compared exactly and may repeat; the first pair wins a look-up.
class CNameValueList {
public:
    struct Pair {
        QString name;
        QString value;

        bool operator==(const Pair&) const = default;
    };

    int GetCount() const { return int(m_pairs.size()); }
    bool IsEmpty() const { return m_pairs.empty(); }
    auto begin() const { return m_pairs.begin(); }
    auto end() const { return m_pairs.end(); }

    // The index must be valid.
    const QString& GetName(int index) const { return m_pairs[index].name; }
    const QString& GetValue(int index) const { return m_pairs[index].value; }
    void SetValueAt(int index, const QString& value) { m_pairs[index].value = value; }

    // -1, null and the fallback for a name that is missing.
    int IndexOf(const QString& name) const;
    const QString* FindValue(const QString& name) const;
    QString GetValueOr(const QString& name, const QString& fallback = {}) const;
    int GetValueInt(const QString& name, int fallback = 0) const;

    // Appends even when the name is there, and gives the new index.
    int Add(const QString& name, const QString& value);
    void AddIfMissing(const QString& name, const QString& value);
    void Set(const QString& name, const QString& value);
    void SetInt(const QString& name, int value);
    // Gives the number of pairs removed.
    int RemoveByName(const QString& name);
    void RemoveAll() { m_pairs.clear(); }

    // Adds the pairs of "?name=value&name=value" whose names are missing.
    void ParseQuery(const QString& text);
    // One child element for each pair. Reading replaces the list.
    void WriteXml(CXmlNode& parent) const;
    void ReadXml(const CXmlNode& parent);

    bool operator==(const CNameValueList&) const = default;

private:
    std::vector<Pair> m_pairs;
};
