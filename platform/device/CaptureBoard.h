#pragma once

#include <QStringList>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

struct AVFrame;
class CCaptureLibrary;

// The input of libavdevice that capture boards come through.
constexpr char kCaptureBoardDriver[] = "decklink";
constexpr int kCaptureSampleRate = 48000;

// None where FFmpeg was built without the driver. The library of FFmpeg's devices is loaded only while boards are
// sought and while a board that has found its driver exists.
QStringList FindCaptureBoards();
// Whether that library is loaded into the process now.
bool IsCaptureLibraryLoaded();

// Takes pictures and 16-bit sound from a device of libavdevice, in the format that it detects. For one thread.
class CCaptureBoard {
public:
    CCaptureBoard();
    ~CCaptureBoard();

    bool Open(const QString& driver, const QString& device);
    bool IsOpen() const { return m_device != nullptr; }
    // These two while open. A board without usable sound has no channels.
    AVRational GetRate() const;
    int GetChannelCount() const;

    // Waits for the next picture, and gives it with one frame's interleaved sound. After false the board is closed.
    bool Receive(AVFrame& picture, std::vector<int16_t>& sound);

private:
    struct Device;

    // Held from the first Open that finds the driver until this is destroyed, so that opening again after a lost
    // signal does not load it again; the device, whose driver lies in it, goes first.
    std::shared_ptr<CCaptureLibrary> m_library;
    std::unique_ptr<Device> m_device;
};
