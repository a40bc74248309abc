#include "graphics/compositor/items/TextFeed.h"

bool CFileWatcher::Check() {
    const auto seen = std::exchange(m_seen, GetFileInfo(m_path));
    return m_seen && m_seen != seen;
}

CTextFeed::CTextFeed(const GfxTextSource& source) {
    if (source.type == GfxTextSourceType::Folder)
        m_folder = source.file;
    else if (source.type == GfxTextSourceType::TextFile || source.type == GfxTextSourceType::DataFile)
        m_watcher.emplace(source.file);
}

void CTextFeed::MoveOn(GfxTextSource& source) const {
    source.type = GfxTextSourceType::TextFile;
    source.file = GetNextInTurn(ListFolderFiles(*m_folder, {".txt"}), source.file);
}

QString GetNextInTurn(const QStringList& files, const QString& current) {
    return files.isEmpty() ? QString() : files[(files.indexOf(current) + 1) % files.size()];
}
