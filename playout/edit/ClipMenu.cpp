#include "platform/system/File.h"
#include "platform/system/Path.h"
#include "playout/edit/ListMenus.h"
#include "playout/edit/RowRemoval.h"
#include "playout/model/ClipItem.h"
#include "playout/model/DtmfPresets.h"
#include "playout/parser/ParsedValuesDlg.h"
#include "playout/setup/SubtitleSetupDlg.h"
#include "playout/tools/ClipCheckWnd.h"
#include "playout/tools/DiagToolWnd.h"
#include "playout/tools/ItemDebugMenu.h"

namespace {

constexpr CommandSource kGui = CommandSource::Gui;
constexpr size_t kMostAudioStreams = 16;

// The two kinds of text file that a clip can have.
struct TextFileKind {
    const char* property;
    const char* assignEntry;
    const char* noneEntry;
};
constexpr TextFileKind kSubtitles = {"Subtitles", "Assign Subtitles", "No Subtitle"};
constexpr TextFileKind kCaptions = {"CCaptions", "Assign CCaptions", "No CCaptions"};

CCommandMenu MakeDtmfCommandMenu(CProgramEditor editor) {
    CCommandMenu menu;
    const auto add = [&](int presetId, const QString& prefix) {
        if (const QString name = g_DtmfPresets.GetPreset(presetId)->name; !name.isEmpty())
            menu.Add(prefix + name, [editor, presetId] { editor.InsertDtmfCommand(kGui, presetId, false); });
    };
    for (int id = 0; id < CDtmfPresets::kFixedCount; ++id)
        add(id, {});
    menu.AddSeparator();
    for (int index = 0; index < CDtmfPresets::kUserCount; ++index)
        add(CDtmfPresets::kFirstUser + index, Format("%02d. ", index + 1));
    return menu;
}

CCommandMenu MakeEventMenu(CProgramEditor editor) {
    CCommandMenu menu;
    const auto add = [&](const QString& text, ItemEventCode code, CWaitEvent::Mode mode = {}) {
        menu.Add(text, [=] { editor.InsertEvent(kGui, code, mode, false); });
    };
    add("STOP\tCtrl+Alt+S", ItemEventCode::Stop);
    add("Wait\tCtrl+Alt+W", ItemEventCode::Wait);
    add("Live (internal passthru)", ItemEventCode::Wait, CWaitEvent::Mode::Live);
    add("CG Show", ItemEventCode::CgShow);
    add("CG Clear", ItemEventCode::CgClear);
    add("DTMF Tone", ItemEventCode::DtmfTone);
    menu.AddSubMenu("DTMF Command", MakeDtmfCommandMenu(editor));
    add("GPI Out\tCtrl+Alt+G", ItemEventCode::GpiOut);
    add("TCP Command", ItemEventCode::Tcp);
    return menu;
}

void AddTextFileSubMenu(CCommandMenu& menu, CProgramEditor editor, CClipItem& clip, const TextFileKind& kind,
                        CCommandMenu files = {}) {
    const QString current = clip.GetProperty(kind.property).value_or(QString());
    const auto add = [&](const QString& text, const QString& path) {
        files.AddCheck(text, path == current,
                       [editor, &clip, &kind, path] { editor.SetSubtitles(clip, kind.property, path); });
    };
    files.Add(kind.assignEntry, [editor, &clip, &kind] { editor.AssignSubtitles(clip, kind.property); });
    if (!current.isEmpty())
        add(ExtractFileName(current), current);
    if (const QString beside = ReplaceExtension(clip.GetFileName(), ".srt"); beside != current && FileExists(beside))
        add(ExtractFileName(beside), beside);
    add(kind.noneEntry, {});
    menu.AddSubMenu(kind.property, std::move(files));
}

void AddAudioSubMenu(CCommandMenu& menu, CProgramEditor editor, CClipItem& clip) {
    const std::vector<ClipAudioInfo>& streams = clip.GetMedia().audio;
    if (streams.size() <= 1)
        return;
    CCommandMenu audio;
    const auto add = [&](const QString& text, int32_t choice) {
        audio.AddCheck(text, choice == clip.GetAudioStream(),
                       [editor, &clip, choice] { editor.SetAudioStream(clip, choice); });
    };
    add("Auto", 0);
    audio.AddSeparator();
    for (size_t index = 0; index < std::min(streams.size(), kMostAudioStreams); ++index) {
        const ClipAudioInfo& stream = streams[index];
        add(Format("%dx%d %s", stream.channels, stream.sampleRate, stream.language), int32_t(index + 1));
    }
    audio.AddSeparator();
    add("ALL", -1);
    menu.AddSubMenu("Audio", std::move(audio));
}

void CheckClipFile(CProgramView& view, const QString& file) {
    view.LogCommand(kGui, "ClipCheck", file);
    CClipCheckWnd(file).RunModal(&view);
    view.LogCommand(kGui, "ClipCheck", "END");
}

void AddClipEntries(CCommandMenu& menu, CProgramView& view, CClipItem& clip) {
    const CProgramEditor editor(view);
    AddCgTitleSubMenu(menu, view, clip);
    menu.Add("Inside Events", [editor] { editor.EditInsideEvents(kGui); });
    CCommandMenu subtitles;
    subtitles.Add("Subtitle setup", [&view] { EditSubtitleStyle(&view); });
    subtitles.AddSeparator();
    AddTextFileSubMenu(menu, editor, clip, kSubtitles, std::move(subtitles));
    AddTextFileSubMenu(menu, editor, clip, kCaptions);
    AddAudioSubMenu(menu, editor, clip);
    AddItemLogoSubMenu(menu, view, clip);
    menu.AddSeparator();
    AddLoopEntry(menu, view, clip);
    menu.Add("Trim In/Out\tAlt+Enter", [editor] { editor.EditSelected(kGui); });
    menu.Add("Clip Check", [&view, file = clip.GetFileName()] { CheckClipFile(view, file); });
    // What the file-name parser made of the clip's name; taken now, while the item is locked.
    if (clip.GetParameters().GetCount() > 0) {
        menu.Add("Show parsed values", [&view, name = clip.GetName(), values = clip.GetParameters()] {
            CParsedValuesDlg dialog;
            dialog.m_clipName = name;
            dialog.m_values = values;
            dialog.RunModal(&view);
        });
    }
}

void AddItemEntries(CCommandMenu& menu, CProgramView& view, CPlayItem& item) {
    const CItemLock lock(item);
    const CProgramEditor editor(view);
    const ItemKind kind = item.GetKind();
    menu.Add("Play this\tAlt+Space", [&view] { view.JumpCommand(kGui); });
    if (auto* clip = item.As<CClipItem>())
        AddClipEntries(menu, view, *clip);
    if (kind == ItemKind::Live || kind == ItemKind::Wait)
        AddItemLogoSubMenu(menu, view, item);
    if (kind == ItemKind::Cg || kind == ItemKind::Live || kind == ItemKind::Note) {
        menu.AddSeparator();
        menu.Add(kind == ItemKind::Cg ? "Edit event\tAlt+Enter" : "Edit item\tAlt+Enter",
                 [editor] { editor.EditSelected(kGui); });
    }
    menu.Add("Note", [editor, &item] { editor.EditItemNote(item); });
}

} // namespace

