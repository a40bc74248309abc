#pragma once

#include "common/kit/richtext/DrawManager.h"
#include "common/kit/richtext/HtmlScanner.h"
#include "common/kit/richtext/ToolTipShape.h"
#include "platform/window/Desktop.h"
#include "platform/window/Wnd.h"

#include <map>

class CMHtmlDrawer;

namespace TipBehaviour {
constexpr uint32_t ShowAgain = 1;      // a move inside the tool shows its tip once more
constexpr uint32_t Track = 2;          // the tip follows the mouse inside the tool
constexpr uint32_t StayInTool = 4;     // a move inside the tool keeps the tip
constexpr uint32_t StayUnderMouse = 8; // the mouse may rest on the tip, to click its links
constexpr uint32_t NoAutoHide = 16;
} // namespace TipBehaviour

// A part of a window that has a tip.
struct CMToolTipItem {
    // The fields that the tool sets itself; the tip's defaults serve for the others.
    enum Mask : uint32_t { kEffect = 2, kColors = 4, kPlacement = 8, kBehaviour = 16, kTransparency = 32 };

    int id = 0;
    CRect rect;   // in the window's client coordinates; empty for all of it
    QString text; // markup (docs/rich-text.md); see EscapeMarkup for a plain text
    uint32_t mask = 0;
    TipPlacement placement = TipPlacement::BottomEdgeLeft;
    FillKind effect = FillKind::Solid;
    uint32_t behaviour = 0; // TipBehaviour bits
    int transparency = 0;   // per cent
    FillColors colors = {SysColor::InfoBack, SysColor::InfoBack, SysColor::InfoBack};
};

// Sent, after SetNotify, before a tip shows. The receiver may change the place and the item; no text, no tip.
struct ToolTipNotify : NotifyHeader {
    enum Code { kBeforeShow = 1124 };

    CWnd* tool = nullptr;
    CPoint* screenPoint = nullptr;
    CMToolTipItem* item = nullptr;
};

// The kit's tool tip: rich text in a plain box or a balloon, which comes and goes by itself and never takes the focus.
// Its owner adds tools and passes it all input from PreTranslateMessage.
class CMToolTip : public CWnd {
public:
    enum class Delay { Hide, Initial, FadeInStep, FadeOutStep, Animation };

    CMToolTip();
    ~CMToolTip() override;
    bool Create(CWnd* parent, bool balloon = true);
    QString GetClassName() const override { return "CMToolTip"; }

    void RelayEvent(const InputMessage& message);
    // Shows a tip at once, until a click or a key.
    void ShowHelpTooltip(CPoint screenPoint, const QString& text, const CBitmap& icon = {});
    // Fades the tip out, and drops one that is still to come.
    void HideTooltip();

    // A tool replaces the window's tool with the same rectangle.
    void AddTool(const CWnd* window, const CMToolTipItem& tool);
    void AddTool(const CWnd* window, const QString& text, const CRect& rect = {}, int id = 0);
    // These put a picture before the text. An empty size is the compiled-in picture's own.
    void AddIconTool(const CWnd* window, const QString& text, const CBitmap& icon, const CRect& rect = {}, int id = 0);
    void AddIconTool(const CWnd* window, const QString& text, const QString& resource, CSize size,
                     const CRect& rect = {}, int id = 0);
    void AddBitmapTool(const CWnd* window, const QString& text, const QString& resource, ColorRef mask, CSize size,
                       const CRect& rect = {}, int id = 0);
    std::optional<CMToolTipItem> GetTool(const CWnd* window, int id) const;
    std::optional<CMToolTipItem> GetToolByRect(const CWnd* window, const CRect& rect) const;
    void SetToolRect(const CWnd* window, int id, const CRect& rect);
    void SetToolText(const QString& text, const CWnd* window, int id);
    void RemoveTool(const CWnd* window, int id);
    void RemoveTool(const CWnd* window, const CRect& rect);
    void RemoveTools(const CWnd* window);
    void RemoveAllTools() { m_tools.clear(); }

