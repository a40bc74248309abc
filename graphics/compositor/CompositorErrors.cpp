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

constexpr std::pair<int, const char*> kErrorTexts[] = {
    {kD3DNoDirect3D, "Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is "
                     "correctly installed on your\nsystem.  Also make sure that this program\nwas compiled with header "
                     "files that match\nthe installed DirectX DLLs."},
    {kD3DNoCompatibleDevices, "Could not find any compatible Direct3D\ndevices."},
    {kD3DNeedsOtherDesktopMode,
     "This sample cannot run in a desktop\nwindow with the current display settings.\nPlease "
     "change your desktop settings to a\n16- or 32-bit display mode and re-run this\nsample."},
    {kD3DNoHardwareDevices, "No hardware-accelerated Direct3D devices\nwere found."},
    {kD3DLacksFunctionality, "This sample requires functionality that is\nnot available on your Direct3D hardware\n"
                             "accelerator."},
    {kD3DNoWindowedRendering,
     "Your Direct3D hardware accelerator cannot\nrender into a window.\nPress F2 while the app "
     "is running to see a\nlist of available devices and modes."},
    {kD3DNoWindowedRenderingInMode, "Your Direct3D hardware accelerator cannot\nrender into a window with the current\n"
                                    "desktop display settings.\nPress F2 while the app is running to see a\nlist of "
                                    "available devices and modes."},
    {kD3DLacksFunctionalityInMode, "This sample requires functionality that is\nnot available on your Direct3D "
                                   "hardware\naccelerator with the current desktop display\nsettings.\nPress F2 while "
                                   "the app is running to see a\nlist of available devices and modes."},
    {kD3DObjectsLeft, "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up)."},
    {kD3DMediaNotFound, "Could not load required media."},
    {kD3DResetFailed, "Could not reset the Direct3D device."},
    {kD3DOutOfMemory, "Not enough memory."},
    {kGpuOutOfMemory, "Not enough memory."},
    {kD3DOutOfVideoMemory, "Not enough video memory."},
    {kGpuOutOfVideoMemory, "Not enough video memory."},
};

QString DescribeResult(int result) {
    const auto* found = std::ranges::find(kErrorTexts, result, &std::pair<int, const char*>::first);
    return found != std::end(kErrorTexts) ? found->second
                                          : "Generic application error. Enable\ndebug output for detailed information.";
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

int ShowD3DFrameworkError(int code, D3DErrorMode mode, const QString& function) {
    QString text = function.isEmpty() ? Format("Error %d.\n", code) : Format("Error %d in %s.\n", code, function);
    text += DescribeResult(code);
    if (mode == D3DErrorMode::Exit)
        text += "\n\nThis code will now exit.";
    else if (mode == D3DErrorMode::ReferenceRasterizer)
        text += "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\nDirect3D "
                "feature set, but runs very slowly.";
    ReportCompositorError(text);
    return code;
}

void D3DErrorReport(int result, const QString& where) {
    ShowD3DFrameworkError(result, D3DErrorMode::Exit, where);
}
