#include "playout/dialogs/InsideEventDialogs.h"

#include "playout/dialogs/EventDialogs.h"
#include "playout/model/InsideEvent.h"

namespace {

bool Edit(CCgInsideEvent& inside, CWnd* owner) {
    CCgEvent event;
    event.SetFile(inside.file);
    event.SetPlane(inside.plane);
    if (CCgEventDlg(event).RunModal(owner) != kIdOk)
        return false;
    inside.file = event.GetFileName();
    inside.plane = event.GetPlane();
    return true;
}

bool Edit(CGpiInsideEvent& inside, CWnd* owner) {
    CGpiOutEvent event;
    event.SetGpiMask(inside.lineMask);
    event.SetGpiNote(inside.note);
    if (CGpiOutEventDlg(event).RunModal(owner) != kIdOk)
        return false;
    inside.plane = event.GetEventPlane();
    inside.lineMask = event.GetGpiMask();
    inside.note = event.GetGpiNote();
    return true;
}

bool Edit(CTcpInsideEvent& inside, CWnd* owner) {
    CTcpEvent event;
    event.SetAddress(inside.address);
    event.SetCommand(inside.command);
    if (CTcpEventDlg(event).RunModal(owner) != kIdOk)
        return false;
    inside.address = event.GetAddress();
    inside.command = event.GetCommand();
    return true;
}

bool Edit(CDtmfInsideEvent& inside, CWnd* owner) {
    CDtmfToneEvent event;
    event.SetCommand(inside.command);
    event.SetAudioMask(inside.audioMask);
    if (CDtmfToneDlg(event).RunModal(owner) != kIdOk)
        return false;
    inside.command = event.GetCommand();
    inside.audioMask = event.GetAudioMask();
    return true;
}

} // namespace

bool EditInsideEvent(CInsideEvent& event, CWnd* owner) {
    switch (event.GetKind()) {
    case InsideEventKind::Cg:
        return Edit(static_cast<CCgInsideEvent&>(event), owner);
    case InsideEventKind::Gpi:
        return Edit(static_cast<CGpiInsideEvent&>(event), owner);
    case InsideEventKind::Tcp:
        return Edit(static_cast<CTcpInsideEvent&>(event), owner);
    case InsideEventKind::Dtmf:
        return Edit(static_cast<CDtmfInsideEvent&>(event), owner);
    }
    return false;
}
