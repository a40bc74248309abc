#include "common/kit/ControlHelpers.h"
#include "common/kit/Drawing.h"
#include "common/kit/ImageStatic.h"
#include "common/kit/MkEdit.h"
#include "common/kit/MkStatic.h"
#include "common/kit/ScrollBar.h"
#include "common/kit/StImage.h"
#include "common/kit/StaticNaslov.h"
#include "platform/window/StockControls.h"
#include "tests/gallery/Gallery.h"

namespace {

constexpr uint32_t kTab = Style::TabChild;
constexpr uint32_t kShown = Style::VisibleChild;
constexpr int kColumnWidth = 168;

// The simple controls of the kit and the stock ones, a column of each.
class CBasicsPage : public CWDlgClass {
protected:
    void OnInitDialog() override {
        AddButtons(8);
        AddEdits(186);
        AddLabels(364);
        AddStockControls(542);
    }

    void OnVScroll(ScrollCode code, int position, CWnd* bar) override { OnHScroll(code, position, bar); }

    void OnHScroll(ScrollCode code, int position, CWnd* bar) override {
        constexpr int kSteps[] = {-1, 1, -10, 10, 0, 0};
        position = std::clamp(position + kSteps[size_t(code)], 0, 100);
        static_cast<CMScrollBar*>(bar)->SetPos(position);
        m_progress->SetProgress(position, 0, 100);
    }

private:
    // The top of the next row of the column being filled.
    int NextRow(int height = 20) { return std::exchange(m_y, m_y + height + 6); }

    void BeginColumn(const QString& title, int x) {
        m_y = 8;
        CreateHeadingStatic(title, kShown, x, NextRow(16), kColumnWidth, 16, this);
    }

    void AddButtons(int x) {
        BeginColumn("Buttons", x);
        const auto add = [&](const QString& text, uint32_t style, int height = 20) {
            return CreateMkButton(text, kTab | style, x, NextRow(height), kColumnWidth, height, this, kIdNone);
        };
        add("Push", ButtonStyle::Push);
        add("Disabled", Style::Disabled);
        add("A caption that is much too long to fit the button", ButtonStyle::Left);
        add("Two lines of text that wrap inside the button", ButtonStyle::MultiLine, 36);
        add("Push-like, checked", ButtonStyle::AutoCheckBox | ButtonStyle::PushLike)->SetCheck(kChecked);
        add("Push-like, mixed", ButtonStyle::Auto3State | ButtonStyle::PushLike)->SetCheck(kIndeterminate);
        add("Check box", ButtonStyle::AutoCheckBox)->SetCheck(kChecked);
        add("Three states", ButtonStyle::Auto3State)->SetCheck(kIndeterminate);
        add("Disabled check box", ButtonStyle::AutoCheckBox | Style::Disabled);
        add("Gradient", ButtonStyle::Push)->SetBkGradient(0x40C040, 0xD0FFD0, GradientMode::Mirrored);
        add({}, ButtonStyle::Push, 44)->SetPicture(LoadBitmapResource("common/kit/warning.svg"));
        CreateButtonControl("Plain button", kTab, x, NextRow(), kColumnWidth, 20, this, kIdNone);
    }

    void AddEdits(int x) {
        BeginColumn("Edits", x);
        const auto add = [&](const QString& text, uint32_t style) {
            return CreateMkEdit(text, kTab | style, x, NextRow(), kColumnWidth, 20, this, kIdNone);
        };
        add("Evening news, part two", EditStyle::NoHideSel)->SetSel(8, 12);
        add("1920", EditStyle::Number | EditStyle::Right);
        add("secret", EditStyle::Password);
        add("Read-only", EditStyle::ReadOnly | EditStyle::Center);
        add("Disabled", Style::Disabled);
        CreateMkEditStaticEdge("Thin edge", kTab, x, NextRow(), kColumnWidth, 20, this, kIdNone);
        CreateEditControl("Stock edit", kTab, x, NextRow(), kColumnWidth, 20, this, kIdNone);
        CreateEditControl("Stock, read-only", kTab | EditStyle::ReadOnly, x, NextRow(), kColumnWidth, 20, this,
                          kIdNone);
        CreateEditControlStaticEdge("12.50", kTab | EditStyle::Right, x, NextRow(16), 48, 16, this, kIdNone);
        CreateEditControl("Several lines,\r\nwhich wrap when they are longer than the edit is wide.",
                          kTab | Style::VScroll | EditStyle::MultiLine | EditStyle::WantReturn, x, NextRow(80),
                          kColumnWidth, 80, this, kIdNone);
    }

