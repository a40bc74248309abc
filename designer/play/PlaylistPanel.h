#pragma once

#include "designer/play/PageGridPanel.h"
#include "designer/play/PlaylistPlayer.h"

// The Playlist view.
class CPlaylistPanel : public CPageGridPanel {
public:
    explicit CPlaylistPanel(CPageLibrary& library) : CPageGridPanel(library), m_player(library) {}
    ~CPlaylistPanel() override { DestroyWindow(); }

    CPlaylistPlayer& GetPlayer() override { return m_player; }

private:
    void AddColumns() override;

    CPlaylistPlayer m_player;
};
