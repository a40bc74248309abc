#pragma once

#include <QString>
#include <functional>

// Shows the operator an error box with the caption "ERROR". It is called from the main thread's event loop, never on a
// thread that composes, and once for each text. A program installs it at start-up.
using CompositorErrorHandler = std::function<void(const QString& text)>;
void SetCompositorErrorHandler(CompositorErrorHandler handler);

// Any thread; neither waits.
void ReportCompositorError(const QString& text);
// The codes by which the graphics framework names its failures, beside the GpuResult of a failed call.
enum D3DFrameworkError : int {
    kD3DNoDirect3D = int(0x82000001),
    kD3DNoCompatibleDevices = int(0x82000003),
    kD3DNeedsOtherDesktopMode = int(0x82000004),
    kD3DNoHardwareDevices = int(0x82000005),
    kD3DLacksFunctionality = int(0x82000006),
    kD3DNoWindowedRendering = int(0x82000007),
    kD3DNoWindowedRenderingInMode = int(0x82000008),
    kD3DLacksFunctionalityInMode = int(0x82000009),
    kD3DObjectsLeft = int(0x8200000A),
    kD3DMediaNotFound = int(0x8200000B),
    kD3DResetFailed = int(0x8200000C),
    kD3DOutOfMemory = int(0x8007000E),
    kD3DOutOfVideoMemory = int(0x8876017C),
};

// What the box says after the failure.
enum class D3DErrorMode { Warn = 0, Exit = 1, ReferenceRasterizer = 2 };

// Reports a failed call on the graphics card by its code (a GpuResult or a D3DFrameworkError), named by the function
// when that is not empty, and gives the code back.
int ShowD3DFrameworkError(int code, D3DErrorMode mode, const QString& function);
// The report of a call whose failure ends what the compositor was doing.
void D3DErrorReport(int result, const QString& where);
