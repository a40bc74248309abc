#include "designer/panels/PageControlPanel.h"

#include "common/dialogs/PlaneMenu.h"
#include "common/foundation/Format.h"
#include "common/foundation/Text.h"
#include "common/kit/ControlHelpers.h"
#include "designer/DesignerAccess.h"
#include "designer/play/PreviewFile.h"
#include "designer/play/Transitions.h"
#include "designer/window/DesignerMainWnd.h"
#include "graphics/compositor/CgLayerNames.h"
#include "graphics/compositor/command/XCmdChannel.h"
#include "graphics/objects/GfxText.h"
#include "platform/system/File.h"
#include "platform/window/WndHandle.h"

namespace {

constexpr char kSettingsSection[] = "SCGControl";
constexpr char kPictures[] = "Images";
constexpr int kLeastPictureName = 3;
constexpr qsizetype kPicturesRead = 32763;

QString DescribeOutcome(CPageControlPanel::Outcome outcome) {
    switch (outcome) {
    case CPageControlPanel::Outcome::Finished:
        return "Finished.";
    case CPageControlPanel::Outcome::NotConnected:
        return "Not connected to KTZ Server";
    case CPageControlPanel::Outcome::NoSuchTag:
        return "No such TAG name in layout";
    case CPageControlPanel::Outcome::FileNotLoadable:
        return "Error loading file.";
    }
    return {};
}

bool IsTextObject(const CGfxObject& object) {
    const GfxObjectType type = object.GetType();
    return type == GfxObjectType::Text || type == GfxObjectType::Crawl || type == GfxObjectType::Roll;
}

} // namespace

CPageControlPanel::CPageControlPanel(QString programFolder)
    : m_folder(std::move(programFolder)), m_control(m_folder + "PageControl.ini") {}

bool CPageControlPanel::OnCreate() {
    m_plane = g_Settings ? g_Settings->GetInt(kSettingsSection, "Plane", 1) : 1;
    AddTitle("Ext Crawl Control", 128);
    AddLabel("Target plane", {0, 16, 63, 16}, kIdNone, StaticStyle::Left);
    AddButton(kPlane, FormatCgLayerLabel(m_plane), {63, 16, 63, 16}, [this] { ChoosePlane(); });
    AddToggle(kRun, "Run", {2, 34, 48, 18}, [this](bool run) { ToggleRun(run); });
    AddButton(kStop, "STOP", {63, 34, 48, 18}, [this] { StopOnAir(); });
    AddLabel("Status", {0, 74, 124, 18}, kStatus, StaticStyle::Left | Style::Border);
    return true;
}

void CPageControlPanel::ChoosePlane() {
    if (!ChoosePlaneMenu(m_plane, GetPointBelow(kPlane), false))
        return;
    ShowText(kPlane, FormatCgLayerLabel(m_plane));
    if (g_Settings)
        g_Settings->WriteInt(kSettingsSection, "Plane", m_plane);
}

CRenderServers* CPageControlPanel::GetServer() const {
    CDesignerMainWnd* main = GetDesignerMainWnd();
    return main && main->GetServers().IsConnected() ? &main->GetServers() : nullptr;
}

QString CPageControlPanel::GetLayer() const {
    return GetCgLayerName(m_plane);
}

void CPageControlPanel::ToggleRun(bool run) {
    if (!run) {
        m_running = false;
        KillTimer(kTimer);
    } else if (const CDesignPage* page = GetCurrentPage()) {
        Start(*page);
    }
    CheckDlgButton(kRun, m_running);
    EnableDlgItem(this, kPlane, !m_running);
}

void CPageControlPanel::Start(const CDesignPage& page) {
    m_page = CDesignPage();
    m_page.CopyFrom(page, -1, -1, GfxCopyIdentity::Keep);
    ReadControlFile();
    CDesignerMainWnd* main = GetDesignerMainWnd();
    const QString layer = GetLayer();
    const auto play = [layer](CXCmdChannel& channel) {
        channel.ClrTags(layer);
        channel.ClrCmds(layer);
        channel.PlayEffect(layer);
    };
    if (!GetServer() || !main->PreviewOnServer(layer, m_page, {}, play))
        return;
    m_running = true;
    SetTimer(kTimer, kTickMs);
}

void CPageControlPanel::StopOnAir() {
    if (m_running)
        ToggleRun(false);
    if (CRenderServers* server = GetServer()) {
        server->Send([layer = GetLayer()](CXCmdChannel& channel) {
            channel.SetupOUTEffect(layer, MakeSnapList());
            channel.PlayEffect(layer);
        });
    }
}

