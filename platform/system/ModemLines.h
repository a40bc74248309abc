#pragma once

#include <cstdint>
#include <memory>
#include <optional>

// Bits of a serial port's input lines.
enum ModemInput : uint32_t { kModemCts = 0x10, kModemDsr = 0x20, kModemRing = 0x40, kModemRlsd = 0x80 };
// Bits of its output lines.
enum ModemOutput : uint32_t { kModemDtr = 1, kModemRts = 2 };

// The modem lines of an open serial port. One thread may read while another switches.
class IModemLines {
public:
    virtual ~IModemLines() = default;

    // The ModemInput bits that are on; nothing when the port does not answer.
    virtual std::optional<uint32_t> ReadInputs() = 0;
    virtual bool SetOutput(ModemOutput line, bool on) = 0;
};

// Port n is /dev/ttyS<n-1>, unless $CASTORA_COM<n> names a device. Both outputs are on afterwards. Null when the
// port is missing, is in use or has no modem lines.
std::unique_ptr<IModemLines> OpenModemLines(uint32_t portNumber);
