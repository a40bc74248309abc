#include "playout/dialogs/DtmfKeysDlg.h"

#include "media/core/MediaTypes.h"

namespace {

constexpr int kChannelColumns = 4;

} // namespace

void CDtmfKeysDlg::AddKeysEdit(int id, const QString& keys, Box box) {
    AddEdit(id, keys, box);
    BindCommand(id, CommandCode::EditUpdate, [this, id] { FilterKeys(id); });
}

void CDtmfKeysDlg::FilterKeys(int id) {
    const QString typed = GetDlgItemText(id);
    QString keys = typed;
    keys.removeIf([](QChar key) { return !QStringView(u"0123456789abcdABCD*#").contains(key); });
    if (keys == typed)
        return;
    auto* const edit = GetDlgItem<CTextField>(id);
    const int caret = std::max(edit->GetSel().end - int(typed.size() - keys.size()), 0);
    SetDlgItemText(id, keys);
    edit->SetSel(caret, caret);
}

void CDtmfKeysDlg::AddChannelButtons(int noneId, const QString& noneText, int top, uint32_t& mask,
                                     const std::function<void(uint32_t)>& onChannel) {
    AddLabel("Audio channels", {4, top, 78, 18});
    AddToggle(noneId, noneText, {84, top, 120, 18}, [this, noneId, &mask] { ShowChannels(noneId, mask = 0); });
    const int width = (GetWidth() - 8) / kChannelColumns;
    for (int channel = 0; channel < kAudioChannels; ++channel) {
        const Box box = {4 + width * (channel % kChannelColumns), top + 26 + 24 * (channel / kChannelColumns), width,
                         24};
        AddToggle(noneId + 1 + channel, QString::number(channel + 1), box, [=, this, &mask] {
            onChannel(1u << channel);
            ShowChannels(noneId, mask);
        });
    }
    ShowChannels(noneId, mask);
}

void CDtmfKeysDlg::ShowChannels(int noneId, uint32_t mask) {
    CheckDlgButton(noneId, mask == 0);
    for (int channel = 0; channel < kAudioChannels; ++channel)
        CheckDlgButton(noneId + 1 + channel, (mask >> channel) & 1);
}
