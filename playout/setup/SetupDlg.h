#pragma once

#include "common/kit/ControlHelpers.h"
#include "playout/dialogs/EditDlg.h"

#include <map>

// Adds the kinds of control that the setup dialogs are made of. They belong to the window.
class CSetupDlg : public CEditDlg {
public:
    using CEditDlg::Box;

protected:
    using Action = std::function<void()>;

    static constexpr uint32_t kLeftLabel = StaticStyle::VCenter;
    static constexpr uint32_t kCenteredLabel = StaticStyle::VCenter | StaticStyle::Center;
    static constexpr uint32_t kRightLabel = StaticStyle::VCenter | StaticStyle::Right;

    CSetupDlg(const QString& title, CSize clientSize) : CEditDlg(title, clientSize) {}

    // A click checks and unchecks these two; the first looks like a push button.
    void AddSwitch(int id, const QString& text, Box box, bool checked, Action onClick = {});
    void AddCheckBox(int id, const QString& text, Box box, bool checked, Action onClick = {});
    // The action runs for what the operator types, not for ShowText.
    void AddLiveEdit(int id, const QString& text, Box box, uint32_t style, Action onTyped);
    // Upright when it is higher than wide. It reports every move at once.
    void AddSlider(int id, Box box, int least, int most, std::function<void(int position)> onMoved);

    void SetSliderPosition(int id, int position);
    int GetSliderPosition(int id) const;
    void ShowText(int id, const QString& text);
    void ShowNumber(int id, int64_t number) { ShowText(id, QString::number(number)); }

    // Offers the colour menu under a button, and shows the colour on it.
    void PickColor(int buttonId, ColorRef& color, std::optional<ColorRef> defaultColor = {});

    intptr_t OnNotify(NotifyHeader& record) override;

private:
    std::map<int, std::function<void(int)>> m_sliderActions;
    bool m_showingText = false;
};

// The value with the bits of the mask set or cleared.
constexpr uint32_t WithBits(uint32_t value, uint32_t mask, bool on) {
    return on ? value | mask : value & ~mask;
}
