#include "common/foundation/SettingsStore.h"

#include "common/foundation/IniDocument.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/Text.h"
#include "platform/system/File.h"
#include "platform/system/FolderLock.h"
#include "platform/system/Path.h"

#include <QFileInfo>
#include <numeric>

CSettingsStore* g_Settings = nullptr;

namespace {

std::mutex g_editMutex;

CIniDocument Load(const QString& path) {
    return CIniDocument(ReadFileBytes(path).value_or(QByteArray()));
}

CSettingsStore::EditResult Edit(const QString& path, const std::function<bool(CIniDocument&)>& change) {
    using enum CSettingsStore::EditResult;
    const std::lock_guard lock(g_editMutex);
    const CFolderLock folderLock(QFileInfo(ToSystemPath(path)).absolutePath());
    const auto content = ReadFileBytes(path);
    // A file that is there but cannot be read must not be replaced by a nearly empty one.
    if (!content && GetFileInfo(path))
        return Unwritten;
    CIniDocument document(content.value_or(QByteArray()));
    const QByteArray before = document.GetContent();
    if (!change(document))
        return Refused;
    const QByteArray after = document.GetContent();
    return after == before || WriteFileAtomically(path, after) ? Done : Unwritten;
}

QByteArray ToHexWithSum(QByteArrayView bytes) {
    const auto sum = static_cast<char>(std::accumulate(bytes.begin(), bytes.end(), 0u));
    return bytes.toByteArray().append(sum).toHex().toUpper();
}

QStringList ReadList(const QString& section, const QString& key, QChar separator, const QString& file) {
    const QString text = Load(file).Find(section, key).value_or(QString()).simplified();
    return text.isEmpty() ? QStringList() : text.split(separator);
}

} // namespace

bool CSettingsStore::GetString(const QString& section, const QString& key, QString& text) const {
    text = GetStringOr(section, key);
    return !text.isEmpty();
}

QString CSettingsStore::GetStringOr(const QString& section, const QString& key, const QString& fallback) const {
    const auto value = Load(m_path).Find(section, key);
    return value ? WcsLcpy(*value, kMaxStringLength + 1) : fallback;
}

bool CSettingsStore::WriteString(const QString& section, const QString& key, const QString& text) {
    return Note(Edit(m_path, [&](CIniDocument& document) { return document.Set(section, key, text); }));
}

int CSettingsStore::GetInt(const QString& section, const QString& key, int fallback) const {
    QString text;
    return GetString(section, key, text) ? ParseInt(text) : fallback;
}

bool CSettingsStore::WriteInt(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

std::optional<QByteArray> CSettingsStore::GetBinary(const QString& section, const QString& key, qsizetype size) const {
    const QByteArray hex = Load(m_path).Find(section, key).value_or(QString()).toLatin1().toUpper();
    const QByteArray bytes = QByteArray::fromHex(hex).left(size);
    if (bytes.size() != size || hex != ToHexWithSum(bytes))
        return std::nullopt;
    return bytes;
}

bool CSettingsStore::WriteBinary(const QString& section, const QString& key, QByteArrayView bytes) {
    return WriteString(section, key, QString::fromLatin1(ToHexWithSum(bytes)));
}

bool CSettingsStore::HasKey(const QString& section, const QString& key) const {
    return Load(m_path).Find(section, key).has_value();
}

QStringList CSettingsStore::GetSections() const {
    return Load(m_path).GetSections();
}

QStringList CSettingsStore::GetKeys(const QString& section) const {
    return Load(m_path).GetKeys(section);
}

bool CSettingsStore::DeleteKey(const QString& section, const QString& key) {
    return Note(Edit(m_path, [&](CIniDocument& document) {
        document.DeleteKey(section, key);
        return true;
    }));
}

bool CSettingsStore::DeleteSection(const QString& section) {
    return Note(Edit(m_path, [&](CIniDocument& document) {
        document.DeleteSection(section);
        return true;
    }));
}

QString ReadIniString(const QString& section, const QString& key, const QString& fallback, const QString& file) {
    return CSettingsStore(file).GetStringOr(section, key, fallback);
}

bool WriteIniString(const QString& section, const QString& key, const QString& text, const QString& file) {
    return CSettingsStore(file).WriteString(section, key, text);
}

int ReadIniInt(const QString& section, const QString& key, int fallback, const QString& file) {
    return CSettingsStore(file).GetInt(section, key, fallback);
}

bool WriteIniInt(const QString& section, const QString& key, int value, const QString& file) {
    return CSettingsStore(file).WriteInt(section, key, value);
}

double ReadIniDouble(const QString& section, const QString& key, double fallback, const QString& file) {
    QString text;
    return CSettingsStore(file).GetString(section, key, text) ? ParseDouble(text) : fallback;
}

bool WriteIniDouble(const QString& section, const QString& key, double value, const QString& file) {
    return WriteIniString(section, key, FormatDoubleInvariant(value), file);
}

bool ReadIniRect(const QString& section, const QString& key, CRect& rect, const QString& file) {
    int edges[4];
    if (ReadIniIntList(section, key, edges, file) < std::ssize(edges))
        return false;
    rect = {edges[0], edges[1], edges[2], edges[3]};
    return true;
}

bool WriteIniRect(const QString& section, const QString& key, const CRect& rect, const QString& file) {
    return WriteIniIntList(section, key, std::array{rect.left, rect.top, rect.right, rect.bottom}, file);
}

int ReadIniIntList(const QString& section, const QString& key, std::span<int> values, const QString& file) {
    const QStringList parts = ReadList(section, key, u',', file).mid(0, std::ssize(values));
    std::ranges::transform(parts, values.begin(), ParseInt);
    return static_cast<int>(parts.size());
}

bool WriteIniIntList(const QString& section, const QString& key, std::span<const int> values, const QString& file) {
    QStringList parts;
    for (const int value : values)
        parts += QString::number(value);
    return WriteIniString(section, key, parts.join(u','), file);
}

void ReadIniFloatList(const QString& section, const QString& key, std::span<float> values, float fallback,
                      const QString& file) {
    const QStringList parts = ReadList(section, key, u' ', file).mid(0, std::ssize(values));
    std::ranges::fill(values, fallback);
    std::ranges::transform(parts, values.begin(), ParseDouble);
}

bool WriteIniFloatList(const QString& section, const QString& key, std::span<const float> values, const QString& file) {
    QStringList parts;
    for (const float value : values)
        parts += FormatDoubleInvariant(value);
    return WriteIniString(section, key, parts.join(u' '), file);
}
