#pragma once

#include "common/kit/MList.h"
#include "designer/pages/PropertyPage.h"

// The tags of the current page, and that of the first selected object. A change of a tag makes no undo step.
class CTagsPage : public CPropertyPage {
public:
    enum ControlId { kTitle = 100, kAction = 751, kShowTags = 759, kList = 850, kTag = 900 };

    ~CTagsPage() override { DestroyWindow(); }

    void RecalcLayout() override;

protected:
    bool OnCreate() override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void ReadSelection() override;

private:
    void DrawRow(const CMListNotify& row) const;
    void OnTagTyped();
    void StoreTag();

    CMList m_list;
    QStringList m_tags;
};
