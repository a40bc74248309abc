#include "designer/sources/PictureSourceDlg.h"

#include "common/foundation/Text.h"
#include "designer/base/ActionMenu.h"
#include "designer/base/FileChoice.h"
#include "graphics/objects/GfxParagraf.h"
#include "graphics/objects/GfxText.h"
#include "platform/system/Path.h"

using enum GfxTextSourceType;

namespace {

struct ModeDef {
    GfxTextSourceType mode;
    const char* menuText;
    const char* buttonText;
};

constexpr ModeDef kModes[] = {
    {None, "Local", "Local"},
    {TextFile, "File", "File"},
    {Folder, "Folder", "Folder"},
    {DataFile, "XML File", "XML"},
};

} // namespace

CPictureSourceDlg::CPictureSourceDlg(CGfxObject& object) : m_object(object) {
    m_clientSize = {600, 370};
    if (const auto* text = dynamic_cast<CGfxText*>(&object)) {
        ReadFrom(*text);
        m_picturePanel.m_markers = text->GetSeparators();
    } else if (const auto* paragraph = dynamic_cast<CGfxParagraf*>(&object)) {
        ReadFrom(*paragraph);
    }
}

template <class Object>
void CPictureSourceDlg::ReadFrom(const Object& object) {
    const GfxTextSource& source = object.GetSource();
    m_mode = source.type <= DataFile ? source.type : None;
    m_path = source.file;
    m_binding = source.templateText;
    m_intervalPanel.m_interval = source.refreshInterval;
    m_textPanel.SetText(object.GetText());
    m_textPanel.SetRightToLeft(object.IsRightToLeft());
}

template <class Object>
void CPictureSourceDlg::WriteTo(Object& object, bool markersChanged) {
    GfxTextSource source{m_mode, m_path, m_binding, m_intervalPanel.m_interval};
    const QString text = m_mode == DataFile ? source.Read({}).value_or(object.GetText()) : m_textPanel.GetText();
    const bool rightToLeft = m_textPanel.IsRightToLeft();
    if (!markersChanged && source == object.GetSource() && text == object.GetText() &&
        rightToLeft == object.IsRightToLeft())
        return;
    object.SetRightToLeft(rightToLeft);
    object.SetSource(source);
    object.SetText(text);
}

void CPictureSourceDlg::OnInitDialog() {
    CSourceDlg::OnInitDialog();
    m_tabs.AddStaticPage(&m_textPanel, "Edit");
    if (dynamic_cast<CGfxText*>(&m_object))
        m_tabs.AddStaticPage(&m_picturePanel, "Pictures");
    BindCommand(kModeButton, [this] { ChooseMode(); });
    BindCommand(kPathButton, [this] { AskPath(); });
    UpdateLook();
}

void CPictureSourceDlg::OnOK() {
    if (auto* text = dynamic_cast<CGfxText*>(&m_object)) {
        if (m_mode == None && m_textPanel.GetText().isEmpty())
            return;
        const bool markersChanged = m_picturePanel.m_markers != text->GetSeparators();
        if (markersChanged)
            text->SetSeparators(m_picturePanel.m_markers);
        WriteTo(*text, markersChanged);
    } else if (auto* paragraph = dynamic_cast<CGfxParagraf*>(&m_object)) {
        WriteTo(*paragraph, false);
    } else {
        EndDialog(kIdCancel);
        return;
    }
    EndDialog(kIdOk);
}

void CPictureSourceDlg::ChooseMode() {
    CActionMenu menu;
    for (const ModeDef& def : kModes) {
        const auto choose = [&] {
            m_mode = def.mode;
            AskPath();
        };
        menu.Add(def.menuText, choose, def.mode == m_mode ? MenuFlag::Checked : 0);
    }
    const CRect button = GetDlgItem(kModeButton)->GetWindowRect();
    menu.Track({button.left, button.bottom});
}

void CPictureSourceDlg::AskPath() {
    QString content;
    if (m_mode == DataFile && AskXmlPath()) {
        m_textPanel.SetText("Xml: " + m_path);
    } else if (m_mode == TextFile && AskTextPath() && ReadTextFile(m_path, content)) {
        m_textPanel.SetText(content);
    } else if (m_mode == Folder && AskTextPath()) {
        m_path = ExtractFolder(m_path);
        m_textPanel.SetText("Folder: " + m_path);
    }
    UpdateLook();
}

bool CPictureSourceDlg::AskTextPath() {
    QString path = m_mode == Folder ? m_path + "choose.txt" : m_path;
    if (!AskOpenFileName(path, {{"Text files", "*.txt"}, {"All Files (*.*)", "*.*"}}, this, FolderSlot::TextImport))
        return false;
    m_path = path;
    return true;
}

void CPictureSourceDlg::UpdateLook() {
    ShowSource(kModes[size_t(m_mode)].buttonText, m_mode == None ? QString() : m_path);
    m_textPanel.SetReadOnly(m_mode != None);
    if (m_mode == DataFile)
        m_bindingPanel.SetSourceFile(m_path);
    ShowPage(kXmlPage, m_bindingPanel, "XML Setup", m_mode == DataFile);
    ShowPage(kIntervalPage, m_intervalPanel, "Setup", m_mode == Folder);
}

void CPictureSourceDlg::ShowPage(PageId id, CWnd& page, const QString& title, bool show) {
    if (!show)
        m_tabs.RemoveTabById(id);
    else if (m_tabs.FindTabById(id) < 0)
        m_tabs.AddStaticPage(&page, title, id);
}
