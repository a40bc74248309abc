#pragma once

#include "common/kit/WDlgClass.h"

// What the small dialogs for items, events and presets share: a fixed size, OK and Cancel, and the kinds of control
// that they are made of. A derived class makes its controls in CreateControls and stores nothing before OnOK.
class CEditDlg : public CWDlgClass {
public:
    bool PreTranslateMessage(const InputMessage& message) override;

protected:
    struct Box {
        int x, y, width, height = 20;
    };

    CEditDlg(const QString& title, CSize clientSize);

    // The first control that takes the focus gets it.
    virtual void CreateControls() = 0;
    // A page inside another window gets neither these nor the focus.
    virtual void CreateClosingButtons() { CreateOkCancelButtons(); }
    int GetWidth() const { return m_clientSize.cx; }
    int GetHeight() const { return m_clientSize.cy; }

    void AddLabel(const QString& text, Box box, uint32_t style = StaticStyle::VCenter, int id = kIdNone);
    void AddEdit(int id, const QString& text, Box box, uint32_t style = EditStyle::AutoHScroll);
    void AddButton(int id, const QString& text, Box box, std::function<void()> action,
                   uint32_t style = ButtonStyle::Push);
    // A button that the dialog checks itself.
    void AddToggle(int id, const QString& text, Box box, std::function<void()> action);
    // Shows the text of `choice`, and offers all texts in a menu. The value must outlive the window.
    void AddChoiceButton(int id, int& choice, const QStringList& texts, Box box, uint32_t menuAlign = 0);
    // Shows `plane` and lets the operator change it. The value must outlive the window.
    void AddPlaneButton(int id, int32_t& plane, Box box);
    // A read-only edit for a path, which Backspace and Delete empty.
    void AddPathField(int id, const QString& path, Box box);
    // Lets the operator choose a layout file for that field.
    void BrowseForLayout(int fieldId);
    // Offers the colour menu under a button, with `defaultColor` as its last entry when there is one. False when the
    // operator chose that entry; otherwise true, with `color` changed when a colour was chosen and left as it was when
    // the menu was closed without a choice.
    bool ChooseColorUnder(int buttonId, ColorRef& color, std::optional<ColorRef> defaultColor) const;
    void SetColorButton(int id, ColorRef color);

    // Answers a value that OK cannot take.
    void Refuse(int id);

private:
    void OnInitDialog() final;

    const QString m_title;
    std::vector<int> m_pathFields;
};
