#include "common/kit/ToolWndList.h"

#include "common/foundation/SettingsStore.h"

namespace {

constexpr char kOpenKey[] = "On";
constexpr char kRectKey[] = "Dim";

} // namespace

void CToolWndList::AddToolWnd(CWnd* owner, CWDlgClass* window, const QString& section, bool fixedSize) {
    m_entries.push_back({owner, window, section, fixedSize});
    if (g_Settings && g_Settings->GetInt(section, kOpenKey, 0) != 0)
        Show(window, true);
}

void CToolWndList::Show(CWDlgClass* window, bool show) {
    const Entry* entry = Find(window);
    if (!entry || show == window->IsWindow())
        return;
    if (show) {
        Open(Entry(*entry));
    } else {
        Save(*entry, false);
        window->DestroyWindow();
    }
}

bool CToolWndList::IsToolWndOpen(const CWDlgClass* window) const {
    return Find(window) && window->IsWindow();
}

void CToolWndList::OnToolWndClosing(const CWDlgClass* window) const {
    if (const Entry* entry = Find(window))
        Save(*entry, false);
}

void CToolWndList::SaveAll() const {
    for (const Entry& entry : m_entries)
        Save(entry, entry.window->IsWindow());
}

const CToolWndList::Entry* CToolWndList::Find(const CWDlgClass* window) const {
    const auto found = std::ranges::find(m_entries, window, &Entry::window);
    return found == m_entries.end() ? nullptr : &*found;
}

void CToolWndList::Open(const Entry& entry) {
    entry.window->m_style &= ~Style::Visible;
    if (!entry.window->Create(entry.owner))
        return;
    CRect rect;
    if (!g_Settings || !ReadIniRect(entry.section, kRectKey, rect, g_Settings->GetPath()) || rect.IsEmpty()) {
        const CRect owner = entry.owner ? entry.owner->GetWindowRect() : GetDesktopRect();
        rect = CRect::FromSize(owner.CenterPoint().x, owner.top, 260, 100);
    }
    entry.window->SetWindowPos(rect.left, rect.top, rect.Width(), rect.Height(), entry.fixedSize ? PosFlag::NoSize : 0);
    entry.window->ShowWindow();
    if (g_Settings)
        g_Settings->WriteInt(entry.section, kOpenKey, 1);
}

void CToolWndList::Save(const Entry& entry, bool open) {
    if (!g_Settings)
        return;
    g_Settings->WriteInt(entry.section, kOpenKey, open ? 1 : 0);
    if (entry.window->IsWindow())
        WriteIniRect(entry.section, kRectKey, entry.window->GetNormalRect(), g_Settings->GetPath());
}
