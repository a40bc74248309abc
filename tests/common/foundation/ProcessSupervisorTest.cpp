#include "common/foundation/ProcessSupervisor.h"
#include "tests/support/TestSupport.h"

#include <csignal>

TEST(ProcessSupervisor, FreesMappingsWithTheirEntriesAndLetsARemovedChildFinish) {
    CProcessSupervisor supervisor;
    const auto start = [&](const QString& program, const QString& mappingName) {
        auto process = std::make_unique<CChildProcess>();
        auto mapping = std::make_unique<CSharedMemory>();
        EXPECT_TRUE(process->Start(program, {"600"}) && mapping->Create(mappingName, 16));
        const uint32_t id = process->GetId();
        supervisor.Add(std::move(process), std::move(mapping));
        return id;
    };
    start("true", "short");
    const uint32_t sleeper = start("sleep", "long");
    ASSERT_TRUE(WaitUntil([&] {
        supervisor.RemoveExited();
        return supervisor.GetCount() == 1;
    }));
    EXPECT_EQ(CSharedMemory::List(), QStringList{"long"});

    supervisor.Remove(sleeper);
    supervisor.RemoveExited();
    EXPECT_EQ(supervisor.FindByThreadId(sleeper), nullptr);
    EXPECT_TRUE(CSharedMemory::List().isEmpty());
    EXPECT_EQ(kill(static_cast<pid_t>(sleeper), 0), 0);
}
