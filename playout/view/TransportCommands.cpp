#include "playout/view/TransportCommands.h"

#include "playout/view/ProgramView.h"

namespace {

struct ButtonCommand {
    int id;
    void (CProgramView::*command)(CommandSource);
};

constexpr ButtonCommand kCommands[] = {
    {CTransportButtons::kPlay, &CProgramView::Play},        {CTransportButtons::kPause, &CProgramView::Pause},
    {CTransportButtons::kStop, &CProgramView::Stop},        {CTransportButtons::kNext, &CProgramView::Next},
    {CTransportButtons::kJump, &CProgramView::JumpCommand}, {CTransportButtons::kCue, &CProgramView::CueCommand},
    {CTransportButtons::kStopCue, &CProgramView::StopCue},
};

} // namespace

bool CTransportCommands::OnCommand(int id, int code) {
    const auto found = std::ranges::find(kCommands, id, &ButtonCommand::id);
    if (code != CommandCode::Clicked || found == std::end(kCommands))
        return false;
    (m_view.*found->command)(CommandSource::Gui);
    return true;
}
