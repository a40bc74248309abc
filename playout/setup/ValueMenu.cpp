#include "playout/setup/ValueMenu.h"

#include "media/core/VideoStandard.h"

#include <utility>

namespace {

constexpr int kSeparator = -1;

struct StandardGroup {
    const char* title;
    std::vector<int> ids;
};

const StandardGroup kStandardGroups[] = {
    {"SD", {1, 13, 0, 12}},
    {"HD Interlaced", {22, 23, 24}},
    {"HD Progressive", {14, 15, 16, 17, 18, 19, 20, 21, kSeparator, 25, 26, 27, 28, 29, 30, 31, 32}},
    {"DCI 2K", {33, 34, 35, 36, 37, 38, 39, 40}},
    {"UHD", {41, 42, 43, 44, 45, 46, 47, 48}},
    {"DCI 4K", {49, 50, 51, 52, 53, 54, 55, 56}},
    {"Custom", {57, 58, 59}},
};

} // namespace

QString GetValueName(std::span<const NamedValue> names, int value, const QString& fallback) {
    const auto found =
        std::ranges::find_if(names, [value](const NamedValue& entry) { return entry.name && entry.value == value; });
    return found != names.end() ? found->name : fallback;
}

void CValueMenu::Add(const QString& text, int64_t value) {
    m_values.push_back(value);
    const int command = int(m_values.size());
    m_menu.AddRadioItem(text, command, value == m_current ? command : 0);
}

void CValueMenu::Add(std::span<const NamedValue> names) {
    for (const NamedValue& entry : names) {
        if (entry.name)
            Add(entry.name, entry.value);
        else
            AddSeparator();
    }
}

void CValueMenu::AddSubMenu(const QString& title, const std::function<void()>& fill) {
    CMPopupMenu outer = std::exchange(m_menu, {});
    fill();
    if (!m_menu.GetItems().empty())
        outer.AddSubMenu(title, m_menu);
    m_menu = std::move(outer);
}

void CValueMenu::AddStandards(int lastId) {
    for (const StandardGroup& group : kStandardGroups) {
        AddSubMenu(group.title, [&] {
            for (const int id : group.ids) {
                if (id == kSeparator)
                    AddSeparator();
                else if (id <= lastId)
                    Add(GetVideoStandardName(id), id);
            }
        });
    }
}

std::optional<int64_t> CValueMenu::Track(const CWnd* dialog, int controlId) const {
    const int command = m_menu.TrackBelowItem(dialog, controlId);
    return command > 0 ? std::optional(m_values[size_t(command) - 1]) : std::nullopt;
}
