#pragma once

#include <QString>
#include <functional>

// Shows the operator an error box with the caption "ERROR". It is called from the main thread's event loop, never on a
// thread that composes, and once for each text. A program installs it at start-up.
using CompositorErrorHandler = std::function<void(const QString& text)>;
void SetCompositorErrorHandler(CompositorErrorHandler handler);

// Any thread; neither waits.
void ReportCompositorError(const QString& text);
// Reports a failed call on the graphics card by its GpuResult. `where` may be empty.
void D3DErrorReport(int result, const QString& where);
