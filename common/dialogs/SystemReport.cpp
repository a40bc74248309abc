#include "common/dialogs/SystemReport.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"

#include <numeric>

namespace {

constexpr char kMissing[] = "N/A";
constexpr char kHeader[] = R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fnil\fcharset0 Tahoma;}})"
                           R"(\viewkind4\uc1\pard\nowidctlpar\fi-576\li576\sa200\sl240\slmult1\tx568\tx1890\f0\fs16)";

QString RtfEscape(const QString& text) {
    QString escaped;
    for (const QChar character : text) {
        if (character == '\\' || character == '{' || character == '}')
            escaped += QString('\\') + character;
        else if (character < ' ' || character > '~')
            escaped += Format("\\u%d?", int16_t(character.unicode()));
        else
            escaped += character;
    }
    return escaped;
}

void RtfBeginSection(QString& rtf, const QString& label) {
    rtf += "\\ul\\b " + label + "\\ulnone\\b0\\tab ";
}

void RtfAppendLine(QString& rtf) {
    rtf += "\\line ";
}

void RtfAppendPar(QString& rtf) {
    rtf += "\\par";
}

void RtfAppendItems(QString& rtf, const QStringList& items) {
    rtf += RtfEscape(items.value(0, kMissing));
    for (const QString& item : items.mid(1)) {
        RtfAppendLine(rtf);
        rtf += RtfEscape(item);
    }
}

QString Describe(const SystemInventory::Adapter& adapter) {
    return adapter.memoryMb > 0 ? Format("%s (%s Mb)", adapter.name, FormatDoubleMax2(adapter.memoryMb)) : adapter.name;
}

QString Describe(const SystemInventory::Disk& disk) {
    return Format("%s (%s Gb)", disk.name, FormatIntGrouped(int64_t(disk.sizeGb)));
}

QString Describe(const SystemInventory::Software& software) {
    const QString text = Format("%s v%d.%d.%d", software.name, software.major, software.minor, software.release);
    return software.build != 0 ? text + Format(" build %03d", software.build) : text;
}

template <class Entry>
QStringList DescribeAll(const std::vector<Entry>& entries) {
    QStringList items;
    for (const Entry& entry : entries)
        items.append(Describe(entry));
    return items;
}

} // namespace

QString FormatOsText(const SystemInventory& inventory) {
    if (!inventory.os)
        return kMissing;
    const SystemInventory::OperatingSystem& os = *inventory.os;
    const QString text = Format("%s %d-bit (v%d.%d Build %d)", os.name, os.bits, os.major, os.minor, os.build);
    return os.servicePack.isEmpty() ? text : text + ' ' + os.servicePack;
}

QString FormatCpuText(const SystemInventory& inventory) {
    return inventory.processor.isEmpty() ? kMissing : inventory.processor;
}

uint64_t SumRamSlots(const SystemInventory& inventory) {
    return std::accumulate(inventory.memorySlotsMb.begin(), inventory.memorySlotsMb.end(), uint64_t(0));
}

QString FormatRamText(const SystemInventory& inventory) {
    if (inventory.memorySlotsMb.empty())
        return kMissing;
    QStringList modules;
    for (const uint32_t size : inventory.memorySlotsMb) {
        if (size != 0)
            modules.append(FormatIntGrouped(size));
    }
    const QString total = Format("%s MB", FormatIntGrouped(int64_t(SumRamSlots(inventory))));
    return modules.size() < 2 ? total : total + "  (" + modules.join('+') + " MB)";
}

QString FormatSystemInfoRtf(const SystemInventory& inventory) {
    const std::pair<const char*, QStringList> sections[] = {
        {"OS", {FormatOsText(inventory)}},
        {"CPU", {FormatCpuText(inventory)}},
        {"RAM", {FormatRamText(inventory)}},
        {"VGA", DescribeAll(inventory.adapters)},
        {"DVI", inventory.devices},
        {"HDD", DescribeAll(inventory.disks)},
        {"SFT", DescribeAll(inventory.software)},
    };
    QString rtf = kHeader;
    for (const auto& section : sections) {
        if (&section != sections)
            RtfAppendPar(rtf);
        RtfBeginSection(rtf, section.first);
        RtfAppendItems(rtf, section.second);
    }
    return rtf;
}
