#include "common/foundation/SettingsStore.h"
#include "common/foundation/Text.h"
#include "tests/support/TestSupport.h"
#include "tests/support/faults/SaveFaults.h"

#include <sys/wait.h>
#include <unistd.h>

using testing::ElementsAre;

TEST(Settings, EditsKeepEveryOtherLine) {
    const CScratchFolder folder;
    const QString path = folder.Write("a.ini", "; mine\n[Options]\n Default File = caf\xE9 \n;Old=1\nGone=1\n\n"
                                               "[Drop]\nx=1\n[ Net ]\nPort=1");
    CSettingsStore settings(path);
    EXPECT_EQ(settings.GetStringOr("OPTIONS", "default file"), "café");
    EXPECT_THAT(settings.GetSections(), ElementsAre("Options", "Drop", "Net"));
    EXPECT_THAT(settings.GetKeys("options"), ElementsAre("Default File", "Gone"));

    settings.WriteInt("net", "port", 2);
    settings.WriteInt("options", "New", -3);
    settings.WriteInt("Added", "k", 4);
    settings.DeleteKey("Options", "gone");
    settings.DeleteSection("drop");
    EXPECT_EQ(ContentOf(path), "; mine\r\n[Options]\r\n Default File = café \r\n;Old=1\r\nNew=-3\r\n\r\n"
                               "[ Net ]\r\nPort=2\r\n[Added]\r\nk=4\r\n");

    folder.Write("a.ini", "\xFF\xFE" + ToUtf16Le("[Net]\r\nPort=9\r\n"));
    EXPECT_EQ(settings.GetInt("Net", "Port", 0), 9);
    settings.WriteInt("Net", "Port", 8);
    EXPECT_EQ(ContentOf(path), "\xFF\xFE" + ToUtf16Le("[Net]\r\nPort=8\r\n"));
}

// A power cut can leave a block of NULs in the file; a settings file is rewritten at every start.
TEST(Settings, ABlockOfNulsEndsNothingAndStaysWhereItWas) {
    const CScratchFolder folder;
    const QByteArray block(4096, '\0');
    struct Case {
        QByteArray mark;
        std::function<QByteArray(const QString&)> encode;
    };
    const Case cases[] = {
        {"", [](const QString& text) { return text.toUtf8(); }},
        {"\xEF\xBB\xBF", [](const QString& text) { return text.toUtf8(); }},
        {"\xFF\xFE", ToUtf16Le},
    };
    for (const auto& [mark, encode] : cases) {
        SCOPED_TRACE(mark.toHex().toStdString());
        const QByteArray before = encode("[Options]\r\nA=1\r\n");
        const QByteArray damaged = encode("Bro") + block + encode("ken=2\r\n") + block;
        const QByteArray after = encode("B=3\r\n[Net]\r\nPort=4\r\n");
        const QString path = folder.Write("a.ini", mark + before + damaged + after);
        CSettingsStore settings(path);
        EXPECT_EQ(settings.GetInt("Options", "B", 0), 3);
        EXPECT_EQ(settings.GetInt("Net", "Port", 0), 4);
        EXPECT_FALSE(settings.HasKey("Options", "Broken"));

        ASSERT_TRUE(settings.WriteInt("Options", "A", 5));
        EXPECT_EQ(ContentOf(path), mark + encode("[Options]\r\nA=5\r\n") + damaged + after);
        ASSERT_TRUE(settings.WriteInt("Net", "Port", 6));
        EXPECT_EQ(settings.GetInt("Options", "B", 0), 3);
    }

    // Text that does not decode is kept as it stands.
    const QByteArray invalid = "\xEF\xBB\xBF[S]\r\nName=caf\xE9\r\nk=1\r\n";
    const QString path = folder.Write("b.ini", invalid);
    ASSERT_TRUE(CSettingsStore(path).WriteInt("S", "k", 2));
    EXPECT_EQ(ContentOf(path), "\xEF\xBB\xBF[S]\r\nName=caf\xE9\r\nk=2\r\n");
}

