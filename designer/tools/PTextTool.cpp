#include "designer/tools/PTextTool.h"

#include "designer/sources/PictureSourceDlg.h"
#include "designer/tools/TextTool.h"
#include "graphics/objects/GfxParagraf.h"

std::unique_ptr<CGfxObject> CPTextTool::CreateObject() const {
    auto paragraph = std::make_unique<CGfxParagraf>();
    paragraph->SetRightToLeft(GetRightToLeftOption());
    if (paragraph->IsRightToLeft())
        paragraph->SetAlign(GfxTextAlign::Right);
    return paragraph;
}

bool CPTextTool::BeginTextEdit(uint32_t, std::optional<CPoint> point) {
    auto* const paragraph = static_cast<CGfxParagraf*>(FindTextToEdit(m_editor, GfxObjectType::Paragraf, point));
    if (!paragraph)
        return true;
    if (CPictureSourceDlg(*paragraph).RunModal(&m_editor) == kIdOk && paragraph->IsPlaceholderText()) {
        WriteRightToLeftOption(paragraph->IsRightToLeft());
        paragraph->SetAlign(paragraph->IsRightToLeft() ? GfxTextAlign::Right : GfxTextAlign::Left);
    }
    m_editor.Refresh();
    m_editor.PostSelectTool(ToolIndex::Select, true);
    return true;
}
