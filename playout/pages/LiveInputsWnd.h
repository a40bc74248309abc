#pragma once

#include <array>

#include "common/dialogs/PreviewWnd.h"
#include "common/kit/WDlgClass.h"
#include "media/input/XLiveInputManager.h"

class CXLiveInput;

// The "Live inputs" pages: a preview tile for each of eight inputs, with buttons that choose its device, its standard
// and the channels on which it listens for cue tones. A tile can be dragged into a playlist as a live item. A changed
// device or standard re-creates the engine's input, and is stored in the input's section of the settings.
class CLiveInputsWnd final : public CWDlgClass {
public:
    static constexpr int kInputsPerPage = 8;
    enum ControlId { kTile = 200, kDevice = 216, kStandard = 232, kCueTone = 248, kPreview = 264 };

    // Slots count from 0.
    CLiveInputsWnd(int first, int count);
    ~CLiveInputsWnd() override { DestroyWindow(); }

    // "1920x1080 i25" for an input that takes what it is sent, else the standard's name; empty without an input.
    static QString FormatInputFormat(const CXLiveInput* input);
    // What a device measures: "1280x720 p50", with "i" for interlaced and "p" for progressive signals.
    static QString FormatMeasuredFormat(const VideoFormat& format);
    // The tile of a page whose client area is that high.
    static CSize GetTileSize(int clientHeight);
    // What the device and the standard menus do with a choice.
    void SetDevice(int slot, const std::optional<CXInputDeviceEntry>& device);
    void SetStandard(int slot, int standard);
    void SetCueToneChannels(int slot, uint32_t mask);
    // The XML that a drag of the slot's tile carries.
    static QByteArray MakeLiveItemXml(int slot);

private:
    enum TimerId { kFormatTimer = 700 };

    // Lets clicks through to the page, which starts the drags.
    class CTile final : public CPreviewWnd {
        bool IsMouseTransparent() const override { return true; }
    };

    bool HasSlot(int slot) const { return slot >= m_first && slot < m_first + m_count; }
    CTile& GetTile(int slot) { return m_tiles[static_cast<size_t>(slot - m_first)]; }
    void ShowSlot(int slot);
    void ChooseDevice(int slot);
    void ChooseStandard(int slot);
    void EditCueTones(int slot);
    CPoint GetMenuPoint(int id) const;
    std::optional<int> FindTileAt(CPoint point) const;

    void OnInitDialog() override;
    void OnTimer(int id) override;
    void OnDestroy() override;
    void OnLButtonDown(uint32_t keys, CPoint point) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;

    const int m_first;
    const int m_count;
    std::array<CTile, kInputsPerPage> m_tiles;
    std::optional<int> m_pressedSlot;
};
