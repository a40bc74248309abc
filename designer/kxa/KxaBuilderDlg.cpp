#include "designer/kxa/KxaBuilderDlg.h"

#include "common/kit/MkButton.h"
#include "designer/base/DesignerHelpers.h"
#include "designer/base/FileChoice.h"
#include "designer/kxa/KxaEncoder.h"
#include "platform/system/Path.h"

void CKxaBuilderDlg::OnInitDialog() {
    const auto [width, height] = m_clientSize;
    SetWindowText("KXA Builder");
    CreateMkButton({}, Style::TabChild, 4, 4, width - 8, 20, this, kChoose);
    m_preview.Create({}, Style::VisibleChild, {4, 26, width - 4, height - 28}, this, kPreview);
    CreateStaticControl({}, Style::VisibleChild | Style::Border | StaticStyle::VCenter, 4, height - 24, width - 58, 20,
                        this, kStatus);
    CreateMkButton("Save", Style::TabChild | Style::Disabled | ButtonStyle::Default, width - 52, height - 24, 48, 20,
                   this, kIdOk);
    BindCommand(kChoose, [this] { ChooseFiles(); });
    BindCommand(kConvert, [this] { Convert(); });
    PostCommand(kChoose);
}

void CKxaBuilderDlg::ChooseFiles() {
    QString path;
    if (!AskOpenFileName(path, GetImageFileFilters(), this, FolderSlot::Kxa))
        return EndDialog(kIdCancel);
    m_files = ListImageSequence(path);
    m_outputPath = JoinPath(GetRememberedFolder(FolderSlot::Kxa), GetSequencePrefix(path));
    SetDlgItemText(kChoose, QString(path).replace("&", "&&"));
    SetDlgItemText(kStatus, {});
    m_preview.LoadFile(path);
    PostCommand(kConvert);
}

void CKxaBuilderDlg::Convert() {
    EnableDlgItem(this, kIdOk, false);
    if (const std::optional<QString> unreadable = EncodeFiles())
        ErrorBox(this, Format("Error while loading image:\n\n%s\n\nConversion will stop.", *unreadable));
    ShowFrame(0);
    EnableDlgItem(this, kIdOk, m_animation.GetFrameCount() > 0);
}

std::optional<QString> CKxaBuilderDlg::EncodeFiles() {
    const CWaitCursor wait;
    const int count = int(m_files.size());
    m_animation.Reset();
    for (int done = 1; done <= count; ++done) {
        const GfxPixels canvas = LoadCanvas(m_files[done - 1], {m_animation.GetWidth(), m_animation.GetHeight()});
        if (canvas.IsEmpty())
            return m_files[done - 1];
        if (done == 1)
            m_animation = CKxaFile(canvas.width, canvas.height);
        std::optional<CKxaFrame> frame = EncodeKxaFrame(canvas);
        if (!frame) {
            m_animation.Reset();
            break;
        }
        m_animation.AddFrame(std::move(*frame));
        ShowStatus(Format(" %d of %d (%d%%)", done, count, done * 100 / count));
    }
    return std::nullopt;
}

void CKxaBuilderDlg::ShowFrame(int index) {
    constexpr uint32_t kMidGrey = 0x80808080;
    const std::optional<KxaPicture> picture = m_animation.DecodeFrame(index);
    if (!picture)
        return;
    GfxPixels preview(m_preview.GetClientRect().Width(), m_preview.GetClientRect().Height());
    std::ranges::fill(preview.data, kMidGrey);
    GfxPixelView canvas = preview.View();
    canvas.width = std::min(canvas.width, m_animation.GetWidth());
    canvas.height = std::min(canvas.height, m_animation.GetHeight());
    picture->Compose(canvas);
    m_preview.SetPicture(ToBitmap(preview));
}

void CKxaBuilderDlg::ShowStatus(const QString& text) {
    SetDlgItemText(kStatus, text);
    UpdateWindow();
}

void CKxaBuilderDlg::OnOK() {
    const int count = m_animation.GetFrameCount();
    if (count == 0 || !AskSaveFileName(m_outputPath, GetKxaFileFilters(), this, FolderSlot::Kxa, "kxa"))
        return;
    const bool saved = SaveKxaFile(m_animation, m_outputPath, [&](int done) {
        ShowStatus(Format(" Preparing %d of %d (%d%%)", done, count, done * 100 / count));
        if (done == count)
            ShowStatus(" Saving...");
    });
    ShowStatus(saved ? " Saved" : " Error Saving file!");
    if (saved)
        EndDialog(kIdOk);
}
