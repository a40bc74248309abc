#include "common/kit/PopupMenuCLR.h"

#include "platform/window/Application.h"
#include "platform/window/Desktop.h"

namespace {

struct NamedColor {
    const char* name;
    ColorRef color;
};

constexpr NamedColor kStandardColors[] = {
    {"Black", 0x000000}, {"White", 0xFFFFFF},  {"Red", 0x0000FF},   {"Orange", 0x007FFF},  {"Lime", 0x00FF00},
    {"Blue", 0xFF0000},  {"Yellow", 0x00FFFF}, {"Cyan", 0xFFFF00},  {"Fuchsia", 0xFF00FF}, {"Silver", 0xC0C0C0},
    {"Gray", 0x808080},  {"Maroon", 0x000080}, {"Olive", 0x008080}, {"Green", 0x008000},   {"Purple", 0x800080},
    {"Teal", 0x808000},  {"Navy", 0x800000},
};

constexpr int kWindowId = 700;
constexpr int kInset = 2; // of the entries in the window
constexpr int kEntryHeight = 20;
constexpr int kSeparatorHeight = 3;
constexpr int kNameRoom = 70; // beside the name: swatch and margins
constexpr int kPictureMargin = 2;

constexpr ColorRef kFrameColor = 0xA0A0A0;
constexpr ColorRef kFaceColor = 0xF0F0F0;
constexpr ColorRef kHotFrameColor = 0xF7CFAE;
constexpr ColorRef kHotFaceColor = 0xF6EDE6;
constexpr ColorRef kSwatchShadowColor = 0x252525;
constexpr ColorRef kNameColor = 0x323232;

void PassClickOn(CPoint screenPoint, uint32_t keys) {
    if (const CWnd* window = CWnd::WindowFromPoint(screenPoint)) {
        CWnd* const top = window->GetTopLevel();
        top->Post([=] { InjectMouse(*top, InputKind::LButtonDown, screenPoint, keys); });
    }
}

} // namespace

CSize CPopupMenuCLR::Entry::GetSize() const {
    if (separator)
        return {0, kSeparatorHeight};
    if (picture.IsNull())
        return {MeasureText({}, name).cx + kNameRoom, kEntryHeight};
    return {picture.GetWidth() + 2 * (kPictureMargin + kInset), picture.GetHeight() + 2 * kPictureMargin};
}

void CPopupMenuCLR::AddItem(uint32_t flags, const QString& name, int id, ColorRef color) {
    m_entries.push_back({(flags & MenuFlag::Separator) != 0, id, color, name, {}});
}

void CPopupMenuCLR::AddStandardColors() {
    for (const auto& [name, color] : kStandardColors)
        AddItem(0, name, GetNextId(), color);
}

void CPopupMenuCLR::AddCustomItem(ColorRef color) {
    m_customId = GetNextId();
    AddItem(0, "Custom", m_customId, color);
}

void CPopupMenuCLR::AddDefaultItem(ColorRef color) {
    m_defaultId = GetNextId();
    AddItem(0, "Set default", m_defaultId, color);
}

void CPopupMenuCLR::SetPictures(const QString& resource, CSize cell, CPoint step) {
    m_pictures = LoadBitmapResource(resource);
    m_cell = cell;
    m_cellStep = step;
}

void CPopupMenuCLR::AddPictureItem(int id, int cellIndex) {
    const CRect cell = CRect::FromSize({m_cellStep.x * cellIndex, m_cellStep.y * cellIndex}, m_cell);
    m_entries.push_back({.id = id, .picture = m_pictures.Copy(cell)});
}

CSize CPopupMenuCLR::GetMenuSize() const {
    CSize size{0, 2 * kInset};
    for (const Entry& entry : m_entries) {
        const CSize needed = entry.GetSize();
        size = {std::max(size.cx, needed.cx), size.cy + needed.cy};
    }
    return size;
}

