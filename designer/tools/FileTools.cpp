#include "designer/tools/FileTools.h"

#include "graphics/objects/GfxClip.h"
#include "graphics/objects/GfxKxa.h"

namespace {

template <class Object>
std::unique_ptr<CGfxObject> OpenAtOwnSize(const QString& path, bool (Object::*open)(), int (Object::*getWidth)() const,
                                          int (Object::*getHeight)() const) {
    auto object = std::make_unique<Object>();
    object->SetFile(path);
    if (!std::invoke(open, object))
        return nullptr;
    const CSize size{std::invoke(getWidth, object), std::invoke(getHeight, object)};
    if (size.IsEmpty())
        return nullptr;
    object->SetRect({0, 0, float(size.cx), float(size.cy)});
    return object;
}

} // namespace

void CFileTool::Release() {
    const GfxPointF position = m_editor.ClientToWorld(m_pointer);
    QString path;
    if (!AskOpenFileName(path, m_filters, &m_editor, m_folder))
        return;
    if (std::unique_ptr<CGfxObject> object = OpenObject(path)) {
        object->SetPosition(position.x, position.y);
        m_editor.AddObject(std::move(object));
    }
}

std::unique_ptr<CGfxObject> CAnimTool::OpenObject(const QString& path) const {
    return OpenAtOwnSize(path, &CGfxKxa::LoadAnimation, &CGfxKxa::GetCanvasWidth, &CGfxKxa::GetCanvasHeight);
}

std::unique_ptr<CGfxObject> CClipTool::OpenObject(const QString& path) const {
    return OpenAtOwnSize(path, &CGfxClip::OpenClip, &CGfxClip::GetFrameWidth, &CGfxClip::GetFrameHeight);
}

std::unique_ptr<CGfxObject> CImageTool::OpenObject(const QString& path) const {
    return OpenAtOwnSize(path, &CGfxImage::LoadPicture, &CGfxImage::GetPictureWidth, &CGfxImage::GetPictureHeight);
}
