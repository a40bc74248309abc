#pragma once

#include "media/core/PreviewSink.h"
#include "media/core/XBaseFilter.h"

constexpr uint32_t FourCharacterCode(const char (&text)[5]) {
    return text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3];
}

enum class OutputProperty : uint32_t {
    // Kept for the program; a network output has no keyer.
    BlendMode = FourCharacterCode("OBNm"),
    // Up to 16; 0 means 8. Changing it while running makes the receivers connect again.
    AudioChannels = FourCharacterCode("OxAc"),
    // In ms, limited to -500 (sound earlier) to 500 (sound later).
    AudioDelay = FourCharacterCode("OADm"),
};

// How a program sets its output up. For the program's main thread.
class CXOutputControl {
public:
    virtual ~CXOutputControl() = default;

    // Before or while the output runs. Both return a MediaResult.
    virtual int SetProperty(OutputProperty property, int value) = 0;
    virtual int GetProperty(OutputProperty property, int& value) const = 0;

    // For the graph; it keeps this control alive too.
    virtual std::shared_ptr<CXBaseFilter> GetFilter() = 0;
    // Both while the graph is stopped. After a failure GetLastErrorText says why.
    virtual bool Open(const QString& name, int standardId, OutputMode mode) = 0;
    virtual void Close() = 0;

    // Not owned; null for none. When it returns, the previous sink is no longer in use.
    virtual void SetPreviewTarget(IPreviewSink* sink) = 0;
    virtual QString GetName() const = 0;
    virtual QString GetLastErrorText() const = 0;
};

// A new program output on the network video layer.
std::shared_ptr<CXOutputControl> CreateNdiOutput();
