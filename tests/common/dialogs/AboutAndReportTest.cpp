#include "common/dialogs/AboutDlg.h"
#include "common/dialogs/SystemInfoDlg.h"
#include "common/dialogs/SystemReport.h"
#include "tests/support/window/WindowTest.h"

TEST(AboutTest, TheVersionLineLeavesOutTrailingZeros) {
    EXPECT_EQ(FormatVersionLine("Castora", {2, 5, 0, 0}), "Castora v2.5");
    EXPECT_EQ(FormatVersionLine("Castora", {2, 5, 3, 0}), "Castora v2.5.003");
    EXPECT_EQ(FormatVersionLine("Castora", {2, 5, 0, 1}), "Castora v2.5.000.001");
}

using SystemReportTest = WindowTest;

TEST_F(SystemReportTest, TheCopiedReportHoldsTheTextsExactly) {
    CSystemInfoDlg dialog({.os = {{"Debian", "SP1", 6, 1, 45, 64}},
                           .processor = "A\\b {x} \\par \u017E\uFF21\U0001F3AC",
                           .memorySlotsMb = {4096, 0, 4096},
                           .adapters = {{"Card", 512.5}},
                           .disks = {{"One", 931.5}, {"Two", 2000}},
                           .software = {{"Old", 2, 5, 3, 0}, {"New", 2, 5, 3, 7}}});
    dialog.Create(nullptr);
    Click(*dialog.GetDlgItem(CSystemInfoDlg::kCopyReport));
    EXPECT_EQ(GetClipboardText().section("Memory free ", 0, 0), "OS\tDebian 64-bit (v6.1 Build 45) SP1\n"
                                                                "CPU\tA\\b {x} \\par \u017E\uFF21\U0001F3AC\n"
                                                                "RAM\t8,192 MB  (4,096+4,096 MB)\n"
                                                                "VGA\tCard (512.5 Mb)\n"
                                                                "DVI\tN/A\n"
                                                                "HDD\tOne (931 Gb)\nTwo (2,000 Gb)\n"
                                                                "SFT\tOld v2.5.3\nNew v2.5.3 build 007\n");
}

TEST_F(SystemReportTest, ThisMachineTellsItsSystemAndMemory) {
    const SystemInventory inventory = GatherSystemInventory();
    EXPECT_GT(inventory.os->major, 0);
    EXPECT_GT(SumRamSlots(inventory), 0);
}
