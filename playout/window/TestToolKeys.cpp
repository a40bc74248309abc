#include "playout/window/TestToolKeys.h"

#include "playout/app/Security.h"

namespace {

constexpr std::string_view kWord = "CastoRa7";

bool IsLetterOrDigit(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

} // namespace

bool CTestToolKeys::Follow(const InputMessage& message) {
    if (!g_OperatorLocked || message.kind != InputKind::KeyDown || !IsLetterOrDigit(message.key))
        return false;
    const QChar expected(kWord[m_step]);
    const bool shifted = message.modifiers & Modifier::Shift;
    const bool matches = message.key == expected.toUpper().unicode() && shifted == expected.isUpper();
    m_step = matches ? (m_step + 1) % kWord.size() : 0;
    return matches && m_step == 0;
}
