#pragma once

#include <QStringList>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

struct AVFrame;

// The input of libavdevice that capture boards come through.
constexpr char kCaptureBoardDriver[] = "decklink";
constexpr int kCaptureSampleRate = 48000;

// None where FFmpeg was built without the driver.
QStringList FindCaptureBoards();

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

    std::unique_ptr<Device> m_device;
};
