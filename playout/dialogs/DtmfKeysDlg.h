#pragma once

#include "playout/dialogs/EditDlg.h"

// What the dialogs for cue tones share: edits for keys, and buttons for a mask of audio channels.
class CDtmfKeysDlg : public CEditDlg {
protected:
    using CEditDlg::CEditDlg;

    // Whatever is typed and is no DTMF key disappears at once.
    void AddKeysEdit(int id, const QString& keys, Box box);
    // A button for the mask 0, and under it one for each channel, with the ids that follow. A click on a channel gives
    // its bit to `onChannel`. The mask must outlive the window.
    void AddChannelButtons(int noneId, const QString& noneText, int top, uint32_t& mask,
                           const std::function<void(uint32_t bit)>& onChannel);

private:
    void FilterKeys(int id);
    void ShowChannels(int noneId, uint32_t mask);
};
