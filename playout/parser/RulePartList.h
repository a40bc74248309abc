#pragma once

#include "common/kit/XList.h"

#include <memory>
#include <vector>

class CNameValueList;

// One rule of a parser template as the editor lists it: the tag that it fills, and what a trial parse gave it.
struct CMRulePartItem {
    QString name;
    QString value;

    std::unique_ptr<CMRulePartItem> Clone() const { return std::make_unique<CMRulePartItem>(*this); }
};

// The two columns of the parser editor. Unlike the playlist lists it owns its rows. For the window thread.
class CMRulePartList final : public CxList {
public:
    enum ColumnId : uint32_t { kTag = 1, kValue };

    static constexpr int kRowHeight = 18;

    CMRulePartList() { m_options = kHeader; }
    ~CMRulePartList() override { DestroyWindow(); }

    void AddItem(const QString& name, const QString& value);
    // These ignore an index that no part has.
    void SetItem(int index, const QString& name, const QString& value);
    void DeleteItem(int index);
    // Takes the values by position, and only when there are as many as parts.
    void SetValues(const CNameValueList& values);
    bool RebuildRows();
    void DeleteAllItems();

    int GetPartCount() const { return int(m_parts.size()); }
    // Null for an index that no part has.
    const CMRulePartItem* GetPart(int index) const;

    int GetItemCount() override { return GetPartCount(); }
    int GetItemHeight(int) override { return kRowHeight; }

protected:
    void OnClick(int row, int column, uint32_t keys, CPoint point) override;
    void OnSelectionChanged() override;

private:
    void DrawCell(int row, CDC& dc, int column, const CRect& cell) override;

    std::vector<std::unique_ptr<CMRulePartItem>> m_parts;
    // The row last clicked or selected; it stays when its selection goes, and is then drawn grey. -1 for none.
    int m_focusRow = -1;
};
