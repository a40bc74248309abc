#pragma once

#include "common/dialogs/PreviewWnd.h"
#include "common/kit/XMVUMeter.h"

class CWndLayout;

// The values are the ones that the settings store. Only the preview can be big.
enum class MonitorMode { None = 0, Docked = 1, Big = 2, Popup = 8 };

// The main window's picture and audio meter of the output, each docked in its top band or in a window of its own.
class COutputMonitors {
public:
    enum ControlId { kMeterId = 403, kPreviewId = 410 };
    static constexpr char kMeterSection[] = "PopAMeter";

    explicit COutputMonitors(CWnd& owner);

    // Opens both as the settings have them.
    void Open();
    // Stores where the popups were.
    void Close();

    // The setters store their value and have the owner laid out again.
    MonitorMode GetPreviewMode() const { return m_previewMode; }
    void SetPreviewMode(MonitorMode mode);
    MonitorMode GetMeterMode() const { return m_meterMode; }
    void SetMeterMode(MonitorMode mode);
    int GetMeterChannels() const { return m_meter.GetChannelCount(); }
    void SetMeterChannels(int count);
    int GetMeterRows() const { return m_meter.GetRows(); }
    void SetMeterRows(int rows);
    // The width of the docked bars, from 0 (small) to 3.
    int GetMeterSize() const { return m_meterSize; }
    void SetMeterSize(int size);

    IPreviewSink& GetPreviewSink() { return m_preview; }
    void UpdateLevels();

    int GetBandHeight() const;
    // Places what is docked at the band's left end, and returns the width it takes.
    int Layout(CWndLayout& layout, int top);

private:
    class CMeter : public CXMVUMeter {
    public:
        std::function<void()> m_onClose;

    private:
        void OnClose() override { m_onClose(); }
    };

    void ApplyPreviewMode();
    void ApplyAudioMeterMode();
    void ClosePreview();
    void CloseAudioMeter();
    CRect GetPopupRect(const char* section, CSize firstSize) const;
    void StoreAndLayOut(const char* section, const char* key, int value);

    CWnd& m_owner;
    CPreviewWnd m_preview;
    CMeter m_meter;
    MonitorMode m_previewMode = MonitorMode::Docked;
    MonitorMode m_meterMode = MonitorMode::Docked;
    int m_meterSize = 0;
};
