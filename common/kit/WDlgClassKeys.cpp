#include "common/kit/MkButton.h"
#include "common/kit/WDlgClass.h"

// The keyboard rules of CWDlgClass.

namespace {

bool IsEdit(const CWnd& window) {
    return IsWindowOfClass(&window, "Edit") || IsWindowOfClass(&window, "CMkEdit");
}

bool IsMultiLineEdit(const CWnd& window) {
    return IsEdit(window) && (window.GetStyle() & EditStyle::MultiLine);
}

bool IsRichEdit(const CWnd& window) {
    return window.GetClassName().startsWith("RichEdit", Qt::CaseInsensitive);
}

bool IsButton(const CWnd& window) {
    return dynamic_cast<const CMkButton*>(&window) != nullptr;
}

bool IsGrid(const CWnd& window) {
    return IsWindowOfClass(&window, "CMDBGrid") || IsWindowOfClass(&window, "CMaGrid");
}

bool CanTakeFocus(const CWnd* control) {
    return control && control->IsWindowVisible() && control->IsWindowEnabled();
}

bool EnterMovesFocus(const CWnd& target, uint32_t modifiers) {
    if (IsButton(target))
        return target.GetDlgCtrlID() != kIdOk && target.GetDlgCtrlID() != kIdCancel;
    return !IsRichEdit(target) && !(IsMultiLineEdit(target) && (modifiers & Modifier::Ctrl));
}

// The dialog's own child in which the target lies.
CWnd* FindDirectChild(const CWnd& dialog, CWnd* target) {
    if (!dialog.IsChild(target))
        return nullptr;
    while (target->GetParent() != &dialog)
        target = target->GetParent();
    return target;
}

// The first acceptable control after `start`, going round in that direction and ending at `start` itself.
CWnd* FindNext(const std::vector<CWnd*>& controls, int start, bool backwards, bool (*accepts)(const CWnd*)) {
    const int count = int(controls.size());
    for (int step = 1; step <= count; ++step) {
        CWnd* const control = controls[((start + (backwards ? -step : step)) % count + count) % count];
        if (accepts(control))
            return control;
    }
    return nullptr;
}

} // namespace

void CWDlgClass::SetKeyTables(std::optional<std::vector<int>> tabOrder,
                              std::optional<std::vector<CWDlgAccel>> accelerators) {
    if (tabOrder)
        m_tabOrder.assign(tabOrder->begin(), std::ranges::find_if(*tabOrder, [](int id) { return id <= 0; }));
    if (accelerators)
        m_accelerators.assign(accelerators->begin(), std::ranges::find(*accelerators, 0, &CWDlgAccel::command));
}

void CWDlgClass::GotoDlgCtrl(CWnd* control) {
    const CWndHandle target = control;
    if (target)
        target->SetFocus();
    if (auto* field = target.As<CTextField>())
        field->SelectAll();
}

bool CWDlgClass::PreTranslateMessage(const InputMessage& message) {
    // Input that was already waiting when the dialog was ended must not press OK a second time.
    if (m_modalResult)
        return true;
    CWnd* const target = message.target.Get();
    if (!message.IsKeyboard() || !target)
        return false;
    if (message.kind == InputKind::KeyDown && HandleDialogKeys(message))
        return true;

    const bool isPlainKey = message.kind == InputKind::KeyDown && !(message.modifiers & Modifier::Alt);
    const bool handled = isPlainKey && (message.key == Key::Escape   ? HandleEscape(*target)
                                        : message.key == Key::Return ? HandleEnter(*target, message.modifiers)
                                                                     : HandleNavigation(message));
    // Keys end here, so that what is typed on a page is no shortcut for the window around it.
    if (!handled)
        DispatchInput(message);
    return true;
}

bool CWDlgClass::HandleDialogKeys(const InputMessage& message) {
    const CWndHandle target = message.target;
    const bool enterMoves = message.key == Key::Return && EnterMovesFocus(*target.Get(), message.modifiers);
    if (enterMoves && IsButton(*target.Get()) && (target->GetStyle() & ButtonStyle::TypeMask) == ButtonStyle::OwnerDraw)
        target.Post([target] { target.As<CMkButton>()->Click(); });
    return HandleAccelerator(message) || ((enterMoves || message.key == Key::Tab) && FollowTabOrder(message));
}

bool CWDlgClass::HandleAccelerator(const InputMessage& message) {
    const auto found = std::ranges::find_if(m_accelerators, [&](const CWDlgAccel& accelerator) {
        return accelerator.key == message.key && accelerator.modifiers == message.modifiers;
    });
    if (found != m_accelerators.end())
        PostCommand(found->command);
    return found != m_accelerators.end();
}

bool CWDlgClass::FollowTabOrder(const InputMessage& message) {
    CWnd* const current = FindDirectChild(*this, message.target.Get());
    if (!current || (message.key == Key::Return && !(message.modifiers & Modifier::Ctrl) && IsGrid(*current)))
        return false;
    const auto last = std::find(m_tabOrder.rbegin(), m_tabOrder.rend(), current->GetDlgCtrlID());
    if (last == m_tabOrder.rend())
        return false;

    std::vector<CWnd*> controls;
    for (const int id : m_tabOrder)
        controls.push_back(GetDlgItem(id));
    GotoDlgCtrl(
        FindNext(controls, int(m_tabOrder.rend() - last) - 1, message.modifiers & Modifier::Shift, CanTakeFocus));
    return true;
}

bool CWDlgClass::HandleEscape(CWnd& target) {
    if (IsRichEdit(target))
        return true;
    const bool alwaysCancels = IsMultiLineEdit(target) || IsWindowOfClass(&target, "CMaGrid");
    if (!alwaysCancels && (target.OnGetDlgCode() & DlgCode::WantAllKeys))
        return false;
    SendCommand(kIdCancel);
    return true;
}

bool CWDlgClass::HandleEnter(CWnd& target, uint32_t modifiers) {
    const bool wantsReturn = IsEdit(target) && (target.GetStyle() & EditStyle::WantReturn);
    if (IsMultiLineEdit(target) && (wantsReturn || (modifiers & Modifier::Ctrl)))
        return false;
    if ((wantsReturn || IsWindowOfClass(&target, "CMaGrid")) && (target.OnGetDlgCode() & DlgCode::WantAllKeys))
        return false;
    SendCommand(kIdOk);
    return true;
}

bool CWDlgClass::HandleNavigation(const InputMessage& message) {
    CWnd* const target = message.target.Get();
    const uint32_t wanted = target->OnGetDlgCode();
    const bool tab = message.key == Key::Tab && !(wanted & DlgCode::WantTab);
    const bool arrow = message.key >= Key::Left && message.key <= Key::Down && IsButton(*target) &&
                       target->GetParent() == this && !(wanted & DlgCode::WantArrows);
    if ((!tab && !arrow) || (wanted & DlgCode::WantAllKeys))
        return false;

    const bool backwards = tab ? message.modifiers & Modifier::Shift : message.key <= Key::Up;
    const std::vector<CWnd*> controls = GetChildren();
    const auto current = std::ranges::find(controls, FindDirectChild(*this, target));
    const int start = current != controls.end() ? int(current - controls.begin()) : backwards ? 0 : -1;
    GotoDlgCtrl(FindNext(controls, start, backwards, [](const CWnd* control) {
        return CanTakeFocus(control) && (control->GetStyle() & Style::TabStop);
    }));
    return true;
}
