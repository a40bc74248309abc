#include "designer/pages/MediaPages.h"

#include "common/foundation/Format.h"
#include "common/kit/WndLayout.h"
#include "designer/dialogs/PositionsDlg.h"
#include "designer/sources/SourceDlg.h"
#include "graphics/objects/GfxClip.h"
#include "graphics/objects/GfxLive.h"
#include "platform/system/Path.h"

using enum EditorCmdCode;

namespace {

constexpr uint32_t kLeaveAtEnd = 1; // of an animation's play flag
constexpr int kInputCount = 16;
constexpr int kQuarterTurn = 90;

// By GfxImageSource.
const QStringList kImageKindNames{"File", "Folder", "XML"};

struct LoopButton {
    int id;
    const char* text;
    int x, y, width;
    uint8_t flag; // the same for clips
};

constexpr LoopButton kLoopButtons[] = {
    {CAnimationPage::kThreePart, "3part", 2, 16, 52, GfxKxaSettings::kWholeRange},
    {CAnimationPage::kLoop, "Loop", 54, 16, 52, GfxKxaSettings::kLoop},
    {CAnimationPage::kSmoothEnd, "Smooth End", 2, 34, 104, GfxKxaSettings::kNoJumpToOut},
};

int32_t ToCount(double number) {
    return std::max(TruncToInt(number), 0);
}

QString GetInputName(int input) {
    return Format("Input %d", int64_t{input} + 1);
}

} // namespace

// Animations and clips ------------------------------------------------------------------------------------------------

template <class Params>
void CPlayedFilePage<Params>::CreateSharedControls(const QString& title, EditorCmdCode code, const FileFilters& filters,
                                                   FolderSlot folder) {
    this->AddTitle(title, 158);
    for (const LoopButton& button : kLoopButtons) {
        this->AddToggle(button.id, button.text, {button.x, button.y, button.width, 18}, [=, this](bool on) {
            this->ChangeFlag(code, Params::kLoopFlags, this->m_record.loopFlags, button.flag, on);
        });
    }
    this->AddButton(kMark, "Mark", {106, 52, 52, 18}, [this] { Mark(); });
    this->AddButton(kFile, "File", {}, [=, this] {
        if (QString path = this->GetDlgItemText(kPath); AskOpenFileName(path, filters, this, folder))
            this->Change(code, Params::kFile, this->m_record.file, path);
    });
    this->AddPathBox(kPath);
}

template <class Params>
void CPlayedFilePage<Params>::RecalcLayout() {
    CWndLayout layout(this);
    layout.AddItem(kFile, 2, layout.GetHeight() - 58, 52, 18);
    layout.AddItem(kPath, 2, layout.GetHeight() - 38, layout.GetWidth() - 4, 36);
}

template <class Params>
void CPlayedFilePage<Params>::ShowSharedControls() {
    this->ShowShared(kPath, Params::kFile, this->m_record.file);
    const uint8_t flags = this->IsShared(Params::kLoopFlags) ? this->m_record.loopFlags : 0;
    for (const LoopButton& button : kLoopButtons)
        this->CheckDlgButton(button.id, (flags & button.flag) != 0);
}

template class CPlayedFilePage<AnimParams>;
template class CPlayedFilePage<ClipParams>;

bool CAnimationPage::OnCreate() {
    CreateSharedControls("Animation", SetAnimation, GetKxaFileFilters(), FolderSlot::Kxa);
    AddToggle(kStay, "Stay", {106, 34, 52, 18}, [this](bool on) {
        ChangeFlag(SetAnimation, AnimParams::kPlayFlag, m_record.playFlag, kLeaveAtEnd, !on);
    });
    AddField(
        kLoopCount, {106, 20, 32, 14},
        [this](double count) { Change(SetAnimation, AnimParams::kLoopCount, m_record.loopCount, ToCount(count)); },
        EditStyle::Center | EditStyle::Number);
    return true;
}

void CAnimationPage::Collect() {
    for (const CGfxKxa* animation : GetSelection().GetObjects<CGfxKxa>()) {
        const GfxKxaSettings& settings = animation->GetSettings();
        Merge(AnimParams::kFile, m_record.file, animation->GetFile());
        Merge(AnimParams::kLoopFlags, m_record.loopFlags, settings.loopFlags);
        Merge(AnimParams::kLoopCount, m_record.loopCount, settings.loopCount);
        Merge(AnimParams::kPlayFlag, m_record.playFlag, settings.playFlag);
    }
}

