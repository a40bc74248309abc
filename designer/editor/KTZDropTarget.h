#pragma once

#include "platform/window/DragDrop.h"

class CKTZEditor;

// What is dragged to the work area to become a text that shows an XML file through a template.
CDataObject MakeXmlObjectDrag(const QString& templateText, const QString& file);

class CKTZDropTarget : public CDropHandler {
public:
    explicit CKTZDropTarget(CKTZEditor& editor) : m_editor(editor) {}

    uint32_t DragEnter(const DragEvent& event) override { return DragOver(event); }
    uint32_t DragOver(const DragEvent& event) override;
    void DragLeave() override {}
    uint32_t Drop(const DragEvent& event) override;

private:
    CKTZEditor& m_editor;
};
