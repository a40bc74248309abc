#include "designer/pages/TextPage.h"

#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxScrollText.h"
#include "graphics/objects/GfxTimer.h"
#include "platform/window/Edit.h"

using enum EditorCmdCode;

namespace {

constexpr double kPercent = 100;
constexpr double kFullSlant = 45; // degrees
constexpr float kLeastSpeed = 0.1f;

enum StyleCell { kBoldCell, kItalicCell, kLeftCell = 3 };

CBitmap GetStylePicture(int cell) {
    return LoadBitmapResource("designer/text-styles.svg").GetCell(cell, 18);
}

} // namespace

bool CTextPage::OnCreate() {
    AddTitle("Text", 158);
    m_face.CreateAt(Style::TabChild, 2, 16, 154, 20, this, kFace);
    BindCommand(kFace, CommandCode::SelChange, [this] {
        if (m_face.GetCurSel() >= 0)
            Change(SetTextAttributes, kFontMaskFace, m_record.font.face, m_face.GetItemText(m_face.GetCurSel()));
    });
    CreateFontFields();
    CreateStyleButtons();
    CreateMotionRow();
    return true;
}

void CTextPage::CreateFontFields() {
    const auto addRow = [this](int id, const char* label, std::function<void(double)> typed) {
        const int y = 38 + 16 * (id - kSize);
        AddLabel(label, {2, y, 42, 14});
        AddField(id, {44, y, 32, 14}, std::move(typed));
    };
    CGfxFontStyle& font = m_record.font;
    addRow(kSize, "Height ", [&](double size) { ChangeFont(kFontMaskSize, font.size, std::max(size, 1.0)); });
    addRow(kWidth, "Width ", [&](double width) { ChangeFont(kFontMaskWidth, font.widthScale, width / kPercent); });
    addRow(kSlant, "Slant ", [&](double degrees) { OnSlantTyped(degrees); });
    addRow(kLineSpacing, "Line spc. ",
           [&](double spacing) { ChangeFont(kFontMaskLineSpacing, font.lineSpacing, spacing); });
}

void CTextPage::CreateStyleButtons() {
    const auto addStyle = [this](int id, int x, StyleCell cell, uint32_t bit, uint32_t flag) {
        const auto toggled = [=, this](bool on) { ChangeFlag(SetTextAttributes, bit, m_record.font.style, flag, on); };
        AddToggle(id, {}, {x, 38, 20, 20}, toggled)->SetPicture(GetStylePicture(cell));
    };
    addStyle(kBold, 116, kBoldCell, kFontMaskBold, kGfxFontBold);
    addStyle(kItalic, 136, kItalicCell, kFontMaskItalic, kGfxFontItalic);

    for (int align = 0; align <= kAlignRight - kAlignLeft; ++align) {
        const auto clicked = [=, this] {
            Change(SetTextAttributes, TextAttrParams::kAlign, m_record.align, GfxTextAlign(align));
        };
        AddButton(kAlignLeft + align, {}, {96 + 20 * align, 60, 20, 20}, clicked)
            ->SetPicture(GetStylePicture(kLeftCell + align));
    }
}

void CTextPage::CreateMotionRow() {
    AddLabel("Speed ", {0, 106, 36, 14}, kSpeedLabel);
    AddField(kSpeed, {36, 106, 24, 14}, [this](double speed) { OnSpeedTyped(speed); });
    AddButton(kDirection, "Left", {62, 106, 34, 16}, [this] { ChooseDirection(); });
    AddToggle(kLoop, "Loop", {96, 106, 34, 16},
              [this](bool on) { Change(SetLoop, TextAttrParams::kLoop, m_record.loop, on, After::Nothing); });
    AddToggle(kOff, "Off", {130, 106, 26, 16},
              [this](bool on) { Change(SetOff, TextAttrParams::kOff, m_record.off, on, After::Nothing); });
}

void CTextPage::Collect() {
    for (const CGfxObject* object : GetSelection().GetObjects()) {
        if (const auto* text = dynamic_cast<const CGfxText*>(object)) {
            MergeText(*text);
        } else if (const auto* paragraph = dynamic_cast<const CGfxParagraf*>(object)) {
            MergeFont(paragraph->GetFont());
            Merge(TextAttrParams::kAlign, m_record.align, paragraph->GetAlign());
        } else if (const auto* timer = dynamic_cast<const CGfxTimer*>(object)) {
            MergeFont(timer->GetFont());
        }
    }
    m_backwards = IsShared(TextAttrParams::kSpeed) && m_record.speed < 0;
}

void CTextPage::MergeText(const CGfxText& text) {
    MergeFont(text.GetFont());
    if (text.GetType() != GfxObjectType::Crawl)
        Merge(TextAttrParams::kAlign, m_record.align, text.GetAlign());
    if (!dynamic_cast<const CGfxScrollText*>(&text))
        return;
    const float speed = std::copysign(std::max(std::abs(text.GetSpeed()), kLeastSpeed), text.GetSpeed());
    Merge(TextAttrParams::kSpeed, m_record.speed, speed);
    Merge(TextAttrParams::kLoop, m_record.loop, text.GetLoop());
    Merge(TextAttrParams::kOff, m_record.off, text.GetSpacing());
}