void CAnimationPage::ShowRecord() {
    ShowSharedControls();
    ShowItems({kLoopCount}, IsDlgButtonChecked(kLoop));
    ShowShared(kLoopCount, AnimParams::kLoopCount, m_record.loopCount > 0 ? QString::number(m_record.loopCount) : "");
    CheckDlgButton(kStay, !IsShared(AnimParams::kPlayFlag) || !(m_record.playFlag & kLeaveAtEnd));
}

void CAnimationPage::Mark() {
    auto* animation = dynamic_cast<CGfxKxa*>(GetSelection().GetFirst());
    if (!animation)
        return;
    // The dialog works on a copy, so that only a real change makes an undo step.
    CGfxKxa edited;
    edited.CopyFrom(*animation);
    CKxaPositionsDlg(edited).DoModal();
    if (edited.GetSettings() == animation->GetSettings())
        return;
    AddUndoStepToCurrentPage(int(SetAnimation), "Set Animation");
    animation->SetSettings(edited.GetSettings());
    FinishDirectChange();
}

bool CClipPage::OnCreate() {
    CreateSharedControls("Clip", SetClip, GetClipFileFilters(), FolderSlot::Clips);
    AddToggle(kScale, "Scale", {106, 16, 52, 18}, [this](bool on) {
        ChangeFlag(SetClip, ClipParams::kDisplayFlags, m_record.displayFlags, kDisplayScale, on);
    });
    return true;
}

void CClipPage::Collect() {
    for (const CGfxClip* clip : GetSelection().GetObjects<CGfxClip>()) {
        Merge(ClipParams::kFile, m_record.file, clip->GetFile());
        Merge(ClipParams::kLoopFlags, m_record.loopFlags, clip->GetSettings().loopFlags);
        Merge(ClipParams::kDisplayFlags, m_record.displayFlags, clip->GetDisplayFlags());
    }
}

void CClipPage::ShowRecord() {
    ShowSharedControls();
    CheckDlgButton(kScale, IsShared(ClipParams::kDisplayFlags) && (m_record.displayFlags & kDisplayScale));
}

void CClipPage::Mark() {
    const auto* clip = GetLastSelected<CGfxClip>();
    if (!clip || GetSelection().GetCount() != 1)
        return;
    const GfxClipSettings& now = clip->GetSettings();
    CClipPositionsDlg dialog(clip->GetFile(), {now.clipStart, now.clipEnd, now.loopStart, now.loopEnd});
    if (dialog.DoModal() == kIdOk)
        Change(SetClip, ClipParams::kPositions, m_record.positions, dialog.GetPositions());
}

// Images --------------------------------------------------------------------------------------------------------------

bool CImagePage::OnCreate() {
    AddTitle("Image", 158);
    AddButton(kKind, {}, {2, 16, 48, 18}, [this] { ChooseKind(); });
    AddButton(kBrowse, "...", {50, 16, 48, 18}, [this] { Browse(); });
    AddPathBox(kPath, {2, 36, 154, 36});
    AddLabel("Stay", {2, 74, 24, 14}, kStayLabel, StaticStyle::Left);
    AddField(
        kStay, {26, 74, 48, 14},
        [this](double stay) { Change(SetImage, ImageParams::kStay, m_record.stay, uint32_t(ToCount(stay))); },
        EditStyle::Right | EditStyle::Number);
    return true;
}

void CImagePage::Collect() {
    const std::vector<CGfxImage*> images = GetSelection().GetObjects<CGfxImage>();
    if (images.empty())
        return;
    m_record.file = images.front()->GetFile();
    m_record.sourceType = images.back()->GetSourceType();
    m_record.templateText = images.back()->GetTemplate();
    m_record.stay = images.back()->GetStay();
}

void CImagePage::ShowRecord() {
    ShowText(kKind, kImageKindNames.value(int(m_record.sourceType)));
    ShowText(kPath, m_record.file);
    ShowText(kStay, QString::number(m_record.stay));
}

bool CImagePage::AskPicture(QString& path) {
    return AskOpenFileName(path, GetImageFileFilters(), this, FolderSlot::Images);
}

