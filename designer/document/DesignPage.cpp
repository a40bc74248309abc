#include "designer/document/DesignPage.h"

#include "designer/document/MotionOffsets.h"
#include "graphics/draw2d/GfxGraphics.h"
#include "graphics/objects/GfxPainting.h"

CGfxObject* CDesignPage::AppendObject(std::unique_ptr<CGfxObject> object) {
    MarkChanged();
    return GetObjects().emplace_back(std::move(object)).get();
}

void CDesignPage::ClearModified() {
    if (TakeChanged())
        FreeThumbnail();
    ClearDirty();
}

void CDesignPage::AddUndoStep(int code, const QString& name) {
    m_history.resize(size_t(m_undoPosition + 1));
    AppendStep(code, name);
    while (GetStepCount() > kMaxUndoSteps)
        m_history.pop_front();
    m_undoPosition = GetStepCount() - 1;
}

bool CDesignPage::Undo() {
    if (!CanUndo())
        return false;
    const CUndoStep& step = m_history[size_t(m_undoPosition)];
    if (&step == &m_history.back())
        AppendStep(step.code, step.name);
    Restore(step);
    --m_undoPosition;
    return true;
}

bool CDesignPage::Redo() {
    if (!CanRedo())
        return false;
    ++m_undoPosition;
    Restore(m_history[size_t(m_undoPosition + 1)]);
    return true;
}

QString CDesignPage::GetUndoName() const {
    return CanUndo() ? m_history[size_t(m_undoPosition)].name : QString();
}

QString CDesignPage::GetRedoName() const {
    return CanRedo() ? m_history[size_t(m_undoPosition + 1)].name : QString();
}

void CDesignPage::AppendStep(int code, const QString& name) {
    m_history.push_back({.code = code, .name = name, .selection = m_selection.SaveIndices(GetObjects())});
    m_history.back().snapshot.CopyFrom(*this, -1, -1, GfxCopyIdentity::Keep);
}

void CDesignPage::Restore(const CUndoStep& step) {
    GetObjects().clear();
    CopyFrom(step.snapshot, -1, -1, GfxCopyIdentity::Keep);
    m_selection.RestoreIndices(step.selection, GetObjects());
    MarkChanged();
}

void CDesignPage::DrawAtKey(int key, GfxGraphics* graphics, CSize world, CSize view) {
    if (world.IsEmpty())
        return;
    GfxScaleWorldTransform(graphics, float(view.cx) / float(world.cx), float(view.cy) / float(world.cy),
                           GfxMatrixOrder::Prepend);
    if (CGfxBackground* background = GetBackground())
        background->DrawAtSize(graphics, world.cx, world.cy);
    for (const auto& object : GetObjects()) {
        if (!object)
            continue;
        const CTransformScope scope(graphics, GetObjectOffsetAt(key, *object).value_or(GfxPointF{}));
        object->Draw(graphics);
    }
}
