#include "tests/playout/PlayoutTest.h"

#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "platform/system/File.h"
#include "platform/window/Application.h"
#include "playout/app/MainIni.h"
#include "playout/app/Security.h"
#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Logos.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/LogoPresets.h"
#include "playout/model/Programs.h"
#include "tests/support/media/TestClips.h"

namespace {

// What a process holds before its main window starts: empty programs with nothing to save, and no logo chosen or shown.
void ResetProgramsAndLogos() {
    for (CBlockItem* const program : {&g_MainProgram, &g_SchedulerProgram}) {
        program->Clear();
        program->AcceptChanges();
    }
    g_LogoPresets.RemoveAll();
    g_LogoMaster = {};
    g_MasterLogoPreset = CPlayItem::kLogoOff;
    g_ClipLogoPreset = 0;
    ForgetShownLogo();
}

} // namespace

PlayoutTest::PlayoutTest() {
    ResetProgramsAndLogos();
    g_Settings = &m_settings;
    m_settings.WriteInt(kOptionsSection, "SYS.Process.Priority", 32);
}

PlayoutTest::~PlayoutTest() {
    End();
    g_Settings = nullptr;
}

CPlayoutMainWnd& PlayoutTest::Start() {
    End();
    m_window = std::make_unique<CPlayoutMainWnd>();
    SetMainWnd(m_window.get());
    m_window->Create(nullptr);
    return *m_window;
}

void PlayoutTest::End() {
    m_window.reset();
    SetMainWnd(nullptr);
    ClearAutoPlayHold();
    g_PlayoutStatus = {};
    g_OperatorLocked = g_PlayerActive = false;
}

CBlockItem& PlayoutTest::AddPlaylist(CProgramView& view, const QString& items, const QString& attributes) {
    const QString path = m_folder.Write("new.qzpl", Format("<Block %s>%s</Block>", attributes, items).toUtf8());
    auto playlist = std::make_unique<CBlockItem>();
    CBlockItem& added = *playlist;
    EXPECT_TRUE(added.LoadFile(path));
    view.GetPlaylistList().InsertItem(-1, std::move(playlist));
    view.SelectItemById(added.GetId(), false);
    return added;
}

QString PlayoutTest::ClipXml(const QString& attributes) {
    const QString path = m_folder.Path("clip.mp4");
    if (!FileExists(path))
        MakeTestClip(path, {.frames = 750, .audio = {}});
    return Format(R"(<Clip File="%s" DurR="30000" %s />)", path, attributes);
}

QString PlayoutTest::MakePage(const QString& name) const {
    return m_folder.Write(name, R"(<Layout><Obj_Rect X="10" Y="10" W="50" H="50" /></Layout>)");
}

QString PlayoutTest::GetUserLog() const {
    QString log;
    for (const FileInfo& file : ListFolder(GetLogsFolder())) {
        if (file.name.endsWith(".usr"))
            log += FromUtf16Le(ContentOf(GetLogsFolder() + file.name));
    }
    return log;
}

bool WaitForAnswer(const std::function<void(NetAnswer answer)>& command) {
    auto answer = std::make_shared<std::optional<bool>>();
    command([answer](bool carriedOut) { *answer = carriedOut; });
    return WaitUntil([&] { return answer->has_value(); }) && **answer;
}

bool PlayoutTest::WaitForOnAir(const CPlayItem* item) {
    return WaitUntil([item] { return g_PlayerActive && g_PlayingItemId == item->GetId(); });
}
