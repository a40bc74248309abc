#include "common/kit/richtext/ToolTip.h"

#include "common/kit/richtext/HtmlDrawer.h"

namespace {

constexpr uint32_t kHotLinkChanged = kUserMessage + 101;
constexpr int kInvisible = 100;
constexpr int kFadeStep = 20;

} // namespace

CMToolTip::CMToolTip() : m_drawer(std::make_unique<CMHtmlDrawer>()) {}

CMToolTip::~CMToolTip() {
    DestroyWindow();
}

bool CMToolTip::Create(CWnd* parent, bool balloon) {
    if (!CreateWnd({}, Style::Popup, {}, parent, 0, ExStyle::TopMost | ExStyle::ToolWindow | ExStyle::NoActivate))
        return false;
    SetDefaultSizes(balloon);
    m_drawer->SetHoverNotify(this, kHotLinkChanged);
    return true;
}

void CMToolTip::SetDelayTime(Delay which, int milliseconds) {
    m_delays.at(static_cast<size_t>(which)) = std::max(milliseconds, 0);
}

void CMToolTip::SetTransparency(int percent) {
    if (percent >= 0 && percent <= kInvisible)
        m_defaults.transparency = percent;
}

void CMToolTip::SetBorder(ColorRef color, CSize thickness) {
    m_borderColor = color;
    m_borderThickness = thickness;
}

QString CMToolTip::GetShownText() const {
    return m_state != State::Hidden && m_shown ? m_shown->item.text : QString();
}

// Input ---------------------------------------------------------------------------------------------------------------

bool CMToolTip::PreTranslateMessage(const InputMessage& message) {
    RelayEvent(message);
    return false;
}

bool CMToolTip::IsUnder(CPoint screenPoint) const {
    return IsWindowVisible() && m_shape.region.Contains(ScreenToClient(screenPoint));
}

void CMToolTip::RelayEvent(const InputMessage& message) {
    const CWndHandle self = this;
    switch (message.kind) {
    case InputKind::MouseMove:
        return OnRelayedMove(message.screenPoint);
    case InputKind::LButtonDown:
        if (IsUnder(message.screenPoint))
            m_drawer->OnClick(ScreenToClient(message.screenPoint));
        [[fallthrough]];
    case InputKind::KeyDown:
    case InputKind::LButtonDblClk:
    case InputKind::RButtonDown:
    case InputKind::MButtonDown:
    case InputKind::MouseWheel:
        if (self)
            HideAtOnce();
        return;
    default:
        return;
    }
}

void CMToolTip::OnRelayedMove(CPoint screenPoint) {
    const bool showsHelp = (m_shown && m_shown->isHelp) || (m_pending && m_pending->isHelp);
    if (showsHelp || std::exchange(m_mouse, screenPoint) == screenPoint)
        return;
    if (m_shown && IsUnder(screenPoint)) {
        if (m_shown->item.behaviour & TipBehaviour::Track)
            OnMoveInShownTool(*m_shown);
        else if (m_shown->item.behaviour & TipBehaviour::StayUnderMouse)
            RestartHideTimer();
        else
            BeginHiding();
        return;
    }
    const std::optional<Tool> tool = FindToolAt(screenPoint);
    if (!tool)
        HideTooltip();
    else if (m_shown && m_shown->window == tool->window && m_shown->item.rect == tool->item.rect)
        OnMoveInShownTool(*tool);
    else
        ShowTool(*tool, true);
}

void CMToolTip::OnMoveInShownTool(const Tool& tool) {
    const uint32_t behaviour = m_shown->item.behaviour;
    if (behaviour & TipBehaviour::Track)
        SetWindowPos(m_mouse.x + 1, m_mouse.y + 1, 0, 0, PosFlag::NoSize);
    if (behaviour & (TipBehaviour::Track | TipBehaviour::StayInTool))
        RestartHideTimer();
    else if (behaviour & TipBehaviour::ShowAgain)
        ShowTool(tool, true);
    else
        BeginHiding();
}

void CMToolTip::OnMouseMove(uint32_t, CPoint point) {
    m_drawer->OnSetCursor(point);
}

void CMToolTip::OnActivateApp(bool active) {
    if (!active)
        HideAtOnce();
}

intptr_t CMToolTip::WindowProc(uint32_t message, intptr_t, intptr_t) {
    if (message == kHotLinkChanged && m_hoverRepaint)
        Invalidate();
    return 0;
}

