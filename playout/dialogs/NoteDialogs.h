#pragma once

#include "playout/dialogs/EditDlg.h"
#include "playout/model/EventItems.h"

// The note that any item carries.
class CItemNoteDlg final : public CEditDlg {
public:
    enum ControlId { kText = 500 };

    explicit CItemNoteDlg(const QString& note);
    const QString& GetNote() const { return m_note; }

private:
    void CreateControls() override;
    void OnOK() override;

    QString m_note;
};

// The text and the colour of a note item. It writes the item on OK, so that must lie in no program.
class CNoteItemDlg final : public CEditDlg {
public:
    enum ControlId { kText = 500, kColor };

    explicit CNoteItemDlg(CNoteItem& item);

private:
    void CreateControls() override;
    void OnOK() override;
    void ChooseColor();
    void ShowColor();
    ColorRef GetShownColor() const;

    CNoteItem& m_item;
    uint32_t m_color; // as the item stores it
};
