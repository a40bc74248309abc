#include "platform/system/ModemLines.h"

#include "platform/system/Descriptor.h"

#include <QByteArray>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>

namespace {

class CSerialPortLines final : public IModemLines {
public:
    explicit CSerialPortLines(CDescriptor port) : m_port(std::move(port)) {}

    std::optional<uint32_t> ReadInputs() override {
        int lines = 0;
        if (ioctl(m_port.Get(), TIOCMGET, &lines) != 0)
            return {};
        uint32_t inputs = 0;
        for (const auto& [line, input] : {std::pair(TIOCM_CTS, kModemCts),
                                          {TIOCM_DSR, kModemDsr},
                                          {TIOCM_RNG, kModemRing},
                                          {TIOCM_CAR, kModemRlsd}}) {
            if (lines & line)
                inputs |= input;
        }
        return inputs;
    }

    bool SetOutput(ModemOutput line, bool on) override {
        const int lines = line == kModemDtr ? TIOCM_DTR : TIOCM_RTS;
        return ioctl(m_port.Get(), on ? TIOCMBIS : TIOCMBIC, &lines) == 0;
    }

private:
    CDescriptor m_port;
};

} // namespace

std::unique_ptr<IModemLines> OpenModemLines(uint32_t portNumber) {
    QByteArray device = qgetenv(("CASTORA_COM" + QByteArray::number(portNumber)).constData());
    if (device.isEmpty())
        device = "/dev/ttyS" + QByteArray::number(portNumber - 1);
    CDescriptor port(open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!port || flock(port.Get(), LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    auto lines = std::make_unique<CSerialPortLines>(std::move(port));
    if (!lines->SetOutput(kModemDtr, true) || !lines->SetOutput(kModemRts, true))
        return nullptr;
    return lines;
}