void CMToolTip::OnTimer(int id) {
    if (id == kShowTimer)
        BeginShowing();
    else if (id == kHideTimer)
        BeginHiding();
    else if (id == kFadeInTimer)
        FadeIn();
    else if (id == kFadeOutTimer)
        FadeOut();
    else if (id == kAnimationTimer && m_state == State::Shown && m_drawer->OnTimer())
        Invalidate();
}

// Coming --------------------------------------------------------------------------------------------------------------

void CMToolTip::ShowHelpTooltip(CPoint screenPoint, const QString& text, const CBitmap& icon) {
    const CMToolTipItem item{.text = WithIcon(text, icon),
                             .mask = CMToolTipItem::kBehaviour,
                             .behaviour = m_defaults.behaviour | TipBehaviour::NoAutoHide};
    m_mouse = screenPoint;
    ShowTool({{}, item, true}, false);
}

void CMToolTip::ShowTool(const Tool& tool, bool delayed) {
    m_pending = tool;
    m_pendingDelayed = delayed && GetDelayTime(Delay::Initial) > 0;
    if (m_state == State::Hidden)
        StartPendingTool();
    else
        BeginHiding();
}

void CMToolTip::StartPendingTool() {
    if (m_pendingDelayed)
        SetTimer(kShowTimer, GetDelayTime(Delay::Initial));
    else
        BeginShowing();
}

void CMToolTip::BeginShowing() {
    KillTimer(kShowTimer);
    std::optional<Tool> tool = std::exchange(m_pending, std::nullopt);
    if (!tool || (!tool->isHelp && (!tool->window || GetCursorPos() != m_mouse)))
        return;

    ApplyDefaults(tool->item);
    CPoint screenPoint = m_mouse;
    if (m_notifyWindow) {
        const CWndHandle self = this;
        ToolTipNotify record;
        record.tool = tool->window.Get();
        record.screenPoint = &screenPoint;
        record.item = &tool->item;
        SendNotify(record, ToolTipNotify::kBeforeShow, m_notifyWindow.Get());
        if (!self)
            return;
    }
    if (!Display(tool->item, screenPoint))
        return;

    m_shown = std::move(tool);
    m_state = State::FadingIn;
    m_transparency = kInvisible;
    if (const int step = GetDelayTime(Delay::FadeInStep); step > 0)
        SetTimer(kFadeInTimer, step);
    else
        FinishShowing();
}

void CMToolTip::ApplyDefaults(CMToolTipItem& item) const {
    if (!(item.mask & CMToolTipItem::kEffect))
        item.effect = m_defaults.effect;
    if (!(item.mask & CMToolTipItem::kColors))
        item.colors = m_defaults.colors;
    if (!(item.mask & CMToolTipItem::kPlacement))
        item.placement = m_defaults.placement;
    if (!(item.mask & CMToolTipItem::kBehaviour))
        item.behaviour = m_defaults.behaviour;
    if (!(item.mask & CMToolTipItem::kTransparency))
        item.transparency = m_defaults.transparency;
}

bool CMToolTip::Display(const CMToolTipItem& item, CPoint screenPoint) {
    const CSize text = m_drawer->PrepareText(item.text);
    if (m_drawer->IsEmpty())
        return false;
    const CRect screen = GetVirtualScreenRect();
    const CSize fitted{std::min(text.cx, screen.Width()), std::min(text.cy, screen.Height())};
    m_shape = LayOutTip(fitted, m_sizes, item.placement, screenPoint, screen);

    CRect rect = CRect::FromSize(m_shape.origin, m_shape.size);
    CRgn region = m_shape.region;
    const CRect withShadow =
        rect.United(rect.Translated(std::max(m_shadow.offset.x, 0), std::max(m_shadow.offset.y, 0)));
    m_backdrop = CaptureScreen(withShadow);
    if (!m_backdrop.IsNull()) {
        rect = withShadow;
        region = region.United(region.Moved(m_shadow.offset.x, m_shadow.offset.y));
    }
    MoveWindow(rect);
    SetWindowRgn(region);
    Invalidate();
    ShowWindow(ShowCommand::ShowNoActivate);
    return true;
}

void CMToolTip::FadeIn() {
    m_transparency -= kFadeStep;
    if (m_transparency <= m_shown->item.transparency)
        FinishShowing();
    Invalidate();
}

void CMToolTip::FinishShowing() {
    KillTimer(kFadeInTimer);
    m_transparency = m_shown->item.transparency;
    m_state = State::Shown;
    RestartHideTimer();
    if (const int period = GetDelayTime(Delay::Animation); period > 0)
        SetTimer(kAnimationTimer, period);
}

