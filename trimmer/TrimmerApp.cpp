#include "trimmer/TrimmerApp.h"

#include "common/kit/MkMessageBox.h"
#include "platform/system/MessagePort.h"
#include "platform/system/SharedMemory.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardHolder.h"
#include "trimmer/ClipTrimmerDlg.h"

#include <QCoreApplication>

CTrimmerApp::CTrimmerApp(int& argc, char** argv) : m_setup(argc, argv, "Snipora") {
    MkThemeColors();
    SetAppIcon(LoadBitmapResource("trimmer/snipora.svg"));
}

int CTrimmerApp::Run() {
    if (!m_setup.ConfirmFfmpegVersions())
        return EXIT_FAILURE;
    const std::optional<TrimHandOff> request = ReadRequest();
    if (!request)
        return EXIT_FAILURE;

    CClipTrimmerDlg window(*request);
    if (const int result = window.RunModal(nullptr); result != kIdOk)
        return result == kIdCancel ? EXIT_SUCCESS : EXIT_FAILURE;

    const TrimHandOff reply = window.GetReply();
    const QString failure =
        m_blockName.isEmpty() ? ReplyThroughClipboard(reply) : ReplyThroughBlock(reply, request->caller);
    if (failure.isEmpty())
        return EXIT_SUCCESS;
    MkMessageBox(nullptr, "The trim could not be returned.\n" + failure, "Error",
                 MessageFlag::IconError | MessageFlag::TopMost);
    return EXIT_FAILURE;
}

std::optional<TrimHandOff> CTrimmerApp::ReadRequest() {
    const QString argument = m_setup.GetArguments().value(0);
    if (argument.isEmpty())
        return TrimHandOff::Parse(GetClipboardText()).value_or(TrimHandOff());
    if (argument.size() <= kTrimBlockArgument.size() || !argument.startsWith(kTrimBlockArgument, Qt::CaseInsensitive))
        return TrimHandOff{.path = argument};

    m_blockName = argument.mid(kTrimBlockArgument.size());
    CSharedMemory block;
    if (!block.Open(m_blockName))
        return std::nullopt;
    return TrimHandOff::Read(block.GetBytes()).value_or(TrimHandOff());
}

QString CTrimmerApp::ReplyThroughBlock(const TrimHandOff& reply, uint32_t caller) const {
    constexpr char kCallerGone[] = "The program that asked for it is no longer waiting.";
    CSharedMemory block;
    if (!block.Open(m_blockName))
        return kCallerGone;
    const size_t size = reply.Write(block.GetBytes());
    if (size == 0)
        return "It is too large for the program that asked for it.";
    const PortMessage message = {kTrimReturnMessage, QCoreApplication::applicationPid(), int64_t(size)};
    return caller == 0 || PostPortMessage(caller, message) ? QString() : kCallerGone;
}

QString CTrimmerApp::ReplyThroughClipboard(const TrimHandOff& reply) {
    return LeaveClipboardText(reply.GetXml()) ? QString() : "The clipboard cannot be written.";
}
