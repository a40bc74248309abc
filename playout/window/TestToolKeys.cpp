#include "playout/window/TestToolKeys.h"

#include "playout/app/Security.h"

namespace {

bool IsLetterOrDigit(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

} // namespace

bool CTestToolKeys::Follow(const InputMessage& message, const QString& word) {
    if (!g_OperatorLocked || message.kind != InputKind::KeyDown || !IsLetterOrDigit(message.key) || word.isEmpty())
        return false;
    if (m_step >= size_t(word.size()))
        m_step = 0;
    const QChar expected = word[qsizetype(m_step)];
    const bool shifted = message.modifiers & Modifier::Shift;
    const bool matches = message.key == expected.toUpper().unicode() && shifted == expected.isUpper();
    m_step = matches ? (m_step + 1) % size_t(word.size()) : 0;
    return matches && m_step == 0;
}
