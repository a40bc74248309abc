#pragma once

#include "playout/model/PlayItem.h"

// The attribute "Event" of an event's element.
enum class ItemEventCode { Stop = 0, Wait = 1, CgShow = 3, CgClear = 4, GpiOut = 7, Tcp = 8, DtmfTone = 15 };

// An item that plays no file and whose name is made from its fields. Its setters notify when the value differs.
class CEventItem : public CPlayItem {
public:
    void CopyFrom(const CTreeNode& other) override;
    bool ReadXml(const CXmlNode& element, ItemXml form = ItemXml::Plain) final;
    void WriteXml(CXmlNode& element, ItemXml form = ItemXml::Plain) const final;

protected:
    using CPlayItem::CPlayItem;

    virtual QString MakeText() const = 0;
    virtual void ReadFields(const CXmlNode& element) = 0;
    virtual void WriteFields(CXmlNode& element) const = 0;

    void RebuildText() { m_name = MakeText(); }
    // For a field that is no property.
    void SetField(int32_t& field, int32_t value);

private:
    void OnPropertyChanged() override { RebuildText(); }
};

class CStopEvent final : public CEventItem {
public:
    static constexpr ItemKind kKind = ItemKind::Stop;

    CStopEvent() : CEventItem(kKind) { RebuildText(); }

private:
    QString MakeText() const override { return "STOP"; }
    void ReadFields(const CXmlNode&) override {}
    void WriteFields(CXmlNode& element) const override;
};

class CWaitEvent final : public CEventItem {
public:
    static constexpr ItemKind kKind = ItemKind::Wait;
    enum class Mode { LastFrame, Black, Live };
    enum class Key { Internal, External };

    CWaitEvent() : CEventItem(kKind) { RebuildText(); }

    Mode GetWaitMode() const { return Mode(m_mode); }
    Key GetBlendMode() const { return Key(m_key); }
    int64_t GetDuration() const override { return m_duration; }
    void SetWaitMode(Mode mode) { SetPropertyInt("WaitM", int(mode)); }
    void SetBlendMode(Key key) { SetPropertyInt("BlendM", int(key)); }
    void SetDuration(int64_t duration) { SetPropertyInt("Dur", duration); }

private:
    std::span<const Property> GetPropertyTable() const override;
    QString MakeText() const override;
    void ReadFields(const CXmlNode& element) override;
    void WriteFields(CXmlNode& element) const override;

    int32_t m_key = int(Key::External);
    int32_t m_mode = int(Mode::LastFrame);
    int64_t m_duration = 0;
};

QString WaitModeName(CWaitEvent::Mode mode);

class CCgEvent final : public CEventItem {
public:
    static constexpr ItemKind kKind = ItemKind::Cg;

    CCgEvent() : CEventItem(kKind) { RebuildText(); }

    // CgShow or CgClear.
    ItemEventCode GetEventCode() const { return ItemEventCode(m_code); }
    // 0 and up are the graphics layers, -1 and down the logo layers.
    int32_t GetPlane() const { return m_plane; }
    QString GetFileName() const override { return m_file; }
    void SetEventCode(ItemEventCode code) { SetPropertyInt("Event", int(code)); }
    void SetPlane(int32_t plane) { SetPropertyInt("CGPlane", plane); }
    void SetFile(const QString& file) { SetProperty("File", file); }

private:
    std::span<const Property> GetPropertyTable() const override;
    QString MakeText() const override;
    void ReadFields(const CXmlNode& element) override;
    void WriteFields(CXmlNode& element) const override;

    int32_t m_code = int(ItemEventCode::CgShow);
    int32_t m_plane = 1;
    QString m_file;
};

class CGpiOutEvent final : public CEventItem {
public:
    static constexpr ItemKind kKind = ItemKind::GpiOut;

    CGpiOutEvent() : CEventItem(kKind) { RebuildText(); }

    void CopyFrom(const CTreeNode& other) override;
    int32_t GetEventPlane() const { return m_plane; }
    // Two bits a line: 1 on, 2 off, else unchanged.
    int32_t GetGpiMask() const { return m_mask; }
    const QString& GetGpiNote() const { return m_gpiNote; }
    void SetEventPlane(int32_t plane) { SetField(m_plane, plane); }
    void SetGpiMask(int32_t mask) { SetPropertyInt("GpiMask", mask); }
    void SetGpiNote(const QString& note) { SetProperty("GpiNote", note); }

private:
    std::span<const Property> GetPropertyTable() const override;
    QString MakeText() const override;
    void ReadFields(const CXmlNode& element) override;
    void WriteFields(CXmlNode& element) const override;

