#pragma once

#include "common/kit/ControlHelpers.h"
#include "common/kit/WDlgClass.h"

#include <map>

class CXTrimmer;

// A dialog of fixed controls. Each is made, placed and given its action in one call, from OnInitDialog; all belong to
// the window.
class CSetupDlg : public CWDlgClass {
public:
    struct Place {
        int x;
        int y;
        int width;
        int height = 20;
    };

protected:
    using Action = std::function<void()>;

    CSetupDlg(const QString& title, CSize client) : m_title(title) { m_clientSize = client; }

    // The alignment is a StaticStyle.
    void AddLabel(const QString& text, Place place, uint32_t alignment = StaticStyle::Left, int id = kIdNone);
    void AddButton(const QString& text, Place place, int id, Action onClick);
    // A push-like button that a click checks and unchecks, and one that shows only the check that it is given.
    void AddToggle(const QString& text, Place place, int id, bool checked, Action onClick = {});
    void AddLamp(const QString& text, Place place, int id, Action onClick);
    void AddCheckBox(const QString& text, Place place, int id, bool checked, Action onClick = {});
    // The action runs for what the operator types, not for the texts that the program sets.
    void AddEdit(const QString& text, Place place, int id, uint32_t editStyle = 0, Action onTyped = {});
    // Upright when it is higher than wide. It reports every move at once.
    void AddSlider(Place place, int id, int least, int most, std::function<void(int position)> onMoved);

    void SetSliderPosition(int id, int position);
    int GetSliderPosition(int id) const;
    // Changes an edit's text without running its action.
    void ShowText(int id, const QString& text);
    void ShowNumber(int id, int64_t number) { ShowText(id, QString::number(number)); }
    // Beeps, and selects the text that has to be mended.
    void RefuseEntry(int id);

    // Offers the colour menu under a button.
    void PickColor(int buttonId, ColorRef& color, std::optional<ColorRef> defaultColor = {});
    void SetColorButton(int id, ColorRef color);

    bool OnCreate() override;
    intptr_t OnNotify(NotifyHeader& record) override;

private:
    void AddAnyButton(const QString& text, uint32_t style, Place place, int id, Action onClick);

    const QString m_title;
    std::map<int, std::function<void(int)>> m_sliderActions;
    bool m_showingText = false;
};

// The value with the bits of the mask set or cleared.
constexpr uint32_t WithBits(uint32_t value, uint32_t mask, bool on) {
    return on ? value | mask : value & ~mask;
}