    // In milliseconds; 0 turns that step off.
    void SetDelayTime(Delay which, int milliseconds);
    int GetDelayTime(Delay which) const { return m_delays.at(static_cast<size_t>(which)); }
    void SetBehaviour(uint32_t behaviour) { m_defaults.behaviour = behaviour; }
    uint32_t GetBehaviour() const { return m_defaults.behaviour; }
    void SetStyles(TipPlacement placement) { m_defaults.placement = placement; }
    TipPlacement GetStyles() const { return m_defaults.placement; }
    void SetColorBk(ColorRef color) { SetColorBk(color, color, color); }
    void SetColorBk(ColorRef back, ColorRef end) { SetColorBk(back, back, end); }
    void SetColorBk(ColorRef back, ColorRef middle, ColorRef end) { m_defaults.colors = {back, middle, end}; }
    void SetEffectBk(FillKind effect) { m_defaults.effect = effect; }
    void SetTransparency(int percent);
    // kNoColor or an empty size takes it away.
    void SetBorder(ColorRef color, CSize thickness = {1, 1});
    void SetShadow(const ShadowStyle& shadow) { m_shadow = shadow; }
    void SetSizes(const TipSizes& sizes) { m_sizes = sizes; }
    void SetDefaultSizes(bool balloon) { m_sizes = balloon ? TipSizes::Balloon() : TipSizes::Plain(); }
    // Who gets ToolTipNotify: the parent (call it after Create), or any window.
    void SetNotify(bool notifyParent) { SetNotifyWindow(notifyParent ? GetParent() : nullptr); }
    void SetNotifyWindow(const CWnd* window) { m_notifyWindow = window; }
    void SetHoverRepaint(bool repaint) { m_hoverRepaint = repaint; }
    // For the style sheet, image shadows, the line-feed mode and the receiver of links.
    CMHtmlDrawer& GetDrawer() { return *m_drawer; }

    // The markup of the tip that shows; empty when none does.
    QString GetShownText() const;
    int GetCurrentTransparency() const { return m_transparency; }

    bool PreTranslateMessage(const InputMessage& message) override;

protected:
    enum Timer { kShowTimer = 256, kHideTimer, kFadeInTimer, kFadeOutTimer, kAnimationTimer };

    virtual void DrawBorder(CDC& dc, const CRgn& region);

    void OnDestroy() override { HideAtOnce(); }
    void OnPaint(CDC& dc) override;
    void OnTimer(int id) override;
    void OnMouseMove(uint32_t keys, CPoint point) override;
    void OnActivateApp(bool active) override;
    intptr_t WindowProc(uint32_t message, intptr_t wParam, intptr_t lParam) override;

private:
    enum class State { Hidden, FadingIn, Shown, FadingOut };

    struct Tool {
        CWndHandle window;
        CMToolTipItem item;
        bool isHelp = false;
    };

    using ToolFilter = std::function<bool(const CMToolTipItem&)>;

    CMToolTipItem* FindItem(const CWnd* window, int id);
    std::optional<CMToolTipItem> FindTool(const CWnd* window, const ToolFilter& matches) const;
    std::optional<Tool> FindToolAt(CPoint screenPoint) const;
    QString WithIcon(const QString& text, const CBitmap& icon);
    bool IsUnder(CPoint screenPoint) const;
    void OnRelayedMove(CPoint screenPoint);
    void OnMoveInShownTool(const Tool& tool);

    void ShowTool(const Tool& tool, bool delayed);
    void StartPendingTool();
    void BeginShowing();
    bool Display(const CMToolTipItem& item, CPoint screenPoint);
    void ApplyDefaults(CMToolTipItem& item) const;
    void FadeIn();
    void FinishShowing();
    void RestartHideTimer();
    void BeginHiding();
    void FadeOut();
    void FinishHiding();
    void HideAtOnce();

    CBitmap DrawBody();
    void CastShadow(CDC& dc) const;

    std::unique_ptr<CMHtmlDrawer> m_drawer;
    std::map<uint32_t, std::vector<CMToolTipItem>> m_tools; // by the id of the window's handle
    CMToolTipItem m_defaults;
    std::array<int, 5> m_delays = {5000, 500, 0, 0, 100}; // by Delay
    TipSizes m_sizes = TipSizes::Balloon();
    ShadowStyle m_shadow = {.offset = {6, 6}};
    ColorRef m_borderColor = SysColor::InfoText;
    CSize m_borderThickness = {1, 1};
    CWndHandle m_notifyWindow;
    bool m_hoverRepaint = true;

    State m_state = State::Hidden;
    CPoint m_mouse = {-1, -1};     // on the screen, at the last move
    std::optional<Tool> m_pending; // waits for its delay, or for the tip before it to fade
    bool m_pendingDelayed = false;
    std::optional<Tool> m_shown; // remembered after hiding, so that the same tool does not show twice
    int m_transparency = 100;
    TipShape m_shape;
    CBitmap m_backdrop; // what the tip covers; null where the display does not tell
};
