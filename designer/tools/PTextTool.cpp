#include "designer/tools/PTextTool.h"

#include "graphics/objects/GfxParagraf.h"

std::unique_ptr<CGfxObject> CPTextTool::CreateObject() const {
    auto paragraph = std::make_unique<CGfxParagraf>();
    paragraph->SetRightToLeft(GetRightToLeftOption());
    if (paragraph->IsRightToLeft())
        paragraph->SetAlign(GfxTextAlign::Right);
    return paragraph;
}
