#include "playout/edit/DroppedFiles.h"

#include "common/foundation/Format.h"
#include "media/core/MediaFileType.h"
#include "platform/system/Path.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipItem.h"
#include "playout/model/EventItems.h"

namespace {

ItemPtr MakeFileNote(const char* format, const QString& path) {
    auto note = std::make_unique<CNoteItem>();
    note->SetName(Format(format, ExtractFileTitle(path)));
    note->SetNote(path);
    return note;
}

} // namespace

ItemList LoadDroppedPlaylists(const QStringList& paths) {
    ItemList playlists;
    for (const QString& path : paths) {
        auto block = std::make_unique<CBlockItem>();
        if (!block->LoadFile(path))
            continue;
        if (GetListFileType(path) == ListFileType::Program)
            std::ranges::move(block->TakeBlocks(), std::back_inserter(playlists));
        else
            playlists.push_back(std::move(block));
    }
    return playlists;
}

ItemList LoadDroppedItems(const QStringList& paths) {
    ItemList items;
    for (const QString& path : paths) {
        if (GetListFileType(path) == ListFileType::Media) {
            // One that cannot be played is kept too, for the insertion to ask about or log.
            auto clip = std::make_unique<CClipItem>();
            ProbeFile(*clip, path);
            items.push_back(std::move(clip));
        } else if (CBlockItem block; block.LoadFile(path)) {
            items.push_back(MakeFileNote("Begin %s", path));
            std::ranges::move(block.TakeClips(), std::back_inserter(items));
            items.push_back(MakeFileNote("End %s", path));
        }
    }
    return items;
}

ItemList LoadClipFiles(const QStringList& paths) {
    ItemList clips;
    for (const QString& path : paths) {
        auto clip = std::make_unique<CClipItem>();
        if (ProbeFile(*clip, path) || !clip->GetFileName().isEmpty())
            clips.push_back(std::move(clip));
    }
    return clips;
}

ItemList LoadPlaylistFiles(const QStringList& paths) {
    ItemList playlists;
    for (const QString& path : paths) {
        if (auto playlist = std::make_unique<CBlockItem>(); playlist->LoadFile(path))
            playlists.push_back(std::move(playlist));
    }
    return playlists;
}
