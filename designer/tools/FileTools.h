#pragma once

#include "designer/base/FileChoice.h"
#include "designer/tools/ShapeTools.h"

// The base of the tools that ask for a file when the button is released, and put it there at its own size.
class CFileTool : public CCreateTool {
protected:
    CFileTool(CKTZEditor& editor, FileFilters filters, FolderSlot folder)
        : CCreateTool(editor), m_filters(std::move(filters)), m_folder(folder) {}

    // An object of the file's size; null when the file cannot be opened.
    virtual std::unique_ptr<CGfxObject> OpenObject(const QString& path) const = 0;

    void Release() override;

private:
    FileFilters m_filters;
    FolderSlot m_folder;
};

class CAnimTool : public CFileTool {
public:
    explicit CAnimTool(CKTZEditor& editor) : CFileTool(editor, GetKxaFileFilters(), FolderSlot::Kxa) {}

protected:
    std::unique_ptr<CGfxObject> OpenObject(const QString& path) const override;
};

class CClipTool : public CFileTool {
public:
    explicit CClipTool(CKTZEditor& editor) : CFileTool(editor, GetClipFileFilters(), FolderSlot::Clips) {}

protected:
    std::unique_ptr<CGfxObject> OpenObject(const QString& path) const override;
};

class CImageTool : public CFileTool {
public:
    explicit CImageTool(CKTZEditor& editor) : CFileTool(editor, GetImageFileFilters(), FolderSlot::Images) {}

protected:
    std::unique_ptr<CGfxObject> OpenObject(const QString& path) const override;
};
