#pragma once

#include "designer/document/Selection.h"
#include "graphics/objects/GfxLayout.h"

#include <QDate>
#include <deque>

// A page as it was before an operation.
struct CUndoStep {
    int code = 0;
    QString name;
    CGfxLayout snapshot;
    std::vector<int> selection; // indices into the snapshot's objects
};

// A page of the document, with its selection and its undo history.
class CDesignPage : public CGfxLayout {
public:
    static constexpr int kMaxUndoSteps = 10;

    CSelection& GetSelection() { return m_selection; }
    const CSelection& GetSelection() const { return m_selection; }

    // Puts an object on top of all others and returns it.
    CGfxObject* AppendObject(std::unique_ptr<CGfxObject> object);

    // Marks the page as saved. A change that its thumbnail does not show yet is not forgotten.
    void ClearModified();

    // Call it before the operation changes the page. What could be redone is dropped.
    void AddUndoStep(int code, const QString& name);
    // These replace every object of the page by a copy with the same identifier and lock.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_undoPosition >= 0; }
    bool CanRedo() const { return m_undoPosition < GetStepCount() - 2; }
    // Empty when there is no such step.
    QString GetUndoName() const;
    QString GetRedoName() const;

    // The page with its objects where their timelines have them at a motion key; see MotionOffsets.h.
    void DrawAtKey(int key, GfxGraphics* graphics, CSize world, CSize view);

    // The days on which the schedule player last showed and cleared the page. They are not saved.
    QDate m_firedIn;
    QDate m_firedOut;

private:
    int GetStepCount() const { return int(m_history.size()); }
    void AppendStep(int code, const QString& name);
    void Restore(const CUndoStep& step);

    CSelection m_selection;
    // After an undo the last entry is the newest state, to which the last redo returns.
    std::deque<CUndoStep> m_history;
    int m_undoPosition = -1;
};
