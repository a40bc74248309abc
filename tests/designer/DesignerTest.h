#pragma once

#include "common/foundation/SettingsStore.h"
#include "designer/editor/KTZEditor.h"
#include "designer/window/DesignerMainWnd.h"
#include "tests/support/TestSupport.h"
#include "tests/support/window/WindowTest.h"

inline void PrintTo(const GfxRectF& rect, std::ostream* out) {
    *out << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height;
}

// Adds an object to the page and to its selection.
template <class Object = CGfxRect>
Object& AddSelected(CDesignPage& page, const GfxRectF& rect = {0, 0, 10, 10}, const QString& tag = {}) {
    auto& object = static_cast<Object&>(*page.AppendObject(std::make_unique<Object>()));
    object.SetRect(rect);
    object.SetTag(tag);
    page.GetSelection().Add(&object);
    return object;
}

// Glyphon's main window, with settings and backups in a scratch folder.
class DesignerTest : public WindowTest {
protected:
    DesignerTest();
    ~DesignerTest() override;

    CKTZEditor& Editor() const { return *GetEditorWnd(); }
    CDesignPage& Page() const { return *main->GetCurrentPage(); }
    CPageLibrary& Library() const { return main->GetLibrary(); }

    // Closes the window without a question and opens a new one.
    void Restart(const QString& startFile = {});
    // "File", "Layout/Export Layout"
    void ChooseMenu(const QString& menu, const QString& item);
    // The next dialog must be a message box whose text starts so.
    static void ExpectMessage(const QString& start, int answer = kIdOk);

    CScratchFolder scratch;
    CSettingsStore settings{scratch.Path("Glyphon.ini")};
    std::unique_ptr<CDesignerMainWnd> main;
};