CCommandMenu MakeClipMenu(CProgramView& view) {
    const CProgramEditor editor(view);
    CMClipList& list = view.GetClipList();
    const bool canPaste = GetClipboardClips();
    CPlayItem* const item = list.GetSelectedItem();

    CCommandMenu menu;
    menu.Add("Insert\tINS", [editor] { editor.InsertClipsFromFiles(kGui); });
    menu.Add("Insert from list(s)", [editor, &list] { editor.InsertFromLists(kGui, list.GetLastSelected()); });
    menu.Add("Insert live\tCtrl+Alt+V", [editor] { editor.InsertLive(kGui, false); });
    menu.AddSubMenu("Insert event", MakeEventMenu(editor));
    menu.Add("Insert note\tCtrl+Alt+N", [editor] { editor.InsertNote(kGui, false); });
    if (item)
        AddItemEntries(menu, view, *item);
    if (item || canPaste)
        menu.AddSeparator();
    if (item)
        menu.Add("Copy\tCtrl+C", [&list] { list.Copy(); });
    if (canPaste)
        menu.Add("Paste\tCtrl+V", [&list] { list.Paste(); });
    if (item)
        menu.Add("Remove\tDEL", [&view, &list] { RemoveSelectedRows(view, list); });
    AddViewSizeSubMenu(menu, view, list);
    if (g_DiagToolOpen)
        AddItemDebugMenu(menu, view.GetProgram(), item);
    return menu;
}
