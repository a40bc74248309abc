#pragma once

#include "common/kit/WDlgClass.h"
#include "platform/window/StockControls.h"

class CXFilterDTMF;

// Lists the cue tones that a filter hears, while "Enable" is on.
class CDtmfLogWnd : public CWDlgClass {
public:
    enum ControlId { kList = 350, kEnable };

    // The filter may be null, and must outlive the window.
    explicit CDtmfLogWnd(CXFilterDTMF* filter);
    ~CDtmfLogWnd() override { DestroyWindow(); }

    // With the time. The oldest lines go when there are too many.
    void AddLine(const QString& text);

private:
    void Listen(bool on);

    void OnInitDialog() override;
    void OnSize(int width, int height) override;
    void OnDestroy() override;

    CXFilterDTMF* const m_filter;
    bool m_enabled = false;
    CListBox m_list;
};
