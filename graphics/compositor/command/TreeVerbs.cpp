#include "common/foundation/StorageNode.h"
#include "graphics/compositor/GRFXLayerList.h"
#include "graphics/compositor/command/CmdVerbs.h"

namespace {

CGRFXEffectList ReadSteps(const CStorageNode& command) {
    CGRFXEffectList steps;
    for (int index = 0; index < CGRFXEffectList::kCapacity; ++index) {
        const CStorageNode* step = command.FindChild(Format("Eff%d", index));
        if (!step)
            break;
        const uint32_t type = step->GetDword("Typ", static_cast<uint32_t>(GfxTransitionType::Snap));
        steps.Add(static_cast<GfxTransitionType>(type), step->GetDword("Dur"), step->GetFloat("Ang"));
    }
    return steps;
}

// A layer shows neither raw pictures nor crops and takes its keys from the page, so those are not read.
LayerLoadRequest ReadContent(const CStorageNode& command) {
    return {.kind = static_cast<LayerLoadRequest::Kind>(command.GetDword("TGT")),
            .path = command.GetString("File"),
            .clearColor = command.GetDword("CLR")};
}

std::vector<const CStorageNode*> ReadNamedPairs(const CStorageNode& command) {
    std::vector<const CStorageNode*> pairs;
    for (int index = 0; const CStorageNode* pair = command.FindChild(QString::number(index, 16)); ++index) {
        if (pair->FindChild("TNm"))
            pairs.push_back(pair);
    }
    return pairs;
}

uint64_t ReadId(const CStorageNode& command) {
    return static_cast<uint64_t>(command.GetInt64("ID"));
}

void SetTags(CGRFXLayer& layer, const CStorageNode& command) {
    for (const CStorageNode* pair : ReadNamedPairs(command))
        layer.SetTag(pair->GetString("TNm"), pair->GetString("TVl"));
}

void SetCmds(CGRFXLayer& layer, const CStorageNode& command) {
    for (const CStorageNode* pair : ReadNamedPairs(command)) {
        if (pair->FindChild("Cmv"))
            layer.SetCmd(pair->GetString("TNm"), pair->GetString("Cmv"));
    }
}

// The verbs that act on the layer that "Wnd" names.
struct LayerVerb {
    enum Subject { kPage, kTags, kObject };

    const char* name;
    Subject subject;
    void (*run)(CGRFXLayer& layer, const CStorageNode& command);
};

constexpr LayerVerb kLayerVerbs[] = {
    {"SetupOUTEffect", LayerVerb::kPage, [](auto& layer, auto& in) { layer.SetEffects(ReadSteps(in)); }},
    {"PlayEffect", LayerVerb::kPage, [](auto& layer, auto&) { layer.Play(); }},
    {"SetTags", LayerVerb::kTags, SetTags},
    {"SetCmds", LayerVerb::kTags, SetCmds},
    {"ClrTags", LayerVerb::kTags, [](auto& layer, auto&) { layer.ClearTags(); }},
    {"ClrCmds", LayerVerb::kTags, [](auto& layer, auto&) { layer.ClearCmds(); }},
    {"ObjPlayEffect", LayerVerb::kObject, [](auto& layer, auto& in) { layer.ObjPlayEffect(ReadId(in)); }},
    {"ObjPause", LayerVerb::kObject, [](auto& layer, auto& in) { layer.ObjPause(ReadId(in)); }},
    {"ObjQueue2DEffect", LayerVerb::kObject,
     [](auto& layer, auto& in) { layer.ObjQueueContent(ReadId(in), ReadContent(in)); }},
};

CmdChannelResult ExecuteLayerVerb(const QString& name, const LayerPtr& layer, const CStorageNode& command) {
    // A load that Clear CG abandoned is refused, as a request that the server drops is.
    if (name == "SetupEffect" && layer)
        return layer->Load(ReadSteps(command), ReadContent(command)) == LayerLoadResult::Abandoned ? kCmdRefused
                                                                                                    : kCmdDone;
    const auto* verb = std::ranges::find_if(kLayerVerbs, [&](const LayerVerb& known) { return name == known.name; });
    if (verb == std::end(kLayerVerbs) || (verb->subject == LayerVerb::kObject && ReadId(command) == 0))
        return kCmdRefused;
    if (!layer)
        return verb->subject == LayerVerb::kTags ? kCmdNoLayerForTags : kCmdRefused;
    verb->run(*layer, command);
    return kCmdDone;
}

} // namespace

CRect MakeWindowRect(double x, double y, double width, double height) {
    return {TruncToInt(x), TruncToInt(y), TruncToInt(x + width), TruncToInt(y + height)};
}

double QueryObjectPosition(const CGRFXLayerList& layers, const QString& layer, uint64_t objectId) {
    const LayerPtr found = layers.FindLayer(layer);
    return found && objectId != 0 ? found->ObjGetEffectPos(objectId) : kNoSuchLayerPosition;
}

CmdChannelResult ExecuteTree(CGRFXLayerList& layers, QByteArrayView request, float& reply) {
    CStorageNode command("Cmd");
    if (!command.LoadFromMemory(request))
        return kCmdRefused;
    const QString verb = command.GetString("Com");
    const QString name = command.GetString("Wnd");
    const LayerPtr layer = layers.FindLayer(name);

    if (verb == "GetEffectPos") {
        reply = static_cast<float>(layer ? layer->GetEffectPos() : kNoSuchLayerPosition);
        return kCmdReply;
    }
    if (verb == "ObjGetEffectPos") {
        reply = static_cast<float>(QueryObjectPosition(layers, name, ReadId(command)));
        return kCmdReply;
    }
    if (verb == "AddWindow") {
        const CRect rect =
            MakeWindowRect(command.GetFloat("X"), command.GetFloat("Y"), command.GetFloat("W"), command.GetFloat("H"));
        return layers.AddLayer(name, rect) ? kCmdDone : kCmdLayerExists;
    }
    if (verb == "Reset") {
        layers.RemoveAll();
    } else if (verb == "PlayEffectAll") {
        layers.PlayAll();
    } else if (verb == "ObjTmrCmd") {
        if (const uint64_t id = ReadId(command))
            layers.TimerCommandAll(id, static_cast<TimerCommandCode>(command.GetDword("oCmd")),
                                   command.GetDword("oDat"));
    } else {
        return ExecuteLayerVerb(verb, layer, command);
    }
    return kCmdDone;
}
