#include "designer/pages/FillEditor.h"

#include "common/kit/ImageStatic.h"
#include "common/kit/WndLayout.h"
#include "designer/base/ActionMenu.h"
#include "designer/base/FileChoice.h"

namespace {

constexpr int kTypingPauseMs = 500;
constexpr int kRowHeight = 14;
constexpr int kAngleStep = 45;
constexpr int kCornerCount = 4;
constexpr int kChannelShifts[] = {16, 8, 0, 24};

const QStringList kModeNames{"Color", "Image", "Image Over", "Image Under"};
const QStringList kTileNames{"Size", "Tile"};
const QStringList kWrapNames{"Copy", "FlipX", "FlipY", "FlipXY", "Clamp"};
// The object's four corners, then the screen's.
const QStringList kAnchorLabels{"Object TL", "Object TR", "Object BL", "Object BR",
                                "Screen TL", "Screen TR", "Screen BL", "Screen BR"};
const QStringList kAnchorNames{"Object TopLeft", "Object TopRight", "Object BottomLeft", "Object BottomRight",
                               "Screen TopLeft", "Screen TopRight", "Screen BottomLeft", "Screen BottomRight"};

int AnchorToIndex(uint8_t anchor) {
    return anchor % kCornerCount + (anchor & CGfxFill::kAlignToOrigin ? kCornerCount : 0);
}

uint8_t IndexToAnchor(int index) {
    return uint8_t(index % kCornerCount + (index >= kCornerCount ? CGfxFill::kAlignToOrigin : 0));
}

int GetLabelId(int channel) {
    return channel == CFillEditor::kAlpha ? CFillEditor::kAlphaLabel : CFillEditor::kPlaneButton + channel;
}

} // namespace

int CFillEditor::GetChannel(uint32_t color, Channel channel) {
    return int(color >> kChannelShifts[channel] & 0xFF);
}

uint32_t CFillEditor::WithChannel(uint32_t color, Channel channel, int value) {
    return (color & ~(0xFFu << kChannelShifts[channel])) | uint32_t(value) << kChannelShifts[channel];
}

bool CFillEditor::OnCreate() {
    CreateChannelControls();
    AddButton(kAngle, "90°", {}, [this] { ChooseAngle(); });
    AddButton(kMode, "Img Under", {}, [this] { ChoosePictureSetting(kMode, kModeNames, m_fill.mode); });
    AddButton(kPreview, {}, {}, [this] { ShowPictureMenu(); });
    AddButton(kTile, "Size", {}, [this] { ChoosePictureSetting(kTile, kTileNames, m_fill.patternTile); });
    AddButton(kWrap, "Wrap", {}, [this] { ChoosePictureSetting(kWrap, kWrapNames, m_fill.patternWrap); });
    AddButton(kAnchor, "Scr TL", {}, [this] { ChooseAnchor(); });
    m_previewFile.clear();
    RecalcLayout();
    SelectPlane(m_plane);
    SetFill(m_fill);
    return true;
}

void CFillEditor::CreateChannelControls() {
    const QString letters = "RGBA";
    for (const Channel channel : {kRed, kGreen, kBlue, kAlpha}) {
        CWnd* label = channel == kAlpha
                          ? AddLabel(letters[channel], {}, kAlphaLabel, StaticStyle::Center | StaticStyle::Notify)
                          : AddButton(GetLabelId(channel), letters[channel], {}, [=, this] { SelectPlane(channel); });
        label->EnableDoubleClicks();
        AddField(kValueField + int(channel), {}, [=, this](double number) { OnValueTyped(channel, number); });
        // The next click may select something else, which must not get what was typed here.
        BindCommand(kValueField + int(channel), CommandCode::EditKillFocus, [this] {
            if (HasTimer(kTypingTimer))
                ReportChange();
        });
    }
}

void CFillEditor::RecalcLayout() {
    CWndLayout layout(this);
    const int left = GetSwatchRect().left;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        layout.AddItem(GetLabelId(channel), left, channel * kRowHeight, 18, kRowHeight);
        layout.AddItem(kValueField + channel, left + 18, channel * kRowHeight, 22, kRowHeight);
    }
    const int right = left + 42;
    layout.AddItem(kMode, right, 0, 67, kRowHeight);
    layout.AddItem(kPreview, right, 15, 67, 57);
    layout.AddItem(kTile, right, 73, 28, kRowHeight);
    layout.AddItem(kWrap, right + 29, 73, 38, kRowHeight);
    layout.AddItem(kAnchor, right, 88, 67, kRowHeight);
    layout.AddItem(kAngle, right, layout.GetHeight() - kRowHeight, 28, kRowHeight);
}

