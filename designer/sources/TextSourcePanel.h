#pragma once

#include "common/kit/ToolBarCtrl.h"
#include "designer/sources/DialogPage.h"
#include "platform/window/Edit.h"

// The page on which a text is typed and given its reading order.
class CTextSourcePanel : public CDialogPage {
public:
    enum ControlId { kToolBar = 100, kLeftToRight = 150, kRightToLeft, kEdit = 300 };
    static constexpr int kMaxTypedLength = 65535;

    ~CTextSourcePanel() override { DestroyWindow(); }

    const QString& GetText() const { return m_text; }
    void SetText(const QString& text);
    bool IsRightToLeft() const { return m_rightToLeft; }
    void SetRightToLeft(bool rightToLeft);
    void SetReadOnly(bool readOnly);

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;

private:
    QString m_text;
    bool m_rightToLeft = false;
    bool m_readOnly = false;
    bool m_showingText = false;
    CMToolBarCtrl m_toolBar;
    CEdit m_edit;
};
