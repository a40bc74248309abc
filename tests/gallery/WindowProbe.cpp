#include "common/foundation/Format.h"
#include "common/foundation/SettingsStore.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkEdit.h"
#include "common/kit/MkMessageBox.h"
#include "common/kit/PopupMenu.h"
#include "platform/window/Application.h"
#include "platform/window/DragDrop.h"

#include <iostream>

// Prints a line for everything that its window receives. The rows are 30 pixels apart, in the order of ControlId.

namespace {

enum ControlId { kCount = 300, kAsk, kMenu, kOwnEdit, kStockEdit, kDropDown, kDrag };

constexpr uint32_t kPosted = kUserMessage + 1;

void Report(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

CRect GetRow(ControlId id) {
    return CRect::FromSize(10, 10 + (id - kCount) * 30, 120, 20);
}

// Floats over the desktop and holds the mouse until the next press, as a drop-down list does.
class CDropDown : public CWnd {
public:
    void Open(const CRect& rect) {
        SetBackgroundColor(0xFFFFFF);
        CreateWnd({}, Style::VisibleChild | Style::Border, rect, nullptr);
        SetCapture();
    }

protected:
    void OnLButtonDown(uint32_t, CPoint point) override {
        Report(GetClientRect().Contains(point) ? "drop-down inside" : "drop-down outside");
        DestroyWindow();
    }
};

class CDragSource : public CWnd {
protected:
    void OnMouseMove(uint32_t keys, CPoint) override {
        if (keys & MouseKey::Left)
            Report(
                Format("dragged %d", DoDragDrop(*this, {.files = {"/clips/a b.mxf"}, .formats = {{"Rows", "1,2"}}})));
    }
};

class CProbeWnd : public CWDlgClass, private CDropHandler {
public:
    CProbeWnd() {
        m_style = Style::MainWindow;
        m_clientSize = {400, 300};
    }

protected:
    void OnInitDialog() override {
        SetWindowText("Probe");
        AddButton("Count", kCount, [] { Report("count"); });
        AddButton("Ask", kAsk, [this] {
            Report(Format("answer %d", MkMessageBox(this, "Go on?", "Question", MessageFlag::YesNo)));
        });
        AddButton("Menu", kMenu, [this] { ShowMenu(); });
        AddButton("Drop down", kDropDown, [this] { OpenDropDown(); });
        CreateMkEdit({}, Style::TabChild, 10, GetRow(kOwnEdit).top, 120, 20, this, kOwnEdit);
        CreateEditControl({}, Style::TabChild, 10, GetRow(kStockEdit).top, 120, 20, this, kStockEdit);
        for (const int edit : {kOwnEdit, kStockEdit})
            BindCommand(edit, CommandCode::EditSetFocus, [edit] { Report(Format("focus row %d", edit - kCount)); });
        m_dragSource.SetBackgroundColor(0x4080C0);
        m_dragSource.CreateWnd({}, Style::VisibleChild, GetRow(kDrag), this, kDrag);
        SetDropHandler(this);
        SetTimer(1, 100);
        RestorePlacement("MAIN", true);
    }

    void OnTimer(int) override {
        Report("tick");
        std::jthread([this] { PostMessage(kPosted); });
    }

    intptr_t WindowProc(uint32_t, intptr_t, intptr_t) override {
        Report("posted");
        return 0;
    }

    void OnSize(int width, int height) override { Report(Format("size %d %d", width, height)); }

private:
    void AddButton(const QString& text, ControlId id, std::function<void()> action) {
        CreateMkButton(text, Style::TabChild, 10, GetRow(id).top, 120, 20, this, id);
        BindCommand(id, std::move(action));
    }

    void ShowMenu() {
        CMPopupMenu menu;
        menu.AddItem("None", -1);
        menu.AddItem("Many", 200000);
        Report("menu open");
        Report(Format("menu %d", menu.TrackBelowItem(this, kMenu)));
    }

    void OpenDropDown() {
        m_dropDown.Open(ClientToScreen(CRect{200, 10, 300, 110}));
        Report("drop-down open");
    }

    uint32_t DragEnter(const DragEvent&) override { return DropEffect::None; }
    uint32_t DragOver(const DragEvent& event) override {
        Report("drag over");
        return event.keys & MouseKey::Ctrl ? DropEffect::Copy : DropEffect::Move;
    }
    void DragLeave() override {}
    uint32_t Drop(const DragEvent& event) override {
        Report(Format("dropped %s %s", event.data.Get("Rows"), event.data.files.join(';')));
        return DragOver(event);
    }

    CDropDown m_dropDown;
    CDragSource m_dragSource;
};

} // namespace

int main(int argc, char** argv) {
    const CWindowSystem windows(argc, argv);
    CSettingsStore settings("probe.ini");
    g_Settings = &settings;
    MkThemeColors();
    return CProbeWnd().RunModal(nullptr) > 0 ? 0 : 1;
}
