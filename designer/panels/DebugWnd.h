#pragma once

#include "platform/window/StockControls.h"

// A small tool window that collects lines of diagnostic text.
class CMDebugWnd : public CWnd {
public:
    enum ChildId { kList = 400 };
    static constexpr int kMaxLine = 512;

    bool Create(CWnd* parent);
    // A new line of at most kMaxLine characters.
    void Print(const QString& line);
    int GetLineCount() const { return m_list.GetCount(); }
    QString GetLine(int index) const { return m_list.GetText(index); }

    QString GetClassName() const override { return "CMDebugWnd"; }

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override { m_list.MoveWindow({0, 0, width, height}); }
    void OnActivate(bool active) override;

private:
    CListBox m_list;
};
