#pragma once

#include "common/kit/MkButton.h"
#include "designer/base/FPWindow.h"

#include <QStringList>

class CEdit;

// A number as a field shows it and reads it back: with the locale's decimal separator.
QString FormatFieldNumber(double value, int decimals);

// A flat panel of small labels, fields and buttons, each made together with what it does.
class CFieldPanel : public CFPWindow {
public:
    // Most panels place their controls once, as they make them.
    void RecalcLayout() override {}

protected:
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    using Action = std::function<void()>;

    void AddTitle(const QString& text, int width, int id = kIdNone);
    // `style` holds StaticStyle bits. A label is one line, centred vertically.
    CWnd* AddLabel(const QString& text, Place place, int id = kIdNone, uint32_t style = StaticStyle::Right);
    // A sunken box for a path.
    void AddPathBox(int id, Place place = {0, 0, 0, 0});
    // `typed` gets the field's number after each change that the user makes to its text.
    CEdit* AddField(int id, Place place, std::function<void(double)> typed, uint32_t style = EditStyle::Right);
    CMkButton* AddButton(int id, const QString& text, Place place, Action clicked, uint32_t style = 0);
    // A button that stays down. `toggled` gets its new state.
    CMkButton* AddToggle(int id, const QString& text, Place place, std::function<void(bool)> toggled,
                         uint32_t style = 0);

    // Leaves the field alone whose typing is being handled, so that typing goes on undisturbed.
    void ShowText(int id, const QString& text);
    // Replaces even that field's text.
    void RewriteField(int id, const QString& text);
    void ShowItems(std::initializer_list<int> ids, bool show);

    // In screen coordinates: where the control's menu belongs.
    CPoint GetPointBelow(int id) const;
    // A menu below the control. The answer and `current`, which is marked, are indices into `texts`.
    std::optional<int> Choose(int id, const QStringList& texts, int current = -1) const;

private:
    void OnFieldChanged(int id, const std::function<void(double)>& typed);

    int m_typedField = kIdNone;
    bool m_writingField = false;
};