void CTextPage::MergeFont(const CGfxFontStyle& font) {
    Merge(kFontMaskFace, m_record.font.face, font.face);
    Merge(kFontMaskSize, m_record.font.size, font.size);
    Merge(kFontMaskWidth, m_record.font.widthScale, font.widthScale);
    Merge(kFontMaskSlant, m_record.font.slant, font.slant);
    Merge(kFontMaskLineSpacing, m_record.font.lineSpacing, font.lineSpacing);
    MergeStyle(kFontMaskBold, kGfxFontBold, font.style);
    MergeStyle(kFontMaskItalic, kGfxFontItalic, font.style);
}

void CTextPage::MergeStyle(uint32_t bit, uint32_t flag, uint32_t style) {
    uint32_t shown = m_record.font.style & flag;
    Merge(bit, shown, style & flag);
    m_record.font.style |= shown;
}

void CTextPage::ShowRecord() {
    ShowFont();
    ShowItems({kAlignLeft, kAlignCenter, kAlignRight}, IsOffered(TextAttrParams::kAlign));
    if (IsShared(TextAttrParams::kAlign))
        CheckRadioButton(kAlignLeft, kAlignRight, kAlignLeft + int(m_record.align));
    ShowMotion();
}

void CTextPage::ShowFont() {
    const CGfxFontStyle& font = m_record.font;
    m_face.SetCurSel(IsShared(kFontMaskFace) ? m_face.FindStringExact(0, font.face) : -1);
    // A face that this machine lacks is named all the same.
    ShowShared(kFace, kFontMaskFace, font.face);
    ShowShared(kSize, kFontMaskSize, FormatFieldNumber(font.size, 1));
    ShowShared(kWidth, kFontMaskWidth, FormatFieldNumber(font.widthScale * kPercent, 1));
    ShowShared(kSlant, kFontMaskSlant, FormatFieldNumber(font.slant * kFullSlant, 1) + "°");
    ShowShared(kLineSpacing, kFontMaskLineSpacing, FormatFieldNumber(font.lineSpacing, 1));
    CheckShared(kBold, kFontMaskBold, font.style & kGfxFontBold);
    CheckShared(kItalic, kFontMaskItalic, font.style & kGfxFontItalic);
}

void CTextPage::ShowMotion() {
    ShowItems({kSpeedLabel, kSpeed, kDirection, kLoop, kOff}, IsOffered(TextAttrParams::kSpeed));
    ShowShared(kSpeed, TextAttrParams::kSpeed, FormatFieldNumber(std::abs(m_record.speed), 1));
    ShowShared(kDirection, TextAttrParams::kSpeed, GetDirectionNames().value(m_backwards));
    CheckShared(kLoop, TextAttrParams::kLoop, m_record.loop != 0);
    CheckShared(kOff, TextAttrParams::kOff, m_record.off != 0);
}

QStringList CTextPage::GetDirectionNames() const {
    const CSelection& selection = GetSelection();
    if (std::ssize(selection.GetObjects<CGfxCrawl>()) == selection.GetCount())
        return {"Left", "Right"};
    if (std::ssize(selection.GetObjects<CGfxRoll>()) == selection.GetCount())
        return {"Up", "Down"};
    return {};
}

void CTextPage::ChangeFont(uint32_t bit, float& field, double value) {
    Change(SetTextAttributes, bit, field, LimitExtent(value));
}

void CTextPage::OnSlantTyped(double degrees) {
    auto& field = *GetDlgItem<CEdit>(kSlant);
    if (QStringList{"-", "-°", "-0°"}.contains(field.GetWindowText()))
        return;
    degrees = std::clamp(degrees, -kFullSlant, kFullSlant);
    const QString number = FormatFieldNumber(degrees, 0);
    const int caret = std::min(field.GetSel().end, int(number.size()));
    RewriteField(kSlant, number + "°");
    // The next digit replaces a zero.
    field.SetSel(degrees == 0 ? 0 : caret, degrees == 0 ? 1 : caret);
    ChangeFont(kFontMaskSlant, m_record.font.slant, degrees / kFullSlant);
}

void CTextPage::OnSpeedTyped(double speed) {
    if (speed < 0) {
        m_backwards = !m_backwards;
        auto& field = *GetDlgItem<CEdit>(kSpeed);
        const int caret = std::max(field.GetSel().end - 1, 0);
        RewriteField(kSpeed, FormatFieldNumber(-speed, 1));
        field.SetSel(caret, caret);
    }
    SendSpeed(std::abs(speed));
}

void CTextPage::ChooseDirection() {
    const QStringList names = GetDirectionNames();
    const std::optional<int> chosen =
        Choose(kDirection, names.isEmpty() ? QStringList{"Left-Up", "Right-Down"} : names);
    if (!chosen || (*chosen == 1) == m_backwards)
        return;
    m_backwards = !m_backwards;
    ShowText(kDirection, names.value(m_backwards));
    if (IsShared(TextAttrParams::kSpeed) && m_record.speed != 0)
        SendSpeed(std::abs(m_record.speed));
}

void CTextPage::SendSpeed(double magnitude) {
    Change(SetSpeed, TextAttrParams::kSpeed, m_record.speed, LimitExtent(m_backwards ? -magnitude : magnitude));
}
