#pragma once

#include "media/core/XMediaSample.h"
#include "media/core/XReferenceClock.h"

#include <QString>
#include <memory>
#include <vector>

class CXBaseFilter;

enum class PinKind { Video = 1, Audio = 2 };
enum class PinDirection { Input = 0, Output = 1 };

// One end of a connection between two filters. Connections change only while the graph is stopped.
class CXBasePin {
public:
    CXBasePin(CXBaseFilter& filter, QString name, PinKind kind, PinDirection direction);
    CXBasePin(const CXBasePin&) = delete;
    CXBasePin& operator=(const CXBasePin&) = delete;
    virtual ~CXBasePin();

    const QString& GetName() const { return m_name; }
    PinKind GetKind() const { return m_kind; }
    PinDirection GetDirection() const { return m_direction; }

    // False unless the peer is a free pin of the same kind and the other direction, and this one is free too.
    bool Connect(CXBasePin* peer);
    void Disconnect();
    bool IsConnected() const { return m_peer != nullptr; }

    // Hand a sample to the filter behind an output pin, on the calling thread. Without a peer it is dropped.
    void Deliver(const VideoSamplePtr& sample) const;
    void Deliver(const AudioSamplePtr& sample) const;

private:
    CXBaseFilter& m_filter;
    const QString m_name;
    const PinKind m_kind;
    const PinDirection m_direction;
    CXBasePin* m_peer = nullptr;
};

// A player, an output, or something that stands between them.
class CXBaseFilter {
public:
    explicit CXBaseFilter(QString name) : m_name(std::move(name)) {}
    virtual ~CXBaseFilter() = default;

    const QString& GetFilterName() const { return m_name; }
    int GetPinCount() const { return static_cast<int>(m_pins.size()); }
    // Null when there is no such pin.
    CXBasePin* GetPin(int index) const;
    // The index counts the pins of that kind and direction.
    CXBasePin* FindPin(int index, PinKind kind, PinDirection direction) const;

protected:
    friend class CXBasePin;
    friend class CXFilterGraph;

    CXBasePin& AddPin(const QString& name, PinKind kind, PinDirection direction);
    CXBasePin& AddPin(std::unique_ptr<CXBasePin> pin);

    // Outputs start first and stop last. The clock lives until OnGraphStop has returned.
    virtual bool OnGraphRun(CXReferenceClock&) { return true; }
    virtual void OnGraphStop() {}

    // Called on the player's thread; they must not wait.
    virtual void ReceiveVideo(const VideoSamplePtr&) {}
    virtual void ReceiveAudio(const AudioSamplePtr&) {}

private:
    const QString m_name;
    std::vector<std::unique_ptr<CXBasePin>> m_pins;
};

// The base of filters that look at the program on its way to the output. Pins: 0 video in, 1 video out, 2 audio in,
// 3 audio out; the audio pins may stay free. To keep a picture, copy its frame: a held sample holds the player back.
class CXTapFilter : public CXBaseFilter {
public:
    explicit CXTapFilter(QString name);

protected:
    virtual void OnVideo(const CXVideoSample&) {}
    virtual void OnAudio(const CXAudioSample&) {}

private:
    void ReceiveVideo(const VideoSamplePtr& sample) final;
    void ReceiveAudio(const AudioSamplePtr& sample) final;

    CXBasePin* m_videoOut;
    CXBasePin* m_audioOut;
};