void CImagePage::ChooseKind() {
    const std::optional<int> chosen = Choose(kKind, kImageKindNames, int(m_record.sourceType));
    if (!chosen)
        return;
    const auto kind = GfxImageSource(*chosen);
    const bool wasFile = m_record.sourceType == GfxImageSource::File;
    QString path = m_record.file;
    if (kind == GfxImageSource::File && !wasFile)
        AskPicture(path);
    else if (kind != GfxImageSource::File && wasFile && !ExtractFolder(path).isEmpty())
        path = ExtractFolder(path);

    const bool pathChanged = std::exchange(m_record.file, path) != path;
    m_record.sourceType = kind;
    Send(SetImage, pathChanged ? ImageParams::kSourceType | ImageParams::kFile : ImageParams::kSourceType);
}

void CImagePage::Browse() {
    if (m_record.sourceType != GfxImageSource::DataFile) {
        const bool isFolder = m_record.sourceType == GfxImageSource::Folder;
        if (QString path = isFolder ? JoinPath(m_record.file, "choose.txt") : m_record.file; AskPicture(path))
            Change(SetImage, ImageParams::kFile, m_record.file, isFolder ? ExtractFolder(path) : path);
        return;
    }
    CXmlSourceDlg dialog;
    dialog.m_path = m_record.file;
    dialog.m_binding = m_record.templateText;
    if (dialog.DoModal() != kIdOk)
        return;
    m_record.file = dialog.m_path;
    m_record.templateText = dialog.m_binding;
    Send(SetImage, ImageParams::kSourceType | ImageParams::kFile);
}

// Live inputs ---------------------------------------------------------------------------------------------------------

bool CLiveInputPage::OnCreate() {
    const auto setFlag = [this](GfxDisplayFlag flag, bool set) {
        ChangeFlag(SetLive, LiveParams::kDisplayFlags, m_record.displayFlags, flag, set);
    };
    AddTitle("Live", 158);
    AddButton(kInput, "Input", {2, 16, 48, 18}, [this] { ChooseInput(); });
    AddToggle(kAspect, "Aspect", {2, 34, 48, 18}, [=](bool on) { setFlag(kDisplayKeepAspect, on); });
    AddToggle(kInterlaced, "Interlaced", {50, 34, 64, 18}, [=](bool on) { setFlag(kDisplayNoFieldMatch, !on); });
    AddButton(kRotation, "Rot", {2, 52, 48, 18}, [this] { ChooseRotation(); });
    return true;
}

void CLiveInputPage::Collect() {
    for (const CGfxLive* live : GetSelection().GetObjects<CGfxLive>()) {
        Merge(LiveParams::kInput, m_record.input, live->GetInput());
        Merge(LiveParams::kDisplayFlags, m_record.displayFlags, live->GetDisplayFlags());
        Merge(LiveParams::kRotation, m_record.rotation, live->GetRotation());
    }
}

void CLiveInputPage::ShowRecord() {
    ShowShared(kInput, LiveParams::kInput, GetInputName(m_record.input));
    ShowShared(kRotation, LiveParams::kRotation, Format("Rot: %d°", TruncToInt(m_record.rotation)));
    const bool shared = IsShared(LiveParams::kDisplayFlags);
    CheckDlgButton(kAspect, shared && (m_record.displayFlags & kDisplayKeepAspect));
    CheckDlgButton(kInterlaced, shared && !(m_record.displayFlags & kDisplayNoFieldMatch));
}

void CLiveInputPage::ChooseInput() {
    QStringList names;
    for (int input = 0; input < kInputCount; ++input)
        names << GetInputName(input);
    if (const std::optional<int> input = Choose(kInput, names, IsShared(LiveParams::kInput) ? m_record.input : -1))
        Change(SetLive, LiveParams::kInput, m_record.input, *input);
}

void CLiveInputPage::ChooseRotation() {
    const QStringList names{"0°", "90°", "180°", "270°"};
    const QString current = IsShared(LiveParams::kRotation) ? QString::number(m_record.rotation) + "°" : QString();
    if (const std::optional<int> turns = Choose(kRotation, names, int(names.indexOf(current))))
        Change(SetLive, LiveParams::kRotation, m_record.rotation, float(*turns * kQuarterTurn));
}
