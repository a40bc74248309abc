#pragma once

#include "common/kit/ProgramSetup.h"
#include "common/kit/TrimHandOff.h"

// Snipora from start to end: one request, one window, one reply.
class CTrimmerApp {
public:
    CTrimmerApp(int& argc, char** argv);

    // Gives the exit status, which is 0 for a cancelled trim too.
    int Run();

private:
    // Nothing when the named block is not there.
    std::optional<TrimHandOff> ReadRequest();
    // These give the reason of a failure, and an empty text on success.
    QString ReplyThroughBlock(const TrimHandOff& reply, uint32_t caller) const;
    static QString ReplyThroughClipboard(const TrimHandOff& reply);

    CProgramSetup m_setup;
    QString m_blockName; // empty unless the request came in a shared block
};