int CPopupMenuCLR::Track(int screenX, int screenY) {
    if (m_entries.empty())
        return 0;
    const CRect screen = GetScreenRectAt({screenX, screenY});
    CRect rect = CRect::FromSize({screenX, screenY}, GetMenuSize());
    if (rect.bottom > screen.bottom)
        rect.Offset(0, -std::min(rect.Height(), rect.top - screen.top));
    rect.Offset(std::min(0, screen.right - rect.right), 0);
    if (!CreateWnd({}, Style::VisibleChild, rect, nullptr, kWindowId, ExStyle::ToolWindow | ExStyle::TopMost))
        return 0;

    m_hot = -1;
    m_chosenId = 0;
    SetCapture();
    m_tracking = true;
    RunMessageLoop([this] { return m_tracking && IsWindow(); });
    if (HasCapture())
        ReleaseCapture();
    DestroyWindow();
    return m_chosenId;
}

bool CPopupMenuCLR::GetSelectedColor(int id, ColorRef& color) const {
    const auto entry = std::ranges::find(m_entries, id, &Entry::id);
    if (id < 1 || entry == m_entries.end())
        return true;
    color = id == m_customId ? ChooseColor(nullptr, entry->color).value_or(entry->color) : entry->color;
    return id != m_defaultId;
}

void CPopupMenuCLR::OnPaint(CDC& dc) {
    const CRect client = GetClientRect();
    dc.FillSolidRect(client, kFrameColor);
    dc.FillSolidRect(client.Deflated(1, 1), kFaceColor);
    CRect rect{kInset, kInset, client.right - kInset, kInset};
    for (int index = 0; index < std::ssize(m_entries); ++index) {
        rect.top = std::exchange(rect.bottom, rect.bottom + m_entries[index].GetSize().cy);
        DrawEntry(dc, m_entries[index], rect, index == m_hot);
    }
}

void CPopupMenuCLR::DrawEntry(CDC& dc, const Entry& entry, const CRect& rect, bool hot) {
    if (entry.separator) {
        const int y = rect.CenterPoint().y;
        dc.DrawLine({rect.left + 1, y}, {rect.right - 1, y}, 0);
        return;
    }
    if (hot) {
        dc.FillSolidRect(rect, kHotFrameColor);
        dc.FillSolidRect(rect.Deflated(1, 1), kHotFaceColor);
    }
    if (!entry.picture.IsNull()) {
        dc.DrawBitmap(rect.left + kPictureMargin, rect.top + kPictureMargin, entry.picture);
        return;
    }
    const CRect swatch{rect.left + 2, rect.top + 2, 26, rect.bottom - 2};
    dc.FillSolidRect(swatch, kSwatchShadowColor);
    dc.FillSolidRect(swatch.Deflated(0, 0, 1, 1), entry.color);
    dc.SetTextColor(kNameColor);
    dc.DrawText(entry.name, rect.Deflated(33, 0, 0, 0), TextFormat::Line | TextFormat::ExpandTabs);
}

int CPopupMenuCLR::HitTest(CPoint point) const {
    if (!GetClientRect().Contains(point) || point.y < 1)
        return -1;
    int bottom = 1;
    for (int index = 0; index < std::ssize(m_entries); ++index) {
        bottom += m_entries[index].GetSize().cy;
        if (point.y < bottom)
            return index;
    }
    return -1;
}

void CPopupMenuCLR::OnMouseMove(uint32_t, CPoint point) {
    if (const int hot = HitTest(point); std::exchange(m_hot, hot) != hot)
        Invalidate();
}

void CPopupMenuCLR::OnLButtonDown(uint32_t keys, CPoint point) {
    if (const int index = HitTest(point); index >= 0) {
        m_chosenId = m_entries[index].id;
        m_tracking = false;
    } else if (!GetClientRect().Contains(point)) {
        m_tracking = false;
        ReleaseCapture();
        PassClickOn(ClientToScreen(point), keys);
    }
}
