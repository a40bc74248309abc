#pragma once

#include "common/kit/ImageStatic.h"
#include "common/kit/WDlgClass.h"
#include "graphics/objects/KxaFile.h"

#include <QStringList>

// Turns a numbered sequence of pictures into an animation file. It begins by asking for the first picture, and ends
// with kIdOk once the file is written.
class CKxaBuilderDlg : public CWDlgClass {
public:
    enum ControlId { kChoose = 300, kPreview = 303, kConvert = 310, kStatus = 320 };

    CKxaBuilderDlg() { m_clientSize = {394, 272}; }
    ~CKxaBuilderDlg() override { DestroyWindow(); }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void ChooseFiles();
    void Convert();
    // The file that could not be loaded, if any. The frames before it stay.
    std::optional<QString> EncodeFiles();
    void ShowFrame(int index);
    // At once: the work runs in the window's thread.
    void ShowStatus(const QString& text);

    CImageStatic m_preview;
    QStringList m_files;
    QString m_outputPath;
    CKxaFile m_animation;
};
