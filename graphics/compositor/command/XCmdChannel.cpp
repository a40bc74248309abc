#include "graphics/compositor/command/XCmdChannel.h"

#include "common/foundation/Bytes.h"
#include "common/foundation/StorageNode.h"

#include <numbers>

namespace {

CStorageNode MakeCommand(const char* verb) {
    CStorageNode command("Cmd");
    command.PutString("Com", verb);
    return command;
}

CStorageNode MakeCommand(const char* verb, const QString& layer) {
    CStorageNode command("Cmd");
    command.PutString("Wnd", layer);
    command.PutString("Com", verb);
    return command;
}

CStorageNode MakeCommand(const char* verb, const QString& layer, uint64_t objectId) {
    CStorageNode command = MakeCommand(verb, layer);
    command.PutInt64("ID", static_cast<int64_t>(objectId));
    return command;
}

CStorageNode MakePairCommand(const char* verb, const QString& layer, const TagPairs& pairs, const char* valueKey) {
    CStorageNode command = MakeCommand(verb, layer);
    for (int index = 0; const auto& [name, value] : pairs) {
        CStorageNode& pair = *command.AddChild(QString::number(index++, 16));
        pair.PutString("TNm", name);
        pair.PutString(valueKey, value);
    }
    return command;
}

// The server reads a missing number as 0.
void PutUnlessZero(CStorageNode& node, const char* name, float value) {
    if (value != 0)
        node.PutFloat(name, value);
}

void PutUnlessZero(CStorageNode& node, const char* name, uint32_t value) {
    if (value != 0)
        node.PutDword(name, value);
}

// The first step is also written into the root, where our servers do not read it.
void WriteSteps(CStorageNode& command, const CGRFXEffectList& steps) {
    const CGRFXEffect first = steps.GetCount() > 0 ? steps[0] : CGRFXEffect{GfxTransitionType::Snap};
    command.PutDword("Type", static_cast<uint32_t>(first.type));
    command.PutDword("Dur", first.duration);
    PutUnlessZero(command, "Ang", first.angle);
    if (steps.GetCount() > 0)
        command.PutDword("Dir", DirectionFromAngle(first.angle));
    for (int index = 0; const CGRFXEffect& step : steps) {
        CStorageNode& node = *command.AddChild(Format("Eff%d", index++));
        node.PutDword("Typ", static_cast<uint32_t>(step.type));
        PutUnlessZero(node, "Dur", step.duration);
        PutUnlessZero(node, "Ang", step.angle);
    }
}

// False for a picture that cannot fit a request.
bool WriteContent(CStorageNode& command, const LayerLoadRequest& content) {
    using Kind = LayerLoadRequest::Kind;
    command.PutDword("TGT", static_cast<uint32_t>(content.kind));
    PutUnlessZero(command, "CLR", content.clearColor);
    if (content.kind == Kind::TemplateFile && !content.path.isNull()) {
        command.PutString("File", content.path);
    } else if (content.kind == Kind::RawPicture) {
        const GfxPixelView& picture = content.picture;
        const int64_t bytes = int64_t{picture.stride} * picture.height;
        if (!picture.pixels || bytes < 0 || bytes > static_cast<int64_t>(CmdMessage::kBlockSize))
            return false;
        command.PutInt("mWidth", picture.width);
        command.PutInt("mHeight", picture.height);
        command.PutInt("mPitch", picture.stride);
        command.PutBlob("mMemBuff", QByteArray(static_cast<const char*>(picture.pixels), bytes));
    } else if (content.kind == Kind::Crop) {
        PutUnlessZero(command, "CrL", content.crop.left);
        PutUnlessZero(command, "CrT", content.crop.top);
        PutUnlessZero(command, "CrR", content.crop.right);
        PutUnlessZero(command, "CrB", content.crop.bottom);
    }
    return true;
}

void WriteMotionKey(CStorageNode& node, const GfxRenderKey& key) {
    constexpr std::pair<const char*, GfxTransformIndex> kValues[] = {
        {"dx", kMoveX},   {"dy", kMoveY},  {"dz", kMoveZ},  {"rx", kRotateX}, {"ry", kRotateY},
        {"rz", kRotateZ}, {"sx", kScaleX}, {"sy", kScaleY}, {"sz", kScaleZ}};
    PutUnlessZero(node, "Tme", key.duration);
    for (const auto& [name, index] : kValues)
        PutUnlessZero(node, name, key.transform[index]);
}

void WriteKeys(CStorageNode& command, const char* name, CXCmdChannel::Keys keys) {
    if (keys.empty())
        return;
    CStorageNode& list = *command.AddChild(name);
    for (int index = 0; const GfxRenderKey& key : keys)
        WriteMotionKey(*list.AddChild(QString::number(index++, 32)), key);
}

} // namespace

