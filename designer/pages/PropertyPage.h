#pragma once

#include "designer/DesignerAccess.h"
#include "designer/pages/FieldPanel.h"

// A page that shows the selected objects and changes them. It keeps the selection, never one of its objects: commands
// and undo replace those.
class CPropertyPage : public CFieldPanel {
public:
    // The selection stays its page's. Null means that nothing is selected.
    void UpdateFromSelection(CSelection* selection);

protected:
    // Called only while the window exists.
    virtual void ReadSelection() {}

    const CSelection& GetSelection() const;
    // The object selected last, when it is of that class.
    template <class Object>
    Object* GetLastSelected() const {
        return dynamic_cast<Object*>(GetSelection().GetLast());
    }

    // Whether the object lies inside a group of the current page.
    static bool IsGroupMember(const CGfxObject* object);
    // After a change that no command has made: marks the current page and has everything show it anew.
    static void FinishDirectChange();

private:
    CSelection* m_selection = nullptr;
};

// A page whose values are a command's parameter record. The record's mask holds the values that all selected objects
// share. A change sends only the bits of what was edited, so that every object keeps its other values.
template <class Params>
class CRecordPage : public CPropertyPage {
protected:
    // What follows a command besides the change.
    enum class After { Nothing, Redraw, RedrawAndReread };

    // Fills the record, which has just been reset, from the selection.
    virtual void Collect() = 0;
    // Puts the record into the controls.
    virtual void ShowRecord() = 0;

    // The first object's value goes into the record's field; a later one that is not the same makes it differ.
    template <class Value>
    void Merge(uint32_t bit, Value& field, const std::type_identity_t<Value>& value) {
        if (!((m_record.mask | m_record.differ) & bit)) {
            field = value;
            m_record.mask |= bit;
        } else if (field != value) {
            m_record.mask &= ~bit;
            m_record.differ |= bit;
        }
    }

    bool IsShared(uint32_t bit) const { return m_record.Has(bit); }
    // A value that differs shows as nothing, or as a half pressed button.
    void ShowShared(int id, uint32_t bit, const QString& text) { ShowText(id, IsShared(bit) ? text : QString()); }
    void CheckShared(int id, uint32_t bit, bool on) { CheckDlgButton(id, IsShared(bit) ? int(on) : kIndeterminate); }

    // Gives the selected objects those fields of the record.
    void Send(EditorCmdCode code, uint32_t bits, After after = After::Redraw) {
        m_record.mask |= bits;
        m_record.differ &= ~bits;
        ShowRecord();
        Params change = m_record;
        change.mask = bits;
        EditorCommand(code, change, after == After::RedrawAndReread, after != After::Nothing);
    }

    template <class Value>
    void Change(EditorCmdCode code, uint32_t bit, Value& field, const std::type_identity_t<Value>& value,
                After after = After::Redraw) {
        field = value;
        Send(code, bit, after);
    }

    template <class Flags>
    void ChangeFlag(EditorCmdCode code, uint32_t bit, Flags& field, uint32_t flag, bool set) {
        Change(code, bit, field, Flags(set ? field | flag : field & ~flag));
    }

    Params m_record;

private:
    void ReadSelection() final {
        m_record = {};
        Collect();
        ShowRecord();
    }
};
