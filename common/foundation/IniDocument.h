#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The text of an INI file, edited line by line so that comments, order and encoding survive. Of repeated sections
// and keys the first value counts. CSettingsStore is the way to use it.
class CIniDocument {
public:
    explicit CIniDocument(const QByteArray& content);
    QByteArray GetContent() const;

    std::optional<QString> Find(const QString& section, const QString& key) const;
    QStringList GetSections() const;
    QStringList GetKeys(const QString& section) const;

    // False for a name that could not be read back.
    bool Set(const QString& section, const QString& key, const QString& value);
    void DeleteKey(const QString& section, const QString& key);
    void DeleteSection(const QString& section);

private:
    enum class Kind { Other, Header, Entry };
    struct Line {
        QString text;
        Kind kind = Kind::Other;
        QString section; // that the line opens or lies in
        QString key;

        bool IsIn(const QString& sectionName) const;
        bool IsEntry(const QString& sectionName, const QString& keyName) const;
    };

    static Line ParseLine(const QString& text, const QString& currentSection);

    std::vector<Line> m_lines;
    QByteArray m_byteOrderMark;
};
