#pragma once

#include "common/kit/MList.h"
#include "common/kit/richtext/ToolTip.h"
#include "designer/pages/ClockFormat.h"
#include "designer/pages/PropertyPage.h"

class CActionMenu;

// The pictures of an analog clock's hands, and which hands show.
class CAnalogClockPage : public CRecordPage<AClockParams> {
public:
    // Each plus a CGfxClock::Hand.
    enum ControlId { kOn = 700, kName = 703, kBrowse = 706 };

    ~CAnalogClockPage() override { DestroyWindow(); }

    bool PreTranslateMessage(const InputMessage& message) override;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void Collect() override;
    void ShowRecord() override;

private:
    void ChoosePicture(int hand);

    CMToolTip m_toolTip;
};

// A text clock's format, as a list of items, and its offset from the local time.
class CClockPage : public CPropertyPage {
public:
    enum ControlId { kOffsetLabel = 300, kOffset, kList = 450 };

    ~CClockPage() override { DestroyWindow(); }

    void RecalcLayout() override;

protected:
    bool OnCreate() override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void ReadSelection() override;

private:
    void DrawRow(const CMListNotify& row) const;
    // A row of -1 is the space below the items.
    void ShowItemMenu(int row, CPoint screenPoint);
    bool EditLiteral(int row, const QString& text);
    void DropRow(const CMListNotify& drop);
    void SendFormat();
    void ChooseOffset();
    void AddOffsets(CActionMenu& menu, int hours);
    void ShowOffset();

    CMList m_list;
    std::vector<ClockItem> m_items;
    int32_t m_offset = 0; // seconds
};

// Which parts of a timer's display show.
class CTimerPage : public CPropertyPage {
public:
    static constexpr int kFormat = 300;

protected:
    bool OnCreate() override;
    void ReadSelection() override;

private:
    void ChooseFormat();
    // A bit for each GfxTimerField.
    void SetShownFields(uint32_t fields);
};
