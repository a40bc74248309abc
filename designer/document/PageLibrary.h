#pragma once

#include "designer/document/DesignPage.h"

// The designer's document: the pages of a ".klb" file (docs/designer.md). Window thread only.
class CPageLibrary {
public:
    CPageLibrary() { Reset(); }

    int GetPageCount() const { return int(m_pages.size()); }
    // Null outside the library.
    CDesignPage* GetPage(int index) const;

    // Before that position, or at the end when there is no such page. Both return the new page's index.
    int InsertPage(int index, std::unique_ptr<CDesignPage> page);
    int InsertNewPage(int index) { return InsertPage(index, std::make_unique<CDesignPage>()); }
    // The same with an unmodified copy of page `source`, whose objects are new ones.
    int CopyPage(int source, int index);
    // Returns the number of pages left.
    int RemovePage(int index);
    // Puts a page before the one now at `to`.
    void MovePage(int from, int to);
    // Starts over, unmodified, with that page or an empty one.
    void Reset(std::unique_ptr<CDesignPage> page = std::make_unique<CDesignPage>());
    // The page that Reset started with, wherever it now lies; null once it has been removed, and after a Load.
    CDesignPage* GetStartPage() const { return m_startPage; }

    // Only pages whose name or metadata holds the text, in any case, pass. Without a text the filter is applied anew.
    void SetFilter(const std::optional<QString>& text = {});
    bool PageMatchesFilter(int index) const;
    const std::vector<int>& GetFilteredPages() const { return m_filtered; }
    // From a page's index to its position among those that pass, and back. -1 when there is none.
    int FilterPosOf(int index) const;
    int PageAtFilterPos(int position) const;

    bool IsModified() const;
    void ClearModified();

    // The pages' file references are stored against `folder`. Save also clears the modified state on success.
    [[nodiscard]] bool Write(const QString& path, const QString& folder) const;
    [[nodiscard]] bool Save(const QString& path, const QString& folder);
    // On failure the pages stay as they were. A file without pages gives one empty page.
    bool Load(const QString& path);

private:
    void ListChanged();

    std::vector<std::unique_ptr<CDesignPage>> m_pages;
    QString m_filter;
    std::vector<int> m_filtered;
    bool m_modified = false;
    CDesignPage* m_startPage = nullptr;
};
