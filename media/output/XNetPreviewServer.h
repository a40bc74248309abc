#pragma once

#include "common/net/NetServer.h"

// The "Preview" server: sends every peer JPEG thumbnails of the program, back to back.
class CXNetPreviewServer : public CNetServer {
public:
    // A peer that has not taken the previous picture yet misses this one. Any thread.
    void SendPicture(QByteArrayView jpeg) const;

private:
    std::unique_ptr<CNetConnection> CreateConnection() override;
};
