#pragma once

#include "platform/window/Input.h"
#include "platform/window/WndEvents.h"

#include <memory>
#include <optional>
#include <vector>

// One topic of a program view's behaviour, such as its key map or a context menu, in a class of its own. It is made
// with the view, before that has a window, and is offered the view's input before the view itself. Extensions.cpp
// lists them all.
class CViewExtension {
public:
    virtual ~CViewExtension() = default;

    // True, or an answer, keeps the event from the later extensions and from the view.
    virtual bool PreTranslateMessage(const InputMessage&) { return false; }
    virtual bool OnCommand(int /*id*/, int /*code*/) { return false; }
    virtual std::optional<intptr_t> OnNotify(NotifyHeader&) { return {}; }
};

// Owns extensions, in the order of their adding.
template <std::derived_from<CViewExtension> Base>
class CExtensionList {
public:
    ~CExtensionList() { Clear(); }

    template <class Extension, class... Args>
    void Add(Args&... arguments) {
        m_extensions.push_back(std::make_unique<Extension>(arguments...));
    }

    // The last goes first, so that each may use the earlier ones to its end.
    void Clear() {
        while (!m_extensions.empty())
            m_extensions.pop_back();
    }

    // Null when there is none of that class.
    template <class Extension>
    Extension* Find() const {
        for (const auto& extension : m_extensions) {
            if (auto* found = dynamic_cast<Extension*>(extension.get()))
                return found;
        }
        return nullptr;
    }

    // Calls the hook of each.
    template <class Hook, class... Args>
    void Tell(Hook hook, const Args&... arguments) const {
        for (const auto& extension : m_extensions)
            std::invoke(hook, *extension, arguments...);
    }

    // Calls the hook of each until one gives an answer that counts as true, and returns that.
    template <class Hook, class... Args>
    auto Offer(Hook hook, Args&&... arguments) const {
        std::invoke_result_t<Hook, Base&, Args&...> answer{};
        for (auto next = m_extensions.begin(); !answer && next != m_extensions.end(); ++next)
            answer = std::invoke(hook, **next, arguments...);
        return answer;
    }

private:
    std::vector<std::unique_ptr<Base>> m_extensions;
};
