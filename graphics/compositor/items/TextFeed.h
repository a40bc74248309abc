#pragma once

#include "platform/system/File.h"

#include "graphics/objects/ExternalSource.h"

// Tells whether a file has changed since it was last looked at.
class CFileWatcher {
public:
    explicit CFileWatcher(const QString& path) : m_path(path) {}

    // True the first time too; false while the file does not exist.
    bool Check();

private:
    QString m_path;
    std::optional<FileInfo> m_seen;
};

// Where the external text of a text, a paragraph, a crawl or a roll comes from: a watched file, or a folder's files
// in turn.
class CTextFeed {
public:
    explicit CTextFeed(const GfxTextSource& source);

    bool IsExternal() const { return m_watcher || m_folder; }
    // Whether there is something to read. For a folder, always.
    bool HasNews() { return m_folder || (m_watcher && m_watcher->Check()); }
    // Points the object (a text or a paragraph) at the folder's next file, or at none when there is none. Nothing for a
    // watched file.
    template <class Object>
    void MoveOn(Object& object) const {
        if (!m_folder)
            return;
        GfxTextSource source = object.GetSource();
        MoveOn(source);
        object.SetSource(source);
    }

private:
    void MoveOn(GfxTextSource& source) const;

    std::optional<CFileWatcher> m_watcher;
    std::optional<QString> m_folder;
};

// The one after `current`, the first when that is the last or not listed; empty when there are none.
QString GetNextInTurn(const QStringList& files, const QString& current);
