#pragma once

#include "platform/system/Geometry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <span>

// The settings in one INI file. Section and key names ignore case. Nothing is cached: every call reads the file
// and every change replaces it atomically, keeping all other lines, so any number of objects, threads and
// processes may share it with the operator's editor. The writing calls return false when the file stays unwritten.
class CSettingsStore {
public:
    static constexpr int kMaxStringLength = 512;

    explicit CSettingsStore(QString path) : m_path(std::move(path)) {}
    CSettingsStore(const CSettingsStore& other) : m_path(other.m_path) {}
    CSettingsStore& operator=(const CSettingsStore& other) {
        m_path = other.m_path;
        m_failing = false;
        return *this;
    }
    const QString& GetPath() const { return m_path; }
    // Whether the last change through this object could not be written; the file then stays as it was.
    bool IsFailing() const { return m_failing; }

    enum class EditResult { Done, Refused, Unwritten };

    // False, with an empty text, when the value is missing or empty.
    bool GetString(const QString& section, const QString& key, QString& text) const;
    // The fallback only when the key is missing.
    QString GetStringOr(const QString& section, const QString& key, const QString& fallback = {}) const;
    // Line breaks become blanks.
    bool WriteString(const QString& section, const QString& key, const QString& text);

    // The fallback when the value is missing or empty.
    int GetInt(const QString& section, const QString& key, int fallback) const;
    bool WriteInt(const QString& section, const QString& key, int value);

    // Stored as hexadecimal digits followed by a sum byte. Nothing unless the size and the sum are right.
    std::optional<QByteArray> GetBinary(const QString& section, const QString& key, qsizetype size) const;
    bool WriteBinary(const QString& section, const QString& key, QByteArrayView bytes);

    bool HasKey(const QString& section, const QString& key) const;
    // In file order.
    QStringList GetSections() const;
    QStringList GetKeys(const QString& section) const;
    bool DeleteKey(const QString& section, const QString& key);
    bool DeleteSection(const QString& section);

private:
    bool Note(EditResult result) {
        m_failing = result == EditResult::Unwritten;
        return result == EditResult::Done;
    }

    QString m_path;
    std::atomic<bool> m_failing = false;
};

// The program's own settings, published by its start-up. While it is null, callers skip reading and writing.
extern CSettingsStore* g_Settings;

// The same, and further value forms, for any file. Doubles are invariant, with up to four decimals.
QString ReadIniString(const QString& section, const QString& key, const QString& fallback, const QString& file);
bool WriteIniString(const QString& section, const QString& key, const QString& text, const QString& file);
int ReadIniInt(const QString& section, const QString& key, int fallback, const QString& file);
bool WriteIniInt(const QString& section, const QString& key, int value, const QString& file);
double ReadIniDouble(const QString& section, const QString& key, double fallback, const QString& file);
bool WriteIniDouble(const QString& section, const QString& key, double value, const QString& file);

// "left,top,right,bottom". False, with the rectangle unchanged, unless all four are there.
bool ReadIniRect(const QString& section, const QString& key, CRect& rect, const QString& file);
bool WriteIniRect(const QString& section, const QString& key, const CRect& rect, const QString& file);

// Separated by commas. Returns how many were read; further values stay as they are.
int ReadIniIntList(const QString& section, const QString& key, std::span<int> values, const QString& file);
bool WriteIniIntList(const QString& section, const QString& key, std::span<const int> values, const QString& file);

// Separated by blanks. Missing values become the fallback.
void ReadIniFloatList(const QString& section, const QString& key, std::span<float> values, float fallback,
                      const QString& file);
bool WriteIniFloatList(const QString& section, const QString& key, std::span<const float> values, const QString& file);
