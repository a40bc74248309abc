#pragma once

#include "common/foundation/Format.h"

// What the two ends of the render command channel agree on; docs/render-commands.md has the whole protocol.

// The results of a request. All but the first are the server's.
enum CmdChannelResult {
    kCmdNotSent = -1, // not connected, the server has gone, or the request or its reply does not fit the block
    kCmdDone = 0,
    kCmdReply = 8,
    kCmdRefused = 10,
    kCmdNoLayerForTags = 12,
    kCmdLayerExists = 13,
};

// A client's block of shared memory, which carries one request and then its reply.
struct CmdMessage {
    static constexpr char kWindowMessage[] = "E80F0383-194F-45da-9ECD-DC466BF3FE5B";
    static constexpr int kServerInstances = 100;
    static constexpr size_t kBlockSize = 102400;
    static constexpr size_t kPayloadOffset = 4;

    // The block whose first four bytes name the server's window.
    static QString GetServerMarkName(int instance) {
        const QString base = "CorvexServerHMark2003";
        return instance == 0 ? base : Format("%s-%03d", base, instance);
    }

    static QString GetClientBlockName(uint32_t clientId, int instance) {
        return instance == 0 ? Format("Corvex%08X", clientId) : Format("Corvex%08X-%d", clientId, instance);
    }
};
