#include "designer/document/PageLibrary.h"

#include "common/foundation/Format.h"
#include "common/foundation/StorageNode.h"
#include "platform/system/Path.h"

namespace {

constexpr char kRootNode[] = "KTZ";

QString GetPageNodeName(int index) {
    return Format("KTZ%04d", index);
}

} // namespace

CDesignPage* CPageLibrary::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)].get() : nullptr;
}

int CPageLibrary::InsertPage(int index, std::unique_ptr<CDesignPage> page) {
    if (!GetPage(index))
        index = GetPageCount();
    m_pages.insert(m_pages.begin() + index, std::move(page));
    ListChanged();
    return index;
}

int CPageLibrary::CopyPage(int source, int index) {
    auto copy = std::make_unique<CDesignPage>();
    copy->CopyFrom(*m_pages.at(size_t(source)));
    copy->ClearDirty();
    return InsertPage(index, std::move(copy));
}

int CPageLibrary::RemovePage(int index) {
    if (GetPage(index)) {
        if (m_pages[size_t(index)].get() == m_startPage)
            m_startPage = nullptr;
        m_pages.erase(m_pages.begin() + index);
        ListChanged();
    }
    return GetPageCount();
}

void CPageLibrary::MovePage(int from, int to) {
    if (!GetPage(from))
        return;
    InsertPage(to, std::move(m_pages[size_t(from)]));
    std::erase(m_pages, nullptr);
    ListChanged();
}

void CPageLibrary::Reset(std::unique_ptr<CDesignPage> page) {
    m_pages.clear();
    m_startPage = page.get();
    InsertPage(0, std::move(page));
    ClearModified();
}

void CPageLibrary::ListChanged() {
    m_modified = true;
    SetFilter();
}

void CPageLibrary::SetFilter(const std::optional<QString>& text) {
    if (text)
        m_filter = text->trimmed();
    m_filtered.clear();
    for (int index = 0; index < GetPageCount(); ++index) {
        if (PageMatchesFilter(index))
            m_filtered.push_back(index);
    }
}

bool CPageLibrary::PageMatchesFilter(int index) const {
    const CDesignPage* page = GetPage(index);
    return page && (m_filter.isEmpty() || page->Info().name.contains(m_filter, Qt::CaseInsensitive) ||
                    page->Info().metadata.contains(m_filter, Qt::CaseInsensitive));
}

int CPageLibrary::FilterPosOf(int index) const {
    const auto found = std::ranges::find(m_filtered, index);
    return found != m_filtered.end() ? int(found - m_filtered.begin()) : -1;
}

int CPageLibrary::PageAtFilterPos(int position) const {
    return position >= 0 && position < std::ssize(m_filtered) ? m_filtered[size_t(position)] : -1;
}

bool CPageLibrary::IsModified() const {
    return m_modified || std::ranges::any_of(m_pages, &CDesignPage::IsDirty);
}

void CPageLibrary::ClearModified() {
    m_modified = false;
    for (const auto& page : m_pages)
        page->ClearModified();
}

bool CPageLibrary::Write(const QString& path, const QString& folder) const {
    CStorageNode root(kRootNode);
    root.PutDword("Ver", 0);
    for (int index = 0; index < GetPageCount(); ++index)
        GetPage(index)->SaveNode(*root.AddChild(GetPageNodeName(index)), folder);
    return root.SaveFile(path);
}

bool CPageLibrary::Save(const QString& path, const QString& folder) {
    const bool written = Write(path, folder);
    if (written)
        ClearModified();
    return written;
}

bool CPageLibrary::Load(const QString& path) {
    CStorageNode root(kRootNode);
    if (!root.LoadFile(path))
        return false;
    m_pages.clear();
    m_startPage = nullptr;
    while (const CStorageNode* node = root.FindChild(GetPageNodeName(GetPageCount())))
        m_pages.emplace_back(std::make_unique<CDesignPage>())->LoadNode(*node, ExtractFolder(path));
    if (m_pages.empty())
        InsertNewPage(0);
    SetFilter();
    ClearModified();
    return true;
}
