#include "designer/editor/KTZDropTarget.h"

#include "common/foundation/Text.h"
#include "designer/editor/KTZEditor.h"

namespace {

// The template, then the file's path, each in UTF-16 with its terminator.
constexpr char kXmlObjectFormat[] = "XmlObjClipFrmt";

// Takes a text off the front of the block; nothing when the block ends before its terminator.
std::optional<QString> TakeText(QByteArrayView& block) {
    const QString text = FromUtf16Le(block);
    const qsizetype size = 2 * (text.size() + 1);
    if (size > block.size())
        return std::nullopt;
    block = block.sliced(size);
    return text;
}

} // namespace

CDataObject MakeXmlObjectDrag(const QString& templateText, const QString& file) {
    return {.formats = {{kXmlObjectFormat, ToUtf16Le(templateText + QChar() + file + QChar())}}};
}

uint32_t CKTZDropTarget::DragOver(const DragEvent& event) {
    return event.data.Has(kXmlObjectFormat) ? DropEffect::Copy : DropEffect::None;
}

uint32_t CKTZDropTarget::Drop(const DragEvent& event) {
    const QByteArray bytes = event.data.Get(kXmlObjectFormat);
    QByteArrayView block = bytes;
    const std::optional<QString> templateText = TakeText(block);
    const QString file = TakeText(block).value_or(QString());
    if (templateText && !file.isEmpty())
        m_editor.DropXmlText(event.point, file, *templateText);
    return DragOver(event);
}
