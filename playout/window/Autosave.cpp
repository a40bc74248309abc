#include "playout/window/Autosave.h"

#include "playout/app/Options.h"
#include "playout/view/ProgramView.h"

void CAutosave::OnSecond() {
    if (g_AutosaveInterval < 0 || ++m_seconds < g_AutosaveInterval)
        return;
    m_seconds = 0;
    CBlockItem& program = m_view.GetProgram();
    const QString path = program.GetFileName();
    if (path.isEmpty() || !m_view.GetPlaylistList().IsModified())
        return;

    const bool saved = program.SaveFile(path);
    if (saved)
        m_view.LogViewText("Program autosaved: %s\n", program.GetName());
    else if (!m_failing)
        m_view.LogViewText("Cannot save %s\n", path);
    m_failing = !saved;
}
