#include "common/kit/ProgramSetup.h"

#include "common/foundation/FfmpegVersions.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/StorageNode.h"
#include "common/kit/MkMessageBox.h"
#include "platform/system/Descriptor.h"
#include "platform/system/HeapPolicy.h"
#include "platform/system/Path.h"
#include "platform/window/ClipboardHolder.h"

#include <QCoreApplication>

namespace {

bool Ask(const QString& text, const QString& caption) {
    constexpr uint32_t kFlags = MessageFlag::YesNo | MessageFlag::IconWarning | MessageFlag::DefaultSecond;
    return MkMessageBoxActive(text, caption, kFlags) == kIdYes;
}

} // namespace

CProgramSetup::HeapLimit::HeapLimit() {
    KeepToFewHeaps();
}

CProgramSetup::CProgramSetup(int& argc, char** argv, const QString& name, const QString& settingsFile)
    : m_windows(argc, argv), m_settings(GetProgramFolder() + (settingsFile.isEmpty() ? name + ".ini" : settingsFile)) {
    RaiseDescriptorLimit();
    InitNumberSeparators();
    SetKeypadDecimalText(g_DecimalSeparator.left(1));
    SetAppTitle(name);
    g_Settings = &m_settings;
    // A page that an engine thread is loading cannot wait for the operator.
    SetNewerVersionQuestion([windowThread = std::this_thread::get_id()](const QString& text) {
        return std::this_thread::get_id() == windowThread && Ask(text, {});
    });
}

CProgramSetup::~CProgramSetup() {
    // What the user copied can still be pasted once the program has gone.
    HandOnClipboard();
    SetNewerVersionQuestion({});
    g_Settings = nullptr;
}

QStringList CProgramSetup::GetArguments() const {
    return QCoreApplication::arguments().mid(1);
}

bool CProgramSetup::ConfirmFfmpegVersions() const {
    return CheckFfmpegVersions(Ask);
}
