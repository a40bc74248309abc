#pragma once

#include "designer/sources/ImageNamingPanel.h"
#include "designer/sources/IntervalPanel.h"
#include "designer/sources/SourceDlg.h"
#include "designer/sources/TextSourcePanel.h"
#include "graphics/objects/ExternalSource.h"

class CGfxObject;

// Edits the words of a text, crawl, roll or paragraph, where they come from, and which of them are shown as pictures.
// The object changes only on OK, and only when something differs.
class CPictureSourceDlg : public CSourceDlg {
public:
    explicit CPictureSourceDlg(CGfxObject& object);
    ~CPictureSourceDlg() override { DestroyWindow(); }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    template <class Object>
    void ReadFrom(const Object& object);
    template <class Object>
    void WriteTo(Object& object, bool markersChanged);

    void ChooseMode();
    void AskPath();
    bool AskTextPath();
    void UpdateLook();
    void ShowPage(PageId id, CWnd& page, const QString& title, bool show);

    CGfxObject& m_object;
    GfxTextSourceType m_mode = GfxTextSourceType::None;
    CTextSourcePanel m_textPanel;
    CImageNamingPanel m_picturePanel;
    CIntervalPanel m_intervalPanel;
};