TEST(Settings, AChangeThatCannotBeWrittenLeavesTheFileAndSaysSo) {
    const CScratchFolder folder;
    const QString path = folder.Write("a.ini", "[S]\r\nk=1\r\n");
    CSettingsStore settings(path);
    int value = 2;
    const std::vector<SaveFault> faults = ListSaveFaults(path, [&] { ASSERT_TRUE(settings.WriteInt("S", "k", value++)); });
    ASSERT_EQ(faults.size(), 8u);
    for (const SaveFault& fault : faults) {
        SCOPED_TRACE(fault.Name());
        const QByteArray before = ContentOf(path);
        {
            const CSaveFaultScope scope(path, fault);
            EXPECT_FALSE(settings.WriteInt("S", "k", value));
        }
        EXPECT_TRUE(settings.IsFailing());
        EXPECT_EQ(ContentOf(path), before);
        EXPECT_TRUE(settings.WriteInt("S", "k", value));
        EXPECT_FALSE(settings.IsFailing());
        EXPECT_EQ(settings.GetInt("S", "k", 0), value++);
    }
    EXPECT_FALSE(settings.WriteString("S", "a=b", "refused, which is no failure of the disk"));
    EXPECT_FALSE(settings.IsFailing());
}

TEST(Settings, TextsComeBackAndCannotAddEntries) {
    const CScratchFolder folder;
    CSettingsStore settings(folder.Path("a.ini"));
    for (const char* text : {" padded ", "\"quoted\"", "a=b;c", "", "Ж"}) {
        ASSERT_TRUE(settings.WriteString("S", "k", text));
        EXPECT_EQ(settings.GetStringOr("S", "k", "fallback"), text);
    }
    settings.WriteString("S", "k", "a\r\n[Security]\r\nPassword=");
    for (const char* key : {"", "a=b", ";a", "[a]", "a\nb"})
        EXPECT_FALSE(settings.WriteString("S", key, "1")) << key;
    EXPECT_FALSE(settings.WriteString("S]\n[T", "k", "1"));
    EXPECT_THAT(settings.GetSections(), ElementsAre("S"));
    EXPECT_THAT(settings.GetKeys("S"), ElementsAre("k"));
    EXPECT_FALSE(CSettingsStore(folder.Path("missing/a.ini")).WriteInt("S", "k", 1));
}

TEST(Settings, BinaryValuesNeedTheirSizeAndSum) {
    const CScratchFolder folder;
    CSettingsStore settings(folder.Path("a.ini"));
    settings.WriteBinary("S", "k", "\xF0\x21");
    EXPECT_EQ(settings.GetStringOr("S", "k"), "F02111");
    EXPECT_EQ(settings.GetBinary("S", "k", 2), "\xF0\x21");
    EXPECT_FALSE(settings.GetBinary("S", "k", 3));
    settings.WriteString("S", "k", "F02112");
    EXPECT_FALSE(settings.GetBinary("S", "k", 2));
}

TEST(Settings, ListsFillOnlyWhatTheyHold) {
    const CScratchFolder folder;
    const QString file = folder.Write("a.ini", "[S]\nShort=1, 2\nFloats=0.5  2\n");
    CRect rect{1, 1, 1, 1};
    EXPECT_FALSE(ReadIniRect("S", "Short", rect, file));
    EXPECT_EQ(rect, (CRect{1, 1, 1, 1}));
    WriteIniRect("S", "Rect", {-1, 2, 3, 4}, file);
    EXPECT_TRUE(ReadIniRect("S", "Rect", rect, file));
    EXPECT_EQ(rect, (CRect{-1, 2, 3, 4}));

    int integers[3];
    EXPECT_EQ(ReadIniIntList("S", "Rect", integers, file), 3);
    float reals[3];
    ReadIniFloatList("S", "Floats", reals, 7, file);
    EXPECT_THAT(reals, ElementsAre(0.5f, 2, 7));
}

TEST(Settings, TwoProcessesLoseNoneOfEachOthersKeys) {
    constexpr int kKeys = 20;
    const CScratchFolder folder;
    CSettingsStore settings(folder.Path("a.ini"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    for (int i = 0; i < kKeys; ++i)
        settings.WriteInt("S", (child ? "parent" : "child") + QString::number(i), i);
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(settings.GetKeys("S").size(), 2 * kKeys);
}
