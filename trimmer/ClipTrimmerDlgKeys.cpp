#include "common/kit/MkButton.h"
#include "trimmer/ClipTrimmerDlg.h"

// The keys and the jog buttons of CClipTrimmerDlg.

struct CClipTrimmerDlg::Jog {
    ControlId button;
    const char* text;
    int key;
    int count;
    StepUnit unit;
};

const CClipTrimmerDlg::Jog CClipTrimmerDlg::kJogs[] = {
    {kMinuteBack, "-min", Key::Numpad7, -1, StepUnit::Minutes},
    {kSecondBack, "-sec", Key::Numpad4, -1, StepUnit::Seconds},
    {kFrameBack, "-fr", Key::Numpad1, -1, StepUnit::Frames},
    {kFrameForward, "+fr", Key::Numpad3, 1, StepUnit::Frames},
    {kSecondForward, "+sec", Key::Numpad6, 1, StepUnit::Seconds},
    {kMinuteForward, "+min", Key::Numpad9, 1, StepUnit::Minutes},
};

void CClipTrimmerDlg::CreateJogButtons() {
    for (const Jog& jog : kJogs) {
        CreateMkButtonUnsized(jog.text, kStateButton, this, jog.button);
        BindCommand(jog.button, [this, &jog] { StepPosition(jog.count, jog.unit); });
    }
}

bool CClipTrimmerDlg::PreTranslateMessage(const InputMessage& message) {
    // Alt held or not, the keys do the same.
    if (message.kind == InputKind::KeyDown && !IsEnding()) {
        const bool typing = IsWindowOfClass(message.target.Get(), "Edit");
        if (HandleWindowKey(message) || (!typing && HandleTransportKey(message.key)))
            return true;
    }
    return CWDlgClass::PreTranslateMessage(message);
}

// These work in the time fields too. Escape and the main Enter are the dialog base's.
bool CClipTrimmerDlg::HandleWindowKey(const InputMessage& message) {
    switch (message.key) {
    case Key::Return:
        return message.keypad;
    case Key::Left:
    case Key::Right:
        if (message.modifiers != Modifier::Ctrl)
            return false;
        JumpToEdge(message.key == Key::Left ? Direction::Back : Direction::Forward);
        return true;
    case 'I':
    case Key::Subtract:
        OnTrimIn();
        return true;
    case 'O':
    case Key::Add:
        OnTrimOut();
        return true;
    case Key::Semicolon:
        OnSplit();
        return true;
    default:
        return false;
    }
}

bool CClipTrimmerDlg::HandleTransportKey(int key) {
    switch (key) {
    case Key::Space:
    case Key::Numpad2:
    case Key::Numpad5:
    case Key::Numpad8:
        if (GetPlayer().GetState() == PlayerState::Paused)
            GetPlayer().Play();
        else
            GetPlayer().Pause();
        FollowPlayer();
        return true;
    case Key::Left:
    case Key::Right:
        StepPosition(key == Key::Left ? -1 : 1, m_stepUnit);
        return true;
    case Key::Up:
    case Key::Down:
        return ChangeStepUnit(key == Key::Up ? 1 : -1);
    case Key::Multiply:
    case Key::Divide:
        return SelectSegment(m_timeline.GetSelectedIndex() + (key == Key::Multiply ? 1 : -1), true);
    default:
        return HandleJogKey(key);
    }
}

bool CClipTrimmerDlg::HandleJogKey(int key) {
    const auto jog = std::ranges::find(kJogs, key, &Jog::key);
    if (jog == std::end(kJogs))
        return false;
    StepPosition(jog->count, jog->unit);
    return true;
}

bool CClipTrimmerDlg::ChangeStepUnit(int change) {
    const auto unit = std::clamp(StepUnit(int(m_stepUnit) + change), StepUnit::Frames, StepUnit::Minutes);
    return std::exchange(m_stepUnit, unit) != unit;
}

void CClipTrimmerDlg::StepPosition(int count, StepUnit unit) {
    const RefTime steps[] = {m_clip.GetFrameDuration(), kRefTimePerSecond, 60 * kRefTimePerSecond};
    FollowPlayer();
    SetPosition(GetPosition() + count * steps[size_t(unit)]);
}