// Going ---------------------------------------------------------------------------------------------------------------

void CMToolTip::RestartHideTimer() {
    const int delay = GetDelayTime(Delay::Hide);
    if (m_state == State::Shown && delay > 0 && !(m_shown->item.behaviour & TipBehaviour::NoAutoHide))
        SetTimer(kHideTimer, delay);
}

void CMToolTip::HideTooltip() {
    KillTimer(kShowTimer);
    m_pending.reset();
    BeginHiding();
    if (m_state == State::Hidden)
        m_shown.reset();
    else
        m_shown->window = {}; // still needed for painting, but no longer the tool under the mouse
}

void CMToolTip::BeginHiding() {
    if (m_state == State::Hidden || m_state == State::FadingOut)
        return;
    KillTimer(kFadeInTimer);
    KillTimer(kHideTimer);
    m_state = State::FadingOut;
    if (const int step = GetDelayTime(Delay::FadeOutStep); step > 0)
        SetTimer(kFadeOutTimer, step);
    else
        FinishHiding();
}

void CMToolTip::FadeOut() {
    m_transparency = std::min(m_transparency + kFadeStep, kInvisible);
    if (m_transparency == kInvisible)
        FinishHiding();
    else
        Invalidate();
}

void CMToolTip::FinishHiding() {
    for (const Timer timer : {kShowTimer, kHideTimer, kFadeInTimer, kFadeOutTimer, kAnimationTimer})
        KillTimer(timer);
    if (m_shown && (m_shown->isHelp || m_shown->item.behaviour & TipBehaviour::ShowAgain))
        m_shown.reset();
    m_state = State::Hidden;
    m_backdrop = {};
    ShowWindow(false);
    if (m_pending)
        StartPendingTool();
}

void CMToolTip::HideAtOnce() {
    m_pending.reset();
    FinishHiding();
}

// Painting ------------------------------------------------------------------------------------------------------------

void CMToolTip::OnPaint(CDC& dc) {
    if (m_state == State::Hidden)
        return;
    const bool seesBeneath = !m_backdrop.IsNull();
    if (seesBeneath) {
        dc.DrawBitmap(0, 0, m_backdrop);
        CastShadow(dc);
    }
    const CSavedDC saved(dc);
    dc.IntersectClipRgn(m_shape.region);
    CMDrawManager::BlendRect(dc, {}, DrawBody(), seesBeneath ? kInvisible - m_transparency : 100);
}

CBitmap CMToolTip::DrawBody() {
    CBitmap picture(m_shape.size.cx, m_shape.size.cy);
    CDC dc(picture);
    const CRect& body = m_shape.body;
    CMDrawManager::FillEffect(dc, m_shown->item.effect, body, m_shown->item.colors);

    // The tail goes on in the colours of the body's edge.
    const CRect whole = picture.GetRect();
    const std::pair<CRect, CRect> bands[] = {
        {{0, 0, whole.right, body.top}, {0, body.top, whole.right, body.top + 1}},
        {{0, body.bottom, whole.right, whole.bottom}, {0, body.bottom - 1, whole.right, body.bottom}},
        {{0, 0, body.left, whole.bottom}, {body.left, 0, body.left + 1, whole.bottom}},
        {{body.right, 0, whole.right, whole.bottom}, {body.right - 1, 0, body.right, whole.bottom}},
    };
    for (const auto& [band, edge] : bands)
        if (!band.IsEmpty())
            CMDrawManager::TileBlt(dc, band, dc.Grab(edge));

    m_drawer->DrawText(dc, m_shape.text);
    DrawBorder(dc, m_shape.region);
    return dc.Grab(whole);
}

void CMToolTip::DrawBorder(CDC& dc, const CRgn& region) {
    if (IsColor(m_borderColor) && !m_borderThickness.IsEmpty())
        dc.FrameRgn(region, m_borderColor, m_borderThickness);
}

void CMToolTip::CastShadow(CDC& dc) const {
    if (!m_shadow.IsCast())
        return;
    const int solid = RedOf(m_shadow.GetColor());
    const int grey = solid + (255 - solid) * m_transparency / kInvisible;
    CBitmap mask(m_shape.size.cx, m_shape.size.cy, 0xFFFFFF);
    CDC{mask}.FillRgn(m_shape.region, {.color = Rgb(grey, grey, grey)});
    CMDrawManager::DrawShadow(dc, m_shadow.offset, mask, m_shadow.blurred, m_shadow.blur);
}
