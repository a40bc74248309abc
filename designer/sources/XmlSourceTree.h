#pragma once

#include "common/foundation/XmlNode.h"
#include "designer/treelist/MTree.h"
#include "platform/window/Clipboard.h"

// Shows an XML document, a row for each element and attribute. A row that is dragged away carries the binding that
// selects it (docs/xml.md).
class CXmlSourceTree : public CMTree {
public:
    using DragPacker = std::function<CDataObject(const QString& binding)>;

    explicit CXmlSourceTree(DragPacker pack);

    void CreateWithColumns(CWnd* parent, int id);
    void ShowDocument(const CXmlNode& document);

protected:
    bool OnBeginDrag(CMTreeItem& item) override;

private:
    DragPacker m_pack;
};

// The two columns under a header that the trees of XML data and of bindings have.
void CreateNameValueTree(CMTree& tree, CWnd* parent, int id, const QString& nameTitle);