void CFillEditor::SetFill(const CGfxFill& fill) {
    KillTimer(kTypingTimer);
    m_fill = fill;
    m_swatch = fill.kind == GfxFillKind::Solid ? Swatch::Solid : Swatch::Top;
    if (IsWindow()) {
        ShowColor();
        ShowPicture();
    }
}

void CFillEditor::ShowColor() {
    for (const Channel channel : {kRed, kGreen, kBlue, kAlpha})
        ShowText(kValueField + int(channel), QString::number(GetChannel(channel)));
    ShowText(kAngle, QString::number(m_fill.gradientAngle) + "°");
    ShowItems({kAngle}, m_swatch != Swatch::Solid);
    Invalidate();
}

void CFillEditor::ShowPicture() {
    ShowText(kMode, kModeNames.value(int(m_fill.mode)));
    ShowText(kTile, kTileNames[m_fill.patternTile != 0]);
    ShowText(kWrap, kWrapNames.value(m_fill.patternWrap));
    ShowText(kAnchor, kAnchorLabels[AnchorToIndex(m_fill.patternAlign)]);
    ShowItems({kWrap, kAnchor}, m_fill.patternTile != 0);

    // Every move of an object comes here, so a picture is not decoded again while it stays.
    const QString file = m_fill.mode == GfxFillMode::Color ? QString() : m_fill.imageFile;
    if (std::exchange(m_previewFile, file) != file) {
        auto& preview = *GetDlgItem<CMkButton>(kPreview);
        const CBitmap picture = LoadBitmapFile(file);
        preview.SetPicture(picture.IsNull() ? picture : picture.Scaled(preview.GetPictureArea()));
    }
}

void CFillEditor::ReportChange() {
    KillTimer(kTypingTimer);
    NotifyParent(CommandCode::Clicked);
}

void CFillEditor::OnValueTyped(Channel channel, double number) {
    const double value = std::clamp(number, 0.0, 255.0);
    if (value != number)
        RewriteField(kValueField + int(channel), QString::number(value));
    if (int(value) == GetChannel(channel))
        return;
    SetChannel(channel, int(value));
    Invalidate();
    SetTimer(kTypingTimer, kTypingPauseMs);
}

bool CFillEditor::PreTranslateMessage(const InputMessage& message) {
    if (message.kind != InputKind::LButtonDblClk)
        return false;
    for (const Channel channel : {kRed, kGreen, kBlue, kAlpha}) {
        if (message.target->GetDlgCtrlID() == GetLabelId(channel)) {
            SetChannel(channel, GetChannel(channel) == 0 ? 255 : 0);
            ShowColor();
            ReportChange();
            return true;
        }
    }
    return false;
}

void CFillEditor::SelectPlane(Channel plane) {
    m_plane = plane;
    CheckRadioButton(GetLabelId(kRed), GetLabelId(kBlue), GetLabelId(plane));
    Invalidate();
}

void CFillEditor::ChooseAngle() {
    const QStringList texts{"0°", "45°", "90°", "135°", "Swap Colors"};
    const std::optional<int> chosen = Choose(kAngle, texts);
    if (!chosen)
        return;
    if (*chosen < texts.size() - 1) {
        m_fill.gradientAngle = uint8_t(*chosen * kAngleStep);
    } else {
        std::swap(m_fill.colorA, m_fill.colorB);
        m_swatch = m_swatch == Swatch::Top ? Swatch::Bottom : Swatch::Top;
    }
    ShowColor();
    ReportChange();
}

template <class Value>
void CFillEditor::ChoosePictureSetting(int id, const QStringList& texts, Value& setting) {
    if (const std::optional<int> chosen = Choose(id, texts)) {
        setting = Value(*chosen);
        ShowPicture();
        ReportChange();
    }
}

void CFillEditor::ChooseAnchor() {
    if (const std::optional<int> chosen = Choose(kAnchor, kAnchorNames)) {
        m_fill.patternAlign = IndexToAnchor(*chosen);
        ShowPicture();
        ReportChange();
    }
}

void CFillEditor::ShowPictureMenu() {
    CActionMenu menu;
    menu.Add("Browse", [this] {
        QString file = m_fill.imageFile;
        if (AskOpenFileName(file, GetImageFileFilters(), this, FolderSlot::Images))
            SetPicture(file, m_fill.mode == GfxFillMode::Color ? GfxFillMode::Pattern : m_fill.mode);
    });
    menu.AddSeparator();
    menu.Add("Clear", [this] { SetPicture({}, GfxFillMode::Color); });

    const CRect button = GetDlgItem(kPreview)->GetWindowRect();
    menu.Track(button.Contains(GetCursorPos()) ? GetCursorPos() : button.TopLeft() + CPoint{8, 8});
}

void CFillEditor::SetPicture(const QString& file, GfxFillMode mode) {
    m_fill.SetImageFile(file, true);
    m_fill.mode = mode;
    ShowPicture();
    ReportChange();
}
