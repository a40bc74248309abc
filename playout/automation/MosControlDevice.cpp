#include "playout/automation/MosControlDevice.h"

#include "common/foundation/Format.h"
#include "common/foundation/Text.h"
#include "playout/model/OptionalAttributes.h"
#include "playout/model/Programs.h"

namespace {

constexpr int kSchedulerList = 1;
constexpr int kPackedProtocol = 1;

CXmlNode MakeAnswer(const QString& name, const CPlayItem& item) {
    CXmlNode answer(name);
    const CItemLock lock(item);
    item.WriteXml(*answer.AddChild("Obj"), ItemXml::WithIds);
    return answer;
}

} // namespace

void CMosControlDevice::OnMessage(const CXmlNode& message) {
    if (m_holding)
        m_held.push_back(message);
    else
        Dispatch(message);
}

CMosControlDevice::Resume CMosControlDevice::HoldMessages() {
    m_holding = true;
    return [this, alive = std::weak_ptr(m_alive)](const QString& status) {
        if (!alive.lock())
            return;
        if (!status.isEmpty())
            SendRoAck(status);
        ResumeMessages();
    };
}

// A held message may hold the rest again.
void CMosControlDevice::ResumeMessages() {
    m_holding = false;
    if (m_resuming)
        return;
    m_resuming = true;
    while (!m_holding && !m_held.empty()) {
        const CXmlNode message = std::move(m_held.front());
        m_held.pop_front();
        Dispatch(message);
    }
    m_resuming = false;
}

void CMosControlDevice::Dispatch(const CXmlNode& message) {
    if (message.HasName("heartbeat"))
        OnHeartbeat();
    else if (message.HasName("reqMachInfo"))
        SendMachInfo();
    else if (message.HasName("roCtrl"))
        OnRoCtrl(message);
    else if (message.HasName("ElementAction"))
        OnElementAction(message);
    else if (message.HasName("getlist"))
        OnGetList(message);
    else if (message.HasName("getitem"))
        OnGetItem(message);
}

void CMosControlDevice::OnRoCtrl(const CXmlNode& message) {
    const CXmlNode* command = message.FindChild("command");
    if (!command)
        return;
    const CXmlNode* extension = message.FindChild("qzp");
    const ItemId id = extension ? extension->GetAttributeHex("itemID") : 0;
    const auto is = [&](const char* name) { return EqualsNoCase(command->GetText(), name); };

    if (is("EXECUTE") || is("PLAY"))
        return OnPlay(extension, command->GetText());
    if (is("NEXT"))
        return Next(AnswerFor(command->GetText()));
    if (is("JUMP"))
        return OnJump(*command);
    if (is("PAUSE"))
        Pause();
    else if (is("CUE") && id != 0)
        return CueItem(id, extension->GetAttributeInt("Pos"), AnswerFor(command->GetText()));
    else if (is("CUE"))
        return Cue(AnswerFor(command->GetText()));
    else if (is("DECUE") && id != 0)
        Decue(id);
    else if (is("STOP"))
        Stop();
    SendRoAck(is("DECUE") && id == 0 ? kError : command->GetText());
}

NetAnswer CMosControlDevice::AnswerFor(const QString& command) {
    return [this, alive = std::weak_ptr(m_alive), command](bool carriedOut) {
        if (alive.lock())
            SendRoAck(carriedOut ? command : kError);
    };
}

void CMosControlDevice::OnPlay(const CXmlNode* extension, const QString& command) {
    if (!extension)
        return Play(AnswerFor(command));
    const int position = extension->GetAttributeInt("Pos");
    const int offset = extension->GetAttributeInt("Ofs");
    if (const ItemId id = extension->GetAttributeHex("itemID"))
        return PlayItem(id, position, offset, AnswerFor(command));
    // A program file that fails is answered "ERROR" and then, as every command, with the command.
    PlayProgramFile(extension->GetAttribute("PrgFile"), extension->GetAttributeInt("AbsIdx"), position, offset,
                    [error = AnswerFor(command), done = AnswerFor(command)](bool played) {
                        if (!played)
                            error(false);
                        done(true);
                    });
}

void CMosControlDevice::OnJump(const CXmlNode& command) {
    const bool positioned = !command.GetAttribute("Pos").isEmpty();
    Jump(command.GetAttributeHex("itemID"), positioned ? command.GetAttributeInt("Pos") : -1,
         positioned ? command.GetAttributeInt("Ofs") : 0, AnswerFor(command.GetText()));
}

void CMosControlDevice::OnElementAction(const CXmlNode& action) {
    const QString operation = action.GetAttribute("operation");
    const CXmlNode* sources = action.FindChild("sources");
    if (EqualsNoCase(operation, "INSERT") && sources)
        OnInsertItems(*sources, ReadActionTarget(action));
    else if (EqualsNoCase(operation, "MOVE"))
        OnMoveItems(ReadActionSourceIds(action), ReadActionTarget(action));
    else if (EqualsNoCase(operation, "DELETE"))
        OnDeleteItems(ReadActionSourceIds(action));
    else if (EqualsNoCase(operation, "PROPERTIES"))
        OnItemProperties(ReadActionProperties(action));
    // "REPLACE", "SWAP" and any other operation change nothing.
}

void CMosControlDevice::OnGetList(const CXmlNode& message) {
    const int list = message.GetAttributeInt("List");
    CXmlNode answer = MakeAnswer("retlist", list == kSchedulerList ? g_SchedulerProgram : g_MainProgram);
    WriteUnlessZero(answer, "List", list);
    const bool packed = message.GetAttributeInt("Proto") == kPackedProtocol;
    SendXml(answer, MosRootKind::Znr, packed ? MosPacking::Packed : MosPacking::Plain);
}

void CMosControlDevice::OnGetItem(const CXmlNode& message) {
    const QString id = message.GetAttribute("source");
    m_host.LogRemoteLine(Format("NETCmd GetItem %s\n", OrNull(id)));
    if (const CPlayItem* item = FindItemInPrograms(id))
        SendZnrElement(MakeAnswer("retitem", *item));
}
