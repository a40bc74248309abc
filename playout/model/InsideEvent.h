#pragma once

#include "common/tree/TreeNode.h"
#include "playout/model/NamedField.h"

#include <span>

class CXmlNode;

enum class InsideEventKind { Cg, Gpi, Tcp, Dtmf };

// Something that happens at a fixed offset inside a clip. The fields are plain data, in milliseconds; whoever
// changes them notifies the clip.
class CInsideEvent : public CTreeNode {
public:
    static std::unique_ptr<CInsideEvent> Create(InsideEventKind kind);

    Ptr Clone() const override;
    void CopyFrom(const CTreeNode& other) override;
    InsideEventKind GetKind() const { return m_kind; }
    bool IsEqual(const CInsideEvent& other) const;
    void ReadXml(const CXmlNode& element);
    void WriteXml(CXmlNode& element) const;

    int64_t start = 0;

protected:
    using Field = NamedField<CInsideEvent>;

    explicit CInsideEvent(InsideEventKind kind) : m_kind(kind) {}
    // Every field under the name of its attribute, in the order they are written.
    virtual std::span<const Field> GetFields() const = 0;

private:
    const InsideEventKind m_kind;
};

class CCgInsideEvent final : public CInsideEvent {
public:
    CCgInsideEvent() : CInsideEvent(InsideEventKind::Cg) {}

    int64_t duration = 5000;
    int32_t plane = 1;
    QString file;

private:
    std::span<const Field> GetFields() const override;
};

class CGpiInsideEvent final : public CInsideEvent {
public:
    CGpiInsideEvent() : CInsideEvent(InsideEventKind::Gpi) {}

    int32_t plane = 1;
    int32_t lineMask = 0;
    QString note;

private:
    std::span<const Field> GetFields() const override;
};

class CTcpInsideEvent final : public CInsideEvent {
public:
    CTcpInsideEvent() : CInsideEvent(InsideEventKind::Tcp) {}

    QString address;
    QString command;

private:
    std::span<const Field> GetFields() const override;
};

class CDtmfInsideEvent final : public CInsideEvent {
public:
    CDtmfInsideEvent() : CInsideEvent(InsideEventKind::Dtmf) {}

    int32_t audioMask = 0;
    QString command;

private:
    std::span<const Field> GetFields() const override;
};

// A clip's inside events, which are this node's children.
class CInsideEventList final : public CTreeNode {
public:
    std::unique_ptr<CInsideEventList> CloneList() const;
    Ptr Clone() const override { return CloneList(); }

    // Null outside the range.
    CInsideEvent* GetEvent(int index) const { return static_cast<CInsideEvent*>(GetChild(index)); }
    // Events that start together keep their order.
    void SortByStart();
    bool IsEqualList(const CInsideEventList& other) const;

    void ReadXml(const CXmlNode& element);
    void WriteXml(CXmlNode& element) const;
};
