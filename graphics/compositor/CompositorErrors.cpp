#include "graphics/compositor/CompositorErrors.h"

#include "common/foundation/Log.h"
#include "platform/gpu/GpuDevice.h"

#include <QCoreApplication>
#include <QSet>

namespace {

struct ErrorState {
    std::mutex lock;
    CompositorErrorHandler handler;
    QSet<QString> reported;
};

ErrorState& GetState() {
    static ErrorState state;
    return state;
}

void ShowError(const QString& text) {
    std::unique_lock lock(GetState().lock);
    const CompositorErrorHandler handler = GetState().handler;
    lock.unlock();
    if (handler)
        handler(text);
}

QString DescribeResult(int result) {
    switch (result) {
    case kGpuOutOfMemory:
        return "Not enough memory.";
    case kGpuOutOfVideoMemory:
        return "Not enough video memory.";
    default:
        return "Generic application error. Enable\ndebug output for detailed information.";
    }
}

} // namespace

void SetCompositorErrorHandler(CompositorErrorHandler handler) {
    const std::lock_guard lock(GetState().lock);
    GetState().handler = std::move(handler);
    GetState().reported.clear();
}

void ReportCompositorError(const QString& text) {
    const std::lock_guard lock(GetState().lock);
    if (GetState().reported.contains(text))
        return;
    GetState().reported.insert(text);
    DebugTrace(text);
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [text] { ShowError(text); }, Qt::QueuedConnection);
}

void D3DErrorReport(int result, const QString& where) {
    const QString head = where.isEmpty() ? Format("Error %d.\n", result) : Format("Error %d in %s.\n", result, where);
    ReportCompositorError(head + DescribeResult(result) + "\n\nThis code will now exit.");
}
