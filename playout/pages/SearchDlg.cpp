#include "playout/pages/SearchDlg.h"

#include "common/foundation/Format.h"
#include "common/kit/ControlHelpers.h"
#include "common/kit/MkStatic.h"
#include "playout/view/ProgramView.h"

namespace {

constexpr int kRefreshMs = 200;

} // namespace

CSearchDlg::CSearchDlg(CProgramView& view) : m_view(view) {
    m_style = Style::Child;
}

void CSearchDlg::OnInitDialog() {
    CreateStaticControl("Search for:", Style::VisibleChild, 4, 4, 60, 20, this);
    CreateEditControlStaticEdge(m_text, Style::TabChild | EditStyle::AutoHScroll, 66, 4, 256, 20, this, kText);
    CreateButtonControl("Prev", Style::TabChild, 66, 28, 40, 20, this, kPrev);
    CreateButtonControl("Next", Style::TabChild, 106, 28, 40, 20, this, kNext);
    CreateButtonControl("Lists", Style::TabChild | ButtonStyle::AutoCheckBox | ButtonStyle::PushLike, 242, 28, 40, 20,
                        this, kLists);
    CreateButtonControl("Items", Style::TabChild | ButtonStyle::AutoCheckBox | ButtonStyle::PushLike, 282, 28, 40, 20,
                        this, kItems);
    CMkStatic* const result =
        CreateMkStatic({}, Style::VisibleChild | Style::Border | StaticStyle::VCenter, 66, 52, 256, 20, this, kResult);
    SetMkStaticGradient(result, m_backColor, m_backColor, 0);
    SetMkStaticColor(result, LabelColor::Border, 0);
    SetMkStaticColor(result, LabelColor::Text, m_textColor);
    CheckDlgButton(kLists, m_lists);
    CheckDlgButton(kItems, m_items);
    BindCommand(kPrev, [this] { FindNext(false); });
    BindCommand(kNext, [this] { FindNext(true); });
    BindCommand(kLists, [this] { SetScope(IsDlgButtonChecked(kLists), m_items); });
    BindCommand(kItems, [this] { SetScope(m_lists, IsDlgButtonChecked(kItems)); });
    BindCommand(kText, CommandCode::EditChange, [this] { SetSearchText(GetDlgItemText(kText)); });
    m_changeCount = m_view.GetProgram().GetChangeCount();
    FocusDlgItem(this, kText);
    Recount();
    SetTimer(kChangeTimer, kRefreshMs);
}

void CSearchDlg::OnTimer(int id) {
    if (id != kChangeTimer)
        return;
    if (const uint32_t count = m_view.GetProgram().GetChangeCount(); count != m_changeCount) {
        m_changeCount = count;
        Recount();
    }
}

void CSearchDlg::OnDestroy() {
    KillTimer(kChangeTimer);
    CWDlgClass::OnDestroy();
}

void CSearchDlg::SetSearchText(const QString& text) {
    m_text = text;
    Recount();
}

void CSearchDlg::SetScope(bool lists, bool items) {
    m_lists = lists;
    m_items = items;
    Recount();
}

bool CSearchDlg::Matches(const CPlayItem& item, const QString& upperText) const {
    const bool isList = item.GetKind() == ItemKind::Block;
    return (isList ? m_lists : m_items) && item.GetName().toUpper().contains(upperText);
}

QString CSearchDlg::CountMatches() {
    if (m_text.isEmpty())
        return {};
    const QString upper = m_text.toUpper();
    CBlockItem& program = m_view.GetProgram();
    int count = 0;
    {
        const CItemLock lock(program);
        for (CTreeNode* node = program.GetNextInOrder(); node; node = node->GetNextInOrder())
            count += Matches(static_cast<const CPlayItem&>(*node), upper) ? 1 : 0;
    }
    if (count == 0)
        return "No items found.";
    return count == 1 ? QString("1 item found.") : Format("%d items found.", count);
}

void CSearchDlg::Recount() {
    const QString result = CountMatches();
    if (!IsWindow())
        return;
    SetDlgItemText(kResult, result);
    const bool found = !result.isEmpty() && result != "No items found.";
    EnableDlgItem(this, kPrev, found);
    EnableDlgItem(this, kNext, found);
}

bool CSearchDlg::FindNext(bool forward) {
    if (m_text.isEmpty())
        return false;
    const QString upper = m_text.toUpper();
    CPlayItem* start = m_view.GetClipList().GetSelectedItem();
    if (!start)
        start = m_view.GetPlaylistList().GetSelectedItem();
    const ItemId startId = start ? start->GetId() : 0;
    CBlockItem& program = m_view.GetProgram();
    std::optional<ItemId> found;
    {
        const CItemLock lock(program);
        std::vector<CTreeNode*> items;
        program.CollectDescendants(items);
        const auto startAt = std::ranges::find_if(items, [startId](const CTreeNode* node) {
            return startId != 0 && static_cast<const CPlayItem*>(node)->GetId() == startId;
        });
        // One pass over every item but the start, from the one after it and round the end.
        const int count = static_cast<int>(items.size());
        const int first = startAt == items.end() ? (forward ? -1 : count) : static_cast<int>(startAt - items.begin());
        const int steps = startAt == items.end() ? count : count - 1;
        for (int step = 1; step <= steps && !found; ++step) {
            const int index = ((first + (forward ? step : -step)) % count + count) % count;
            const auto& item = static_cast<const CPlayItem&>(*items[static_cast<size_t>(index)]);
            if (Matches(item, upper))
                found = item.GetId();
        }
    }
    return found && m_view.SelectItemById(*found, false);
}