    void AddLabels(int x) {
        BeginColumn("Labels and bars", x);
        CreateStaticControl("A &label that wraps when its text is longer than one line", kShown, x, NextRow(28),
                            kColumnWidth, 28, this);
        CreateStaticControl("/media/archive/2024/evening/news.mxf", kShown | StaticStyle::PathEllipsis, x, NextRow(14),
                            kColumnWidth, 14, this);
        CreateStaticControl({}, kShown | StaticStyle::EtchedLine, x, NextRow(2), kColumnWidth, 2, this);
        m_progress = CreateMkStatic("Progress", kShown | Style::Border | StaticStyle::Center | StaticStyle::VCenter, x,
                                    NextRow(), kColumnWidth, 20, this);
        m_progress->SetProgress(40, 0, 100);

        m_across.Create(kShown, CRect::FromSize(x, NextRow(15), kColumnWidth, 15), this, kIdNone);
        m_down.Create(kShown | ScrollBarStyle::Vertical, CRect::FromSize(x + kColumnWidth - 15, m_y, 15, 120), this,
                      kIdNone);
        for (CMScrollBar* bar : {&m_across, &m_down}) {
            bar->SetScrollRange(0, 100);
            bar->SetPos(40);
        }

        CBitmap picture(64, 36);
        CDC dc(picture);
        GradientFillRect(dc, picture.GetRect(), 0x803000, 0x20A0FF, true);
        const std::span<const uint32_t> pixels = picture.GetPixels();
        m_image.m_keepAspect = true;
        m_image.Create(kShown, CRect::FromSize(x, NextRow(120), kColumnWidth - 20, 120), this, kIdNone);
        m_image.SetBitmapBits(64, 36, 32, {reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size_bytes()});
    }

    void AddStockControls(int x) {
        BeginColumn("Stock controls", x);
        m_combo.Create(kTab, CRect::FromSize(x, NextRow(), kColumnWidth, 200), this, kIdNone);
        m_time.Create(kTab, CRect::FromSize(x, NextRow(22), 80, 22), this, kIdNone);
        m_time.SetTime({19, 30});
        m_list.Create(kTab | Style::Border, CRect::FromSize(x, NextRow(80), kColumnWidth, 80), this, kIdNone);
        for (const char* name : {"PAL", "PAL 16:9", "NTSC", "NTSC 16:9", "HD720 p50", "HD1080 i50", "UHD 4K p25"}) {
            m_combo.AddString(name);
            m_list.AddString(name);
        }
        m_combo.SetCurSel(0);
        m_list.SetCurSel(1);
        AddPictures(x);
    }

    void AddPictures(int x) {
        CreateHeadingStatic("Pictures", kShown, x, NextRow(16), kColumnWidth, 16, this);
        // A block of pixels, bottom row first, as a capture hands it over.
        constexpr int kWidth = 96;
        constexpr int kHeight = 54;
        std::vector<uint8_t> pixels(size_t(kWidth * kHeight * 3));
        for (int y = 0; y < kHeight; ++y)
            for (int across = 0; across < kWidth; ++across) {
                uint8_t* const pixel = &pixels[size_t((y * kWidth + across) * 3)];
                pixel[0] = uint8_t(across * 255 / kWidth);
                pixel[1] = uint8_t(y * 255 / kHeight);
                pixel[2] = 160;
            }
        m_picture.Create({}, kShown | StaticStyle::Center, CRect::FromSize(x, NextRow(62), 110, 62), this, kIdNone);
        m_picture.SetPixels(pixels, kWidth, kHeight, 24, kWidth * 3, true);

        m_pictureButton.Create({}, kTab | ButtonStyle::AutoCheckBox | ButtonStyle::PushLike, x + 118, m_y - 68, 50, 40,
                               this, kIdNone);
        m_pictureButton.LoadImageStrip("common/kit/folders.svg", 5);
    }

    int m_y = 0;
    CMkStatic* m_progress = nullptr;
    CMScrollBar m_across;
    CMScrollBar m_down;
    CStImage m_image;
    CComboBox m_combo;
    CDateTimeCtrl m_time;
    CListBox m_list;
    CImageStatic m_picture;
    CMkImageButton m_pictureButton;
};

const GalleryPage<CBasicsPage> g_page("Basics");

} // namespace
