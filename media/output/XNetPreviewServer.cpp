#include "media/output/XNetPreviewServer.h"

void CXNetPreviewServer::SendPicture(QByteArrayView jpeg) const {
    ForEachConnection([jpeg](CNetConnection& connection) {
        if (connection.GetBacklog() == 0)
            connection.Send(jpeg);
    });
}

std::unique_ptr<CNetConnection> CXNetPreviewServer::CreateConnection() {
    return std::make_unique<CSendOnlyConnection>(*this);
}
