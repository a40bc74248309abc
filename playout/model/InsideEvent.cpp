#include "playout/model/InsideEvent.h"

#include "common/foundation/XmlNode.h"

namespace {

// In the order of InsideEventKind.
constexpr std::array kElementNames = {"cg", "gpi", "tcp", "dtmf"};

} // namespace

std::unique_ptr<CInsideEvent> CInsideEvent::Create(InsideEventKind kind) {
    switch (kind) {
    case InsideEventKind::Cg:
        return std::make_unique<CCgInsideEvent>();
    case InsideEventKind::Gpi:
        return std::make_unique<CGpiInsideEvent>();
    case InsideEventKind::Tcp:
        return std::make_unique<CTcpInsideEvent>();
    case InsideEventKind::Dtmf:
        return std::make_unique<CDtmfInsideEvent>();
    }
    return nullptr;
}

CTreeNode::Ptr CInsideEvent::Clone() const {
    auto clone = Create(m_kind);
    clone->CopyFrom(*this);
    return clone;
}

void CInsideEvent::CopyFrom(const CTreeNode& other) {
    CTreeNode::CopyFrom(other);
    const auto* event = dynamic_cast<const CInsideEvent*>(&other);
    if (!event || event->m_kind != m_kind)
        return;
    for (const Field& field : GetFields())
        field.Set(*this, field.Get(*event));
}

bool CInsideEvent::IsEqual(const CInsideEvent& other) const {
    return other.m_kind == m_kind &&
           std::ranges::all_of(GetFields(), [&](const Field& field) { return field.Get(*this) == field.Get(other); });
}

void CInsideEvent::ReadXml(const CXmlNode& element) {
    for (const Field& field : GetFields())
        field.Set(*this, element.GetAttribute(field.GetName()));
}

void CInsideEvent::WriteXml(CXmlNode& element) const {
    for (const Field& field : GetFields())
        element.SetAttribute(field.GetName(), field.Get(*this));
}

std::span<const CInsideEvent::Field> CCgInsideEvent::GetFields() const {
    static constexpr Field kFields[] = {{"B", &CInsideEvent::start},
                                        {"D", &CCgInsideEvent::duration},
                                        {"F", &CCgInsideEvent::file},
                                        {"P", &CCgInsideEvent::plane}};
    return kFields;
}

std::span<const CInsideEvent::Field> CGpiInsideEvent::GetFields() const {
    static constexpr Field kFields[] = {{"B", &CInsideEvent::start},
                                        {"F", &CGpiInsideEvent::note},
                                        {"P", &CGpiInsideEvent::plane},
                                        {"M", &CGpiInsideEvent::lineMask}};
    return kFields;
}

std::span<const CInsideEvent::Field> CTcpInsideEvent::GetFields() const {
    static constexpr Field kFields[] = {
        {"B", &CInsideEvent::start}, {"F", &CTcpInsideEvent::address}, {"C", &CTcpInsideEvent::command}};
    return kFields;
}

std::span<const CInsideEvent::Field> CDtmfInsideEvent::GetFields() const {
    static constexpr Field kFields[] = {
        {"B", &CInsideEvent::start}, {"F", &CDtmfInsideEvent::command}, {"M", &CDtmfInsideEvent::audioMask}};
    return kFields;
}

std::unique_ptr<CInsideEventList> CInsideEventList::CloneList() const {
    auto clone = std::make_unique<CInsideEventList>();
    clone->CopyFrom(*this);
    return clone;
}

void CInsideEventList::SortByStart() {
    std::vector<Ptr> events = TakeChildren();
    std::ranges::stable_sort(events, {}, [](const Ptr& event) { return static_cast<CInsideEvent&>(*event).start; });
    InsertChildren(0, std::move(events));
}

bool CInsideEventList::IsEqualList(const CInsideEventList& other) const {
    return std::ranges::equal(GetChildren(), other.GetChildren(), [](const Ptr& a, const Ptr& b) {
        return static_cast<CInsideEvent&>(*a).IsEqual(static_cast<CInsideEvent&>(*b));
    });
}

void CInsideEventList::ReadXml(const CXmlNode& element) {
    ClearChildren();
    for (const auto& child : element.GetChildren()) {
        const auto name = std::find(kElementNames.begin(), kElementNames.end(), child->GetName());
        if (name != kElementNames.end())
            AddChild(CInsideEvent::Create(InsideEventKind(name - kElementNames.begin())))->ReadXml(*child);
    }
}

void CInsideEventList::WriteXml(CXmlNode& element) const {
    for (int index = 0; const CInsideEvent* event = GetEvent(index); ++index)
        event->WriteXml(*element.AddChild(kElementNames[size_t(event->GetKind())]));
}
