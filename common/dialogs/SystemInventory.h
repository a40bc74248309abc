#pragma once

#include <QStringList>
#include <optional>
#include <vector>

// The facts about the machine that the system report shows. A part that is empty could not be found out.
struct SystemInventory {
    struct OperatingSystem {
        QString name;
        QString servicePack;
        int major = 0; // of the kernel
        int minor = 0;
        int build = 0;
        int bits = 0;
    };
    struct Adapter {
        QString name;
        double memoryMb = 0; // 0 when the driver does not tell
    };
    struct Disk {
        QString name;
        double sizeGb = 0;
    };
    struct Software {
        QString name;
        int major = 0;
        int minor = 0;
        int release = 0;
        int build = 0;
    };

    std::optional<OperatingSystem> os;
    QString processor;
    std::vector<uint32_t> memorySlotsMb; // 0 is an empty slot
    std::vector<Adapter> adapters;
    QStringList devices;
    std::vector<Disk> disks;
    std::vector<Software> software;
};

// Reads what the kernel tells any user. The memory comes as one slot, since only root may ask for its modules.
SystemInventory GatherSystemInventory();
