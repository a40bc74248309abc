#pragma once

#include "platform/system/Path.h"
#include "playout/app/FileTypes.h"
#include "playout/edit/ProgramEditor.h"
#include "tests/playout/PlayoutTest.h"

// The running main window, handled as the operator does.
class EditingTest : public PlayoutTest {
protected:
    EditingTest() {
        Start();
        for (int slot = 0; slot < CFileTypes::kSlotCount; ++slot)
            g_FileTypes.GetFolder(slot) = m_folder.Path();
    }

    CMClipList& Clips() { return m_window->GetClipList(); }
    CMPlaylistList& Playlists() { return m_window->GetPlaylistList(); }
    CProgramEditor Editor() { return CProgramEditor(*m_window); }

    // Near the row's top, so that a drop goes before it.
    static CPoint PointOf(CxList& list, int row) { return {120, list.GetRowRect(row).value().top + 3}; }

    // Drops the files before the row, and waits until they have been read, off the window thread, and put in.
    void DropFiles(CxList& list, int row, const CDataObject& files) {
        DropOn(list, PointOf(list, row), files);
        EXPECT_TRUE(WaitUntil([&] { return !m_window->GetProgramReader().IsBusy(); }));
    }

    static void Choose(CxList& list, int row, const QString& entry) {
        ChooseFromNextMenu(entry);
        RightClick(list, PointOf(list, row));
    }

    void Choose(int buttonId, const QString& entry) {
        ChooseFromNextMenu(entry);
        m_window->SendCommand(buttonId);
    }

    static void Confirm(CWDlgClass& dialog) {
        dialog.SendCommand(kIdOk);
        if (!dialog.IsEnding()) {
            ADD_FAILURE() << dialog.GetWindowText().toStdString() << " refused OK";
            dialog.EndDialog(kIdCancel);
        }
    }

    // Runs `fill` in the next dialog, which must have that title and then take OK.
    static void ConfirmNextDialog(const QString& title, std::function<void(CWDlgClass&)> fill = {}) {
        OnNextDialog([=](CWDlgClass& dialog) {
            EXPECT_EQ(dialog.GetWindowText(), title);
            if (fill)
                fill(dialog);
            SaveScreenshot(dialog, title + QString::number(dialog.m_clientSize.cx));
            Confirm(dialog);
        });
    }

    // In the next Open or Save As dialog, which must show the file's folder.
    static void ChooseNextFile(const QString& path) { ::ChooseNextFile(ExtractFileName(path)); }

    static QString NamesIn(const CPlayItem& block) {
        QStringList names;
        for (int index = 0; index < block.GetChildCount(); ++index)
            names.append(block.GetItem(index)->GetName());
        return names.join('|');
    }

    // A note item for each letter.
    static QString Notes(const QString& letters) {
        QString xml;
        for (const QChar letter : letters)
            xml += "<Note>" + QString(letter) + "</Note>";
        return xml;
    }
};
