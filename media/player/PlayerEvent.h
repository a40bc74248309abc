#pragma once

#include "common/tree/NameValueList.h"
#include "media/core/MediaTypes.h"

#include <QString>

enum class PlayerNotifyCode {
    // With the id of the last queued entry.
    NeedNextItem = 1145,
    ClipStarted = 1146,
    ClipEnded = 1147,
    // Not raised by the player: the program passes a TCP event on to its window with it.
    SendTcpEvent = 1148,
};

enum class PlayerEventCode {
    None = -1,
    Stop = 0,
    Wait = 1,
    CgShow = 3,
    CgClear = 4,
    GpiOut = 7,
    TcpOut = 8,
    CueTone = 15
};

// What a wait shows.
enum class WaitMode { LastFrame = 0, Black = 1, Transparent = 2 };

struct PlayerEvent {
    PlayerEventCode code = PlayerEventCode::None;
    // The CG layer or GPI plane.
    int layer = 0;
    // The template file, GPI note, TCP address or cue tone keys.
    QString text;
    // On the entry's timeline, which for a clip is its file's.
    int64_t timeMs = 0;
    int64_t durationMs = 0;
    // The WaitMode, GPI line mask or audio channel mask.
    int value = 0;
    // The TCP command of an event inside a clip.
    QString command;

    // The player fills in the rest.
    uint32_t itemId = 0;
    // False for an event that is an entry of its own.
    bool isInside = false;
    CNameValueList parameters;
    // The time that the frame converter is given for the frame at which the event fires.
    RefTime frameTime = 0;
};