void CPageControlPanel::ReadControlFile() {
    m_control = CSettingsStore(m_control.GetPath());
    m_pictures = {};
    qsizetype read = 0;
    for (const QString& name : m_control.GetKeys(kPictures)) {
        const QString file = m_control.GetStringOr(kPictures, name);
        read += name.size() + file.size() + 2;
        if (read > kPicturesRead)
            break;
        if (name.size() >= kLeastPictureName)
            m_pictures.Add(name, file, GfxPictureSize::Font, GfxPicturePosition::Center);
    }
    m_tags = m_control.GetSections();
    m_tags.removeIf([](const QString& section) { return section.compare(kPictures, Qt::CaseInsensitive) == 0; });
}

void CPageControlPanel::OnTimer(int id) {
    if (id == kTimer && m_running)
        Poll();
}

void CPageControlPanel::Poll() {
    for (const QString& section : m_tags) {
        if (m_control.GetInt(section, "Display", 0) != 0)
            ShowTagText(section);
        else if (m_control.GetInt(section, "Transitioning", 0) != 0)
            FollowTransition(section);
    }
}

std::vector<CGfxObject*> CPageControlPanel::FindTagged(const QString& tag) {
    std::vector<CGfxObject*> tagged;
    m_page.CollectTagged(&tagged);
    std::erase_if(tagged, [&](const CGfxObject* object) { return object->GetTag() != tag; });
    return tagged;
}

void CPageControlPanel::Reply(const QString& section, Outcome outcome) {
    m_control.WriteInt(section, "Ret code", int(outcome));
    m_control.WriteString(section, "Ret desc", DescribeOutcome(outcome));
    m_control.WriteString(section, "Transitioning", "0");
}

void CPageControlPanel::ShowTagText(const QString& section) {
    m_control.WriteString(section, "Transitioning", "1");
    m_control.WriteString(section, "Display", "0");
    const std::vector<CGfxObject*> tagged = FindTagged(section);
    if (tagged.empty())
        return Reply(section, Outcome::NoSuchTag);
    const QString file = m_control.GetStringOr(section, "FileName", Format("%s%s.txt", m_folder, section));
    const std::optional<QByteArray> text = ReadFileBytes(file);
    if (!text)
        return Reply(section, Outcome::FileNotLoadable);
    CRenderServers* server = GetServer();
    if (!server)
        return Reply(section, Outcome::NotConnected);
    for (const CGfxObject* object : tagged) {
        if (!IsTextObject(*object))
            continue;
        std::unique_ptr<CGfxObject> copy = object->Clone();
        copy->SetId(object->GetId() ? object->GetId() : GenerateRandomId());
        auto& textCopy = static_cast<CGfxText&>(*copy);
        textCopy.SetSeparators(m_pictures);
        textCopy.SetText(FromSystemCodePage(*text));
        // The server reads it while the commands are sent, and it goes with them.
        const auto saved = std::make_shared<const CPreviewFile>(m_folder, "klobj");
        if (saved->GetPath().isEmpty() || !CGfxLayout::SaveObjectFile(saved->GetPath(), m_folder, *copy))
            break;
        server->Send([saved, layer = GetLayer(), id = copy->GetId()](CXCmdChannel& channel) {
            channel.ObjQueue2DEffect(layer, id, LayerLoadRequest::File(saved->GetPath()));
            channel.ObjPlayEffect(layer, id);
        });
    }
}

void CPageControlPanel::FollowTransition(const QString& section) {
    const std::vector<CGfxObject*> tagged = FindTagged(section);
    if (tagged.empty())
        return Reply(section, Outcome::NoSuchTag);
    CRenderServers* server = GetServer();
    // A server that is busy is asked again at a later tick.
    if (!server || server->IsSending())
        return;
    CGfxObject& first = *tagged.front();
    if (first.GetId() == 0)
        first.SetId(GenerateRandomId());
    server->Send([panel = CWndHandle(this), section, layer = GetLayer(), id = first.GetId()](CXCmdChannel& channel) {
        float position = -1;
        channel.ObjGetEffectPos(layer, id, position);
        panel.Post([panel, section, position] { panel.As<CPageControlPanel>()->ShowProgress(section, position); });
    });
}

void CPageControlPanel::ShowProgress(const QString& section, float position) {
    const QString progress = Format("%.2f", double(position));
    m_control.WriteString(section, "Progress", progress);
    ShowText(kStatus, progress);
    if (position < 0 || position >= 1.0)
        Reply(section, Outcome::Finished);
}
