#include "designer/rss/OutputDialogs.h"

#include "common/dialogs/NameDlg.h"
#include "common/foundation/XmlText.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/WndLayout.h"
#include "designer/base/DesignerHelpers.h"
#include "designer/base/FileChoice.h"
#include "designer/editor/KTZDropTarget.h"
#include "designer/rss/RssFetchThread.h"
#include "designer/sources/SourceDlg.h"
#include "platform/system/File.h"

bool AskRssLink(CWnd* owner, QString& link) {
    CNameDlg dialog;
    dialog.m_title = "Set RSS Source";
    dialog.m_prompt = "Source";
    dialog.m_text = link;
    dialog.m_clientSize.cx = 600;
    if (dialog.RunModal(owner) != kIdOk)
        return false;
    link = dialog.m_text;
    return true;
}

// One fetch, whose result is posted to the dialog. Deleting it gives the fetch up.
class CRssOutputDlg::CDownload : public CWorkerThread {
public:
    explicit CDownload(CRssOutputDlg& dialog) : m_request(MakeFeedRequest(dialog.m_link)), m_dialog(&dialog) {}
    ~CDownload() override { Stop(); }

private:
    void Run() override {
        m_dialog.Post([dialog = m_dialog, result = HttpGet(m_request, GetStopFlag())] {
            dialog.As<CRssOutputDlg>()->FinishDownload(result);
        });
    }

    const HttpRequest m_request;
    const CWndHandle m_dialog;
    CWaitCursor m_waitCursor;
};

CRssOutputDlg::CRssOutputDlg(CSize windowSize, int getDataTop) : m_getDataTop(getDataTop) {
    m_windowSize = windowSize;
    m_style = Style::SizableDialog;
}

CRssOutputDlg::~CRssOutputDlg() = default;

void CRssOutputDlg::CreateLine(const QString& caption, int buttonId, const QString& text, int editId, int top) {
    CreateMkButton(caption, Style::TabChild, 0, top, 46, 20, this, buttonId);
    CreateEditControlStaticEdge(text, Style::TabChild | EditStyle::ReadOnly, 48, top, 1, 20, this, editId);
}

void CRssOutputDlg::OnInitDialog() {
    SetMinTrackSize(m_windowSize);
    CreateLine("Source", kSourceButton, m_link, kLinkEdit, 2);
    CreateMkButton("Get data", Style::TabChild, 0, m_getDataTop, 64, 20, this, kGetData);
    BindCommand(kGetData, [this] { StartDownload(); });
    BindCommand(kSourceButton, [this] {
        if (AskRssLink(this, m_link))
            SetDlgItemText(kLinkEdit, m_link);
    });
}

void CRssOutputDlg::OnSize(int width, int) {
    CWndLayout(this).AddItem(kLinkEdit, 48, 2, width - 50, 20);
    PlaceOkCancelButtons(*this);
}

void CRssOutputDlg::OnDestroy() {
    m_download.reset();
    CWDlgClass::OnDestroy();
}

void CRssOutputDlg::StartDownload() {
    if (m_download)
        return;
    m_download = std::make_unique<CDownload>(*this);
    m_download->Start();
    EnableDlgItem(this, kGetData, false);
}

void CRssOutputDlg::FinishDownload(const HttpResult& result) {
    m_download.reset();
    EnableDlgItem(this, kGetData, true);
    if (result.outcome == HttpOutcome::Ok)
        OnData(result.body);
    else if (result.outcome == HttpOutcome::CannotOpen)
        ErrorBox(this, "Canot open url");
}

void CTextOutputDlg::OnInitDialog() {
    SetWindowText("Setup text output");
    CRssOutputDlg::OnInitDialog();
    m_panel.CreateWnd({}, Style::VisibleChild, GetClientRect(), this, kPanel);
    CreateOkCancelButtons();
}

void CTextOutputDlg::OnSize(int width, int height) {
    CRssOutputDlg::OnSize(width, height);
    m_panel.MoveWindow(0, 52, width - 4, height - 80);
}

void CTextOutputDlg::OnData(const QByteArray& bytes) {
    m_panel.SetSourceText(DecodeXml(bytes));
}

CXmlOutputDlg::CXmlOutputDlg()
    : CRssOutputDlg({400, 400}, 46),
      m_tree([this](const QString& binding) { return MakeXmlObjectDrag(binding, m_destination); }) {}

void CXmlOutputDlg::OnInitDialog() {
    SetWindowText("Setup xml output");
    CRssOutputDlg::OnInitDialog();
    CreateLine("Dest", kDestButton, m_destination, kDestEdit, 24);
    m_tree.CreateWithColumns(this, kTree);
    CreateOkCancelButtons();
    BindCommand(kDestButton, [this] {
        if (AskSaveFileName(m_destination, GetXmlFileFilters(), this, FolderSlot::XmlImport, "xml"))
            SetDlgItemText(kDestEdit, m_destination);
    });
}

void CXmlOutputDlg::OnSize(int width, int height) {
    CRssOutputDlg::OnSize(width, height);
    CWndLayout layout(this);
    layout.AddItem(kDestEdit, 48, 24, width - 50, 20);
    layout.AddItem(kTree, 0, 66, width - 4, height - 94);
}

void CXmlOutputDlg::OnData(const QByteArray& bytes) {
    CXmlNode document;
    if (!m_destination.isEmpty() && WriteFileAtomically(m_destination, bytes))
        document.LoadFile(m_destination);
    m_tree.ShowDocument(document);
}
