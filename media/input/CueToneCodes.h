#pragma once

#include <QString>
#include <functional>
#include <mutex>

// A shorter string is no command, and is not passed on as an event.
constexpr int kLeastCueToneKeys = 4;

// Called on an input's capture thread, one at a time. They must not wait for the window thread.
struct CueToneHandlers {
    // Every string of at least kLeastCueToneKeys keys.
    std::function<void(const QString& keys)> sendEvent;
    // True when it has acted; otherwise the string may still be the Stop code.
    std::function<bool()> play;
    std::function<bool()> stop;
};

// The Play and Stop commands that live inputs listen for, and who is told. Any thread.
class CCueToneCodes {
public:
    // An empty code never matches.
    void SetCodes(const QString& play, const QString& stop);
    QString GetPlayCode() const;
    QString GetStopCode() const;
    // When it returns, the previous handlers are no longer in use.
    void SetHandlers(CueToneHandlers handlers);

    // A string that an input has heard. Case is ignored.
    void Dispatch(const QString& keys);

private:
    mutable std::mutex m_codeMutex;
    QString m_play = "12345#";
    QString m_stop = "54321*";

    std::mutex m_handlerMutex;
    CueToneHandlers m_handlers;
};

extern CCueToneCodes g_CueToneCodes;