    int32_t m_plane = 1;
    int32_t m_mask = 0;
    QString m_gpiNote;
};

class CTcpEvent final : public CEventItem {
public:
    static constexpr ItemKind kKind = ItemKind::Tcp;

    CTcpEvent() : CEventItem(kKind) { RebuildText(); }

    // "host:port"
    const QString& GetAddress() const { return m_address; }
    const QString& GetCommand() const { return m_command; }
    void SetAddress(const QString& address) { SetProperty("TcpAddr", address); }
    void SetCommand(const QString& command) { SetProperty("TcpComm", command); }

private:
    std::span<const Property> GetPropertyTable() const override;
    QString MakeText() const override;
    void ReadFields(const CXmlNode& element) override;
    void WriteFields(CXmlNode& element) const override;

    QString m_address;
    QString m_command;
};

class CDtmfToneEvent final : public CEventItem {
public:
    static constexpr ItemKind kKind = ItemKind::DtmfTone;
    static constexpr int kMaxKeys = 16;

    CDtmfToneEvent() : CEventItem(kKind) { RebuildText(); }

    const QString& GetCommand() const { return m_command; }
    int32_t GetAudioMask() const { return m_mask; }
    void SetCommand(const QString& keys) { SetProperty("DtmfCmd", keys.left(kMaxKeys)); }
    void SetAudioMask(int32_t mask) { SetPropertyInt("DtmfAMask", mask); }

private:
    std::span<const Property> GetPropertyTable() const override;
    QString MakeText() const override;
    void ReadFields(const CXmlNode& element) override;
    void WriteFields(CXmlNode& element) const override;

    int32_t m_mask = 0;
    QString m_command;
};

// Plays one of g_DtmfPresets.
class CDtmfCmdItem final : public CEventItem {
public:
    static constexpr ItemKind kKind = ItemKind::DtmfCmd;
    static constexpr int32_t kNoPreset = -1;

    CDtmfCmdItem() : CEventItem(kKind) { RebuildText(); }

    void CopyFrom(const CTreeNode& other) override;
    void RefreshText(ItemKind kind) override;
    int32_t GetPreset() const { return m_preset; }
    void SetPreset(int32_t id) { SetField(m_preset, id); }

private:
    QString MakeText() const override;
    void ReadFields(const CXmlNode& element) override;
    void WriteFields(CXmlNode& element) const override;

    int32_t m_preset = kNoPreset;
};

class CLiveItem final : public CEventItem {
public:
    static constexpr ItemKind kKind = ItemKind::Live;

    CLiveItem() : CEventItem(kKind) { RebuildText(); }

    // Counted from 0, shown from 1.
    int32_t GetInput() const { return m_input; }
    int64_t GetDuration() const override { return m_duration; }
    void SetInput(int32_t index) { SetPropertyInt("Input", index); }
    void SetDuration(int64_t duration) { SetPropertyInt("Dur", duration); }

private:
    std::span<const Property> GetPropertyTable() const override;
    QString MakeText() const override;
    void ReadFields(const CXmlNode& element) override;
    void WriteFields(CXmlNode& element) const override;

    int32_t m_input = 0;
    int64_t m_duration = 0;
};

// A line for the operator, never played. Its text is its name, and also its property "INote".
class CNoteItem final : public CEventItem {
public:
    static constexpr ItemKind kKind = ItemKind::Note;

    CNoteItem() : CEventItem(kKind) {}

    void CopyFrom(const CTreeNode& other) override;
    // 0x00BBGGRR; 0 stands for the lists' note colour.
    uint32_t GetBackColor() const { return uint32_t(m_backColor); }
    void SetBackColor(uint32_t color) { SetField(m_backColor, int32_t(color)); }

private:
    std::span<const Property> GetPropertyTable() const override;
    QString MakeText() const override { return m_name; }
    void ReadFields(const CXmlNode& element) override;
    void WriteFields(CXmlNode& element) const override;

    int32_t m_backColor = 0;
};
