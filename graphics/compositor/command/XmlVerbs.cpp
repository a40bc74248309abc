#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "graphics/compositor/GRFXLayerList.h"
#include "graphics/compositor/command/CmdVerbs.h"

namespace {

struct XmlCall {
    CGRFXLayerList& layers;
    const CXmlNode& command;
    CXmlNode& reply;
    const std::function<void()>& requestClose;
    // Set by a page load that Clear CG abandoned, which ends the request: what follows was meant for that page.
    bool& abandoned;

    QString GetLayerName() const { return command.GetAttribute("Wnd"); }

    CRect GetRect() const {
        return MakeWindowRect(command.GetAttributeDouble("X"), command.GetAttributeDouble("Y"),
                              command.GetAttributeDouble("W"), command.GetAttributeDouble("H"));
    }

    CGRFXEffectList GetSteps() const {
        CGRFXEffectList steps;
        steps.LoadXml(command.FindChild("Eff"));
        return steps;
    }

    CmdChannelResult WithLayer(const std::function<void(CGRFXLayer&)>& action) const {
        const LayerPtr layer = layers.FindLayer(GetLayerName());
        if (layer)
            action(*layer);
        return layer ? kCmdDone : kCmdRefused;
    }
};

CmdChannelResult Reset(const XmlCall& call) {
    call.layers.RemoveAll();
    return kCmdDone;
}

CmdChannelResult AddWindow(const XmlCall& call) {
    return call.layers.AddLayer(call.GetLayerName(), call.GetRect()) ? kCmdDone : kCmdLayerExists;
}

CmdChannelResult InsertWindow(const XmlCall& call) {
    if (call.layers.InsertLayer(call.GetLayerName(), call.GetRect(), call.command.GetAttribute("After")))
        return kCmdDone;
    return call.layers.FindLayer(call.GetLayerName()) ? kCmdLayerExists : kCmdRefused;
}

CmdChannelResult DeleteWindow(const XmlCall& call) {
    call.layers.RemoveLayer(call.GetLayerName());
    return kCmdDone;
}

CmdChannelResult SetupEffect(const XmlCall& call) {
    const CXmlNode* layout = call.command.FindAttribute("File") ? nullptr : call.command.FindChild("Layout");
    const auto content =
        layout ? LayerLoadRequest::Inline(*layout) : LayerLoadRequest::File(call.command.GetAttribute("File"));
    return call.WithLayer([&](CGRFXLayer& layer) {
        call.abandoned = layer.Load(call.GetSteps(), content) == LayerLoadResult::Abandoned;
    });
}

CmdChannelResult SetupOutEffect(const XmlCall& call) {
    return call.WithLayer([&](CGRFXLayer& layer) { layer.SetEffects(call.GetSteps()); });
}

CmdChannelResult PlayEffect(const XmlCall& call) {
    return call.WithLayer(&CGRFXLayer::Play);
}

CmdChannelResult PlayEffectAll(const XmlCall& call) {
    call.layers.PlayAll();
    return kCmdDone;
}

CmdChannelResult ObjGetEffectPos(const XmlCall& call) {
    const uint64_t id = call.command.GetAttributeHex64("ID");
    call.reply.SetName("Obj");
    call.reply.SetAttributeHex64("ID", id, true);
    call.reply.SetAttributeDouble("Pos", QueryObjectPosition(call.layers, call.GetLayerName(), id));
    return kCmdReply;
}

CmdChannelResult GetScene(const XmlCall& call) {
    call.reply.SetName("Scene");
    call.layers.WriteSceneXml(call.reply);
    return kCmdReply;
}

CmdChannelResult SrvKill(const XmlCall& call) {
    if (call.requestClose)
        call.requestClose();
    return kCmdDone;
}

CmdChannelResult ObjTmrCmd(const XmlCall& call) {
    struct Word {
        const char* attribute;
        const char* text;
        TimerCommandCode command;
        uint32_t data;
    };
    constexpr Word kWords[] = {{"Dir", "inc", TimerCommandCode::SetDirection, 0},
                               {"Dir", "dec", TimerCommandCode::SetDirection, 1},
                               {"Action", "start", TimerCommandCode::Start, 0},
                               {"Action", "stop", TimerCommandCode::Stop, 0}};
    const uint64_t id = call.command.GetAttributeHex64("ID");
    if (id == 0)
        return kCmdDone;
    if (!call.command.GetAttribute("SetTime").isEmpty())
        call.layers.TimerCommandAll(id, TimerCommandCode::SetTime, call.command.GetAttributeInt("SetTime"));
    for (const Word& word : kWords) {
        if (EqualsNoCase(call.command.GetAttribute(word.attribute), word.text))
            call.layers.TimerCommandAll(id, word.command, word.data);
    }
    return kCmdDone;
}

constexpr std::pair<const char*, CmdChannelResult (*)(const XmlCall&)> kVerbs[] = {
    {"Reset", Reset},
    {"AddWindow", AddWindow},
    {"InsertWindow", InsertWindow},
    {"DeleteWindow", DeleteWindow},
    {"SetupEffect", SetupEffect},
    {"SetupOUTEffect", SetupOutEffect},
    {"PlayEffect", PlayEffect},
    {"PlayEffectAll", PlayEffectAll},
    {"ObjGetEffectPos", ObjGetEffectPos},
    {"GetScene", GetScene},
    {"SrvKill", SrvKill},
    {"ObjTmrCmd", ObjTmrCmd},
};

} // namespace

CmdChannelResult ExecuteXml(CGRFXLayerList& layers, const QString& request, CXmlNode& reply,
                            const std::function<void()>& requestClose) {
    CXmlNode document;
    const CXmlNode* root = document.Parse(request) ? document.FindChild("Cmd") : nullptr;
    CmdChannelResult result = kCmdRefused;
    if (!root)
        return result;
    bool abandoned = false;
    for (const auto& command : root->GetChildren()) {
        for (const auto& [name, run] : kVerbs) {
            if (command->HasName(name))
                result = run({layers, *command, reply, requestClose, abandoned});
        }
        if (abandoned)
            return kCmdRefused;
    }
    return result;
}
