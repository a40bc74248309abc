#pragma once

#include "common/kit/ComboBox.h"
#include "common/kit/FontPreviewTip.h"

// Offers the installed font families, and previews the highlighted one beside the open list.
class CMFontComboBox : public CMComboBox {
public:
    ~CMFontComboBox() override { DestroyWindow(); }

protected:
    void DrawItem(const CMListNotify& item) override;
    void OnCloseUp() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnSetFocus(CWnd*) override { m_acceptedText = GetWindowText(); }
    void OnKillFocus(CWnd* next) override;
    void OnTimer(int id) override;

private:
    void RejectUnknownText();

    CMFontPreviewTip m_preview;
    QString m_acceptedText;
};
