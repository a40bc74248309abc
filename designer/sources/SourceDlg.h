#pragma once

#include "common/kit/FileDialogs.h"
#include "common/kit/TabContainer.h"
#include "designer/sources/BindingPanel.h"

FileFilters GetXmlFileFilters();
// Puts "Cancel" and "OK" into the bottom corners of a dialog that has been resized.
void PlaceOkCancelButtons(CWnd& dialog);

// What the dialogs for an object's source share: a button for its kind, one for its path, and tabs.
class CSourceDlg : public CWDlgClass {
public:
    enum ControlId { kModeButton = 301, kPathButton, kTabs = 550 };
    enum PageId { kXmlPage = 310, kIntervalPage };

    ~CSourceDlg() override { DestroyWindow(); }

    bool PreTranslateMessage(const InputMessage& message) override;

    QString m_path;
    QString m_binding;

protected:
    // Makes the controls; the derived class adds the pages.
    void OnInitDialog() override;
    void OnSize(int width, int height) override;
    void OnDestroy() override;

    void ShowSource(const QString& mode, const QString& path);
    // False when cancelled.
    bool AskXmlPath();

    CMTabContainer m_tabs;
    CBindingPanel m_bindingPanel{m_binding};
};

// Edits the XML file and the binding from which an image takes its picture's path. The caller sets m_path and m_binding
// before running it, and takes them back after OK.
class CXmlSourceDlg : public CSourceDlg {
public:
    CXmlSourceDlg() { m_clientSize = {600, 400}; }

protected:
    void OnInitDialog() override;

private:
    void ReadSource();
};
