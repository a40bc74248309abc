#include "media/input/CueToneCodes.h"

#include "common/foundation/Text.h"

CCueToneCodes g_CueToneCodes;

void CCueToneCodes::SetCodes(const QString& play, const QString& stop) {
    constexpr int kCapacity = 255;
    const std::lock_guard lock(m_codeMutex);
    m_play = WcsLcpy(play, kCapacity);
    m_stop = WcsLcpy(stop, kCapacity);
}

QString CCueToneCodes::GetPlayCode() const {
    const std::lock_guard lock(m_codeMutex);
    return m_play;
}

QString CCueToneCodes::GetStopCode() const {
    const std::lock_guard lock(m_codeMutex);
    return m_stop;
}

void CCueToneCodes::SetHandlers(CueToneHandlers handlers) {
    const std::lock_guard lock(m_handlerMutex);
    m_handlers = std::move(handlers);
}

void CCueToneCodes::Dispatch(const QString& keys) {
    const auto obey = [&](const QString& code, const std::function<bool()>& handler) {
        return !code.isEmpty() && EqualsNoCase(keys, code) && handler && handler();
    };
    const std::lock_guard lock(m_handlerMutex);
    if (keys.size() >= kLeastCueToneKeys && m_handlers.sendEvent)
        m_handlers.sendEvent(keys);
    if (!obey(GetPlayCode(), m_handlers.play))
        obey(GetStopCode(), m_handlers.stop);
}
