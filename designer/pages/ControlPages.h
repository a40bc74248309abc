#pragma once

#include "common/kit/FieldEdit.h"
#include "designer/pages/PropertyPage.h"
#include "graphics/compositor/LayerControl.h"

class CGfxTimer;

// Passes commands on to the objects of the page that a render server is previewing.
class IObjectControl {
public:
    virtual ~IObjectControl() = default;

    virtual void ObjPlayEffect(uint64_t objectId) = 0;
    virtual void ObjPause(uint64_t objectId) = 0;
    virtual void ObjTmrCmd(uint64_t objectId, TimerCommandCode command, uint32_t data) = 0;
};

// The base of the live controls, which are 80 pixels high and are laid out for the width that they are created with.
class CControlPage : public CPropertyPage {
protected:
    // The server must outlive the page.
    explicit CControlPage(IObjectControl& server);

    // Places in the page's two columns.
    Place GetLeftPlace(int y) const;
    Place GetRightPlace(int y) const;

    IObjectControl& m_server;
};

// Starts, pauses, turns and sets the selected timers. Direction and time also change the objects, without an undo step.
class CTimerControlPage : public CControlPage {
public:
    enum ControlId { kStart = 300, kPause, kDirection, kTime, kSet };

    explicit CTimerControlPage(IObjectControl& server) : CControlPage(server) {}
    ~CTimerControlPage() override { DestroyWindow(); }

protected:
    bool OnCreate() override;
    void ReadSelection() override;

private:
    void CreateTimeField();
    void CommandTimers(TimerCommandCode command, uint32_t data = 0);
    void ChangeTimers(const std::function<void(CGfxTimer&)>& change, TimerCommandCode command, uint32_t data);
    void ChooseDirection();
    void SetTime();

    CMFieldEdit m_time;
};

// Pauses and resumes the first selected crawl or roll.
class CCrawlControlPage : public CControlPage {
public:
    enum ControlId { kResume = 300, kPause };

    explicit CCrawlControlPage(IObjectControl& server) : CControlPage(server) {}

protected:
    bool OnCreate() override;

private:
    void CommandFirst(void (IObjectControl::*command)(uint64_t));
};
