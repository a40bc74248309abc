#pragma once

#include "designer/sources/BindingRow.h"
#include "designer/sources/DialogPage.h"
#include "designer/sources/XmlSourceTree.h"
#include "platform/window/DragDrop.h"

class CActionMenu;

// The editor of a binding: the source document and the binding as two trees, and the text that they give.
class CBindingPanel : public CDialogPage, private CDropHandler {
public:
    enum ControlId {
        kSourceLabel = 101,
        kOutputLabel,
        kSourceTree = 300,
        kOutputTree = 306,
        kPreview,
        kPreviewLabel = 310
    };

    // The owner's text, which must outlive the panel. It is read when the window is made and rewritten on every change.
    explicit CBindingPanel(QString& binding);
    ~CBindingPanel() override { DestroyWindow(); }

    // What cannot be read or parsed leaves an empty source.
    void SetSourceFile(const QString& path);
    void SetSourceText(const QString& text);

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    uint32_t DragEnter(const DragEvent& event) override { return DragOver(event); }
    uint32_t DragOver(const DragEvent& event) override;
    void DragLeave() override {}
    uint32_t Drop(const DragEvent& event) override;

    void ShowSource();
    void ShowPreview();
    void AppendRows(const QString& binding);
    void SaveAndPreview();

    void FillRowMenu(CActionMenu& menu, CMTreeItem& row);
    void AddTextCommands(CActionMenu& menu, CMTreeItem& row);
    void AddNameCommands(CActionMenu& menu, CMTreeItem& row, BindingRowKind kind);
    void AddRangeCommands(CActionMenu& menu, CMTreeItem& row);
    void AddRow(CMTreeItem& parent, BindingRowKind kind, const QString& name = {}, const QString& argument = {});
    void MoveRow(CMTreeItem& row, int step);
    void SetArgument(CMTreeItem& row, const QString& argument);
    std::optional<QString> AskArgument(const CMTreeItem& row, const QString& title, const QString& prompt);

    QString& m_binding;
    CXmlNode m_source;
    CXmlSourceTree m_sourceTree;
    CMTree m_outputTree;
};
