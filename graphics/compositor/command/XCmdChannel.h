#pragma once

#include "graphics/compositor/LayerControl.h"
#include "graphics/compositor/LayerLoadRequest.h"
#include "graphics/compositor/command/XCmdClient.h"
#include "graphics/objects/GRFXEffectList.h"
#include "graphics/objects/GfxRenderItem.h"

#include <span>

class CStorageNode;

// The quadrant code that is sent beside a transition's angle: 1, 2, 3, then 0.
int DirectionFromAngle(float radians);

// Sends render commands through a client, which may be null. Made on the stack around each use. Every operation
// returns the CmdChannelResult of CXCmdClient::Send; CGRFXLayer says what the server then does.
class CXCmdChannel {
public:
    using Keys = std::span<const GfxRenderKey>;

    explicit CXCmdChannel(CXCmdClient* client) : m_client(client) {}

    // 0 when it is, else -1.
    int IsServerAlive();

    int Reset();
    int AddWindow(const QString& layer, float x, float y, float width, float height);
    // Servers refuse it; only the XML form deletes a layer.
    int DeleteWindow(const QString& layer);

    int SetTags(const QString& layer, const TagPairs& tags);
    int SetCmds(const QString& layer, const TagPairs& commands);
    int ClrTags(const QString& layer);
    int ClrCmds(const QString& layer);

    // The server has read a template file when this returns. An inline layout cannot be sent this way.
    int SetupEffect(const QString& layer, const CGRFXEffectList& steps, const LayerLoadRequest& content,
                    Keys keysIn = {}, Keys keysOut = {});
    int SetupOUTEffect(const QString& layer, const CGRFXEffectList& steps);
    int PlayEffect(const QString& layer);
    int PlayEffectAll();

    // The position is -2 for a missing layer, and -1 for a missing object or when no reply came.
    int GetEffectPos(const QString& layer, float& position);
    int ObjGetEffectPos(const QString& layer, uint64_t objectId, float& position);

    int ObjPlayEffect(const QString& layer, uint64_t objectId);
    int ObjPause(const QString& layer, uint64_t objectId);
    int ObjQueue2DEffect(const QString& layer, uint64_t objectId, const LayerLoadRequest& content);
    int ObjTmrCmd(uint64_t objectId, TimerCommandCode command, uint32_t data);

    int SendTree(const CStorageNode& tree, QByteArray* reply = nullptr);

private:
    int QueryPosition(const CStorageNode& tree, float& position);

    CXCmdClient* m_client;
};
