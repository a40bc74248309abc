#pragma once

#include "common/kit/WDlgClass.h"

// The floating tool windows of a main window. Each has a settings section that says whether it is open ("On") and
// where ("Dim"). The windows are not owned; a window that was not added is ignored.
class CToolWndList {
public:
    // Opens the window at once when it was open at the last exit. A fixed-size window takes only its stored position.
    void AddToolWnd(CWnd* owner, CWDlgClass* window, const QString& section, bool fixedSize);
    void Show(CWDlgClass* window, bool show);
    void Toggle(CWDlgClass* window) { Show(window, !IsToolWndOpen(window)); }
    bool IsToolWndOpen(const CWDlgClass* window) const;
    // For a window that closes itself: records that it is closed, and where it was.
    void OnToolWndClosing(const CWDlgClass* window) const;
    void SaveAll() const;

private:
    struct Entry {
        CWnd* owner;
        CWDlgClass* window;
        QString section;
        bool fixedSize;
    };

    const Entry* Find(const CWDlgClass* window) const;
    static void Open(const Entry& entry);
    static void Save(const Entry& entry, bool open);

    std::vector<Entry> m_entries;
};
