#pragma once

#include "common/kit/WDlgClass.h"
#include "designer/sources/BindingPanel.h"

struct HttpResult;

// Lets the operator type a source's link. False when cancelled.
bool AskRssLink(CWnd* owner, QString& link);

// What the two setup dialogs of an RSS source share: its link, and "Get data", which downloads it in the background.
// The caller sets the public texts before running one, and takes them back after OK.
class CRssOutputDlg : public CWDlgClass {
public:
    enum ControlId { kSourceButton = 320, kLinkEdit, kGetData = 350 };

    ~CRssOutputDlg() override;

    QString m_link;

protected:
    // "Get data" lies at that height.
    CRssOutputDlg(CSize windowSize, int getDataTop);

    // A complete, successful answer.
    virtual void OnData(const QByteArray& bytes) = 0;
    // A button with a read-only edit beside it, as wide as the dialog.
    void CreateLine(const QString& caption, int buttonId, const QString& text, int editId, int top);

    void OnInitDialog() override;
    void OnSize(int width, int height) override;
    void OnDestroy() override;

private:
    class CDownload;

    void StartDownload();
    void FinishDownload(const HttpResult& result);

    const int m_getDataTop;
    std::unique_ptr<CDownload> m_download;
};

// Edits the binding that makes a source's text file.
class CTextOutputDlg : public CRssOutputDlg {
public:
    enum { kPanel = 760 };

    CTextOutputDlg() : CRssOutputDlg({600, 400}, 32) {}

    QString m_filter;

protected:
    void OnData(const QByteArray& bytes) override;
    void OnInitDialog() override;
    void OnSize(int width, int height) override;

private:
    CBindingPanel m_panel{m_filter};
};

// Edits the XML file that a source writes. A row of its tree, dropped on the work area, becomes a text bound to it.
class CXmlOutputDlg : public CRssOutputDlg {
public:
    enum { kTree = 300, kDestButton = 322, kDestEdit };

    CXmlOutputDlg();

    QString m_destination;

protected:
    void OnData(const QByteArray& bytes) override;
    void OnInitDialog() override;
    void OnSize(int width, int height) override;

private:
    CXmlSourceTree m_tree;
};
