#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The text of an INI file, edited line by line so that comments, order and encoding survive. Of repeated sections
// and keys the first value counts. CSettingsStore is the way to use it.
//
// A power cut can leave a block of NUL bytes in the file. They end nothing: the lines after them are read as
// usual, and what of a line cannot be read (up to its last NUL, or all of it when it does not decode) is written
// back as it stood, so that no key is lost by rewriting the file.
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
    enum class Encoding { SystemCodePage, Utf8, Utf16 };
    struct Line {
        QString text;
        Kind kind = Kind::Other;
        QString section; // that the line opens or lies in
        QString key;
        QByteArray damaged; // the bytes that could not be read, in the file's encoding, ahead of the text

        bool IsIn(const QString& sectionName) const;
        bool IsEntry(const QString& sectionName, const QString& keyName) const;
    };

    static Line ParseLine(const QString& text, const QString& currentSection);
    void ReadLine(QByteArrayView bytes);
    QByteArray Encode(const QString& text) const;

    std::vector<Line> m_lines;
    QByteArray m_byteOrderMark;
    Encoding m_encoding = Encoding::SystemCodePage;
    bool m_windows1252 = false; // a file without mark that is not valid UTF-8
};