int DirectionFromAngle(float radians) {
    for (int quadrant = 1; quadrant <= 3; ++quadrant) {
        if (radians < static_cast<float>(quadrant * std::numbers::pi / 2))
            return quadrant;
    }
    return 0;
}

int CXCmdChannel::SendTree(const CStorageNode& tree, QByteArray* reply) {
    return m_client ? m_client->Send(tree.SaveToMemory(), reply) : kCmdNotSent;
}

int CXCmdChannel::IsServerAlive() {
    return m_client ? m_client->CheckServer() : kCmdNotSent;
}

int CXCmdChannel::Reset() {
    return SendTree(MakeCommand("Reset"));
}

int CXCmdChannel::AddWindow(const QString& layer, float x, float y, float width, float height) {
    CStorageNode command = MakeCommand("AddWindow", layer);
    command.PutFloat("X", x);
    command.PutFloat("Y", y);
    command.PutFloat("W", width);
    command.PutFloat("H", height);
    return SendTree(command);
}

int CXCmdChannel::DeleteWindow(const QString& layer) {
    return SendTree(MakeCommand("DeleteWindow", layer));
}

int CXCmdChannel::SetTags(const QString& layer, const TagPairs& tags) {
    return SendTree(MakePairCommand("SetTags", layer, tags, "TVl"));
}

int CXCmdChannel::SetCmds(const QString& layer, const TagPairs& commands) {
    return SendTree(MakePairCommand("SetCmds", layer, commands, "Cmv"));
}

int CXCmdChannel::ClrTags(const QString& layer) {
    return SendTree(MakeCommand("ClrTags", layer));
}

int CXCmdChannel::ClrCmds(const QString& layer) {
    return SendTree(MakeCommand("ClrCmds", layer));
}

int CXCmdChannel::SetupEffect(const QString& layer, const CGRFXEffectList& steps, const LayerLoadRequest& content,
                              Keys keysIn, Keys keysOut) {
    CStorageNode command = MakeCommand("SetupEffect", layer);
    WriteSteps(command, steps);
    if (!WriteContent(command, content))
        return kCmdNotSent;
    WriteKeys(command, "TmfIN", keysIn);
    WriteKeys(command, "TmfOUT", keysOut);
    return SendTree(command);
}

int CXCmdChannel::SetupOUTEffect(const QString& layer, const CGRFXEffectList& steps) {
    CStorageNode command = MakeCommand("SetupOUTEffect", layer);
    WriteSteps(command, steps);
    return SendTree(command);
}

int CXCmdChannel::PlayEffect(const QString& layer) {
    return SendTree(MakeCommand("PlayEffect", layer));
}

int CXCmdChannel::PlayEffectAll() {
    return SendTree(MakeCommand("PlayEffectAll"));
}

int CXCmdChannel::QueryPosition(const CStorageNode& tree, float& position) {
    QByteArray reply;
    const int result = SendTree(tree, &reply);
    CByteReader reader(reply);
    const float answer = reader.ReadFloat();
    position = reader.IsOk() ? answer : -1;
    return result;
}

int CXCmdChannel::GetEffectPos(const QString& layer, float& position) {
    return QueryPosition(MakeCommand("GetEffectPos", layer), position);
}

int CXCmdChannel::ObjGetEffectPos(const QString& layer, uint64_t objectId, float& position) {
    return QueryPosition(MakeCommand("ObjGetEffectPos", layer, objectId), position);
}

int CXCmdChannel::ObjPlayEffect(const QString& layer, uint64_t objectId) {
    return SendTree(MakeCommand("ObjPlayEffect", layer, objectId));
}

int CXCmdChannel::ObjPause(const QString& layer, uint64_t objectId) {
    return SendTree(MakeCommand("ObjPause", layer, objectId));
}

int CXCmdChannel::ObjQueue2DEffect(const QString& layer, uint64_t objectId, const LayerLoadRequest& content) {
    CStorageNode command("Cmd");
    command.PutString("Wnd", layer);
    command.PutInt64("ID", static_cast<int64_t>(objectId));
    command.PutString("Com", "ObjQueue2DEffect");
    return WriteContent(command, content) ? SendTree(command) : kCmdNotSent;
}

int CXCmdChannel::ObjTmrCmd(uint64_t objectId, TimerCommandCode command, uint32_t data) {
    CStorageNode tree = MakeCommand("ObjTmrCmd");
    tree.PutInt64("ID", static_cast<int64_t>(objectId));
    tree.PutDword("oCmd", static_cast<uint32_t>(command));
    tree.PutDword("oDat", data);
    return SendTree(tree);
}
