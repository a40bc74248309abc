#include "common/dialogs/SystemInventory.h"

#include "common/foundation/FileVersionInfo.h"
#include "common/foundation/NumberText.h"
#include "platform/system/SystemLoad.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kSectorBytes = 512;

// The kernel's files report a size that says nothing about their content, so they are read to the end.
QString ReadKernelFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// The value of the first line that starts with the key.
QString FindField(const QString& text, const QString& key, QChar separator) {
    for (const QString& line : text.split('\n')) {
        if (line.section(separator, 0, 0).trimmed() == key)
            return line.section(separator, 1).trimmed();
    }
    return {};
}

QFileInfoList ListEntries(const QString& folder, const QString& pattern) {
    return QDir(folder).entryInfoList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

SystemInventory::OperatingSystem GetOperatingSystem() {
    const QStringList kernel = QSysInfo::kernelVersion().split('.');
    return {QSysInfo::prettyProductName(), {},
            ParseInt(kernel.value(0)),     ParseInt(kernel.value(1)),
            ParseInt(kernel.value(2)),     QSysInfo::WordSize};
}

std::vector<SystemInventory::Adapter> GetAdapters() {
    std::vector<SystemInventory::Adapter> adapters;
    for (const QFileInfo& card : ListEntries("/sys/class/drm", "card?")) {
        const QString device = card.filePath() + "/device/";
        const QString facts = ReadKernelFile(device + "uevent");
        const QString name = (FindField(facts, "DRIVER", '=') + ' ' + FindField(facts, "PCI_ID", '=')).trimmed();
        if (!name.isEmpty())
            adapters.push_back({name, double(ParseInt64(ReadKernelFile(device + "mem_info_vram_total"))) / kMegabyte});
    }
    return adapters;
}

QStringList GetVideoAndSoundDevices() {
    QStringList names;
    for (const QFileInfo& device : ListEntries("/sys/class/video4linux", "video*"))
        names.append(ReadKernelFile(device.filePath() + "/name"));
    for (const QFileInfo& card : ListEntries("/sys/class/sound", "card*"))
        names.append(ReadKernelFile(card.filePath() + "/id"));
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

std::vector<SystemInventory::Disk> GetDisks() {
    std::vector<SystemInventory::Disk> disks;
    for (const QFileInfo& disk : ListEntries("/sys/block", "*")) {
        const double bytes = double(ParseInt64(ReadKernelFile(disk.filePath() + "/size"))) * kSectorBytes;
        // Loop and memory disks have no device behind them.
        if (bytes <= 0 || !QFileInfo::exists(disk.filePath() + "/device"))
            continue;
        const QString model = ReadKernelFile(disk.filePath() + "/device/model");
        disks.push_back({model.isEmpty() ? disk.fileName() : model, bytes / kMegabyte / 1024});
    }
    return disks;
}

SystemInventory::Software DescribeLibrary(const QString& name, unsigned version) {
    return {name, int(AV_VERSION_MAJOR(version)), int(AV_VERSION_MINOR(version)), int(AV_VERSION_MICRO(version))};
}

std::vector<SystemInventory::Software> GetSoftware() {
    const CFileVersionInfo program = CFileVersionInfo::Load();
    const QStringList toolkit = QString(qVersion()).split('.');
    return {{program.GetString("ProductName"), program.major, program.minor, program.release, program.build},
            DescribeLibrary("libavformat", avformat_version()),
            DescribeLibrary("libavcodec", avcodec_version()),
            DescribeLibrary("libavutil", avutil_version()),
            DescribeLibrary("libswscale", swscale_version()),
            DescribeLibrary("libswresample", swresample_version()),
            {"Qt", ParseInt(toolkit.value(0)), ParseInt(toolkit.value(1)), ParseInt(toolkit.value(2))}};
}

} // namespace

SystemInventory GatherSystemInventory() {
    return {.os = GetOperatingSystem(),
            .processor = FindField(ReadKernelFile("/proc/cpuinfo"), "model name", ':'),
            .memorySlotsMb = {uint32_t(double(GetMemoryStatus().total) / kMegabyte)},
            .adapters = GetAdapters(),
            .devices = GetVideoAndSoundDevices(),
            .disks = GetDisks(),
            .software = GetSoftware()};
}
