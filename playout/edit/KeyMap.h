#pragma once

#include "platform/system/Clock.h"
#include "playout/view/ViewExtension.h"

#include <functional>

class CProgramView;

// The keys with which the operator plays and edits a view's program; docs/castora-operation.md lists them. A key of the
// map is used up whatever its modifiers, except that a focused edit keeps the keys for typing. None acts under the
// operator lock.
class CKeyMap final : public CViewExtension {
public:
    explicit CKeyMap(CProgramView& view) : m_view(view) {}

    bool PreTranslateMessage(const InputMessage& message) override;

    // In milliseconds; it times the double Escape.
    std::function<int64_t()> m_clock = GetTickMs;

private:
    bool HandleKey(const InputMessage& message);
    void OnEscape();

    CProgramView& m_view;
    std::optional<int64_t> m_lastEscape;
};
