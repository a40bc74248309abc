#pragma once

#include "common/foundation/WorkerThread.h"
#include "graphics/compositor/GRFXFrameConverter.h"
#include "graphics/compositor/GRFXLayerList.h"
#include "graphics/objects/GRFXEffectList.h"
#include "media/player/PlayerEvent.h"

#include <condition_variable>
#include <deque>
#include <map>

class CXBasePlayer;

// The player's frame converter. It puts the compositor's layers over every frame, and carries out the player's graphics
// events so that each shows on the very picture it was due on.
//
// Pages are read on a thread of its own. The player waits for one as long as its lead over the output allows, and at
// least a fifth of a second; a page that takes longer comes on late.
class CCgEventPlayer final : public CXFrameConverter, private CWorkerThread {
public:
    CCgEventPlayer(CGRFXEngine& compositor, OutputMode mode, const CXBasePlayer& player);
    ~CCgEventPlayer() override { Stop(); }

    // These may be called from any thread. False for an event that is no graphics event.
    bool TakeEvent(const PlayerEvent& event);
    // An empty text takes the template off the air.
    void TakeSubtitle(const QString& text, const QString& templateFile);
    // Empties every layer at once, and drops the events that have not been carried out yet. A page being loaded
    // meanwhile never shows.
    void ClearAll();

    bool Convert(CXAVFrame& output, const CXAVFrame& picture, RefTime time, CXKeptAreas* kept) override;
    bool KeysInPlace() const override { return m_converter.KeysInPlace(); }

private:
    // An empty file clears the layer.
    struct Job {
        QString layer;
        QString file;
        CNameValueList tags;
    };

    void ReleaseDueJobs();
    std::chrono::nanoseconds GetSpareTime() const;

    void Run() override;
    std::optional<Job> TakeJob();
    void Show(CGRFXLayer& layer, const Job& job);
    void Clear(CGRFXLayer& layer);

    CGRFXEngine& m_compositor;
    const CXBasePlayer& m_player;
    CGRFXFrameConverter m_converter;

    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::vector<Job> m_due;     // the events of the frame being made
    std::deque<Job> m_released; // for the thread
    bool m_busy = false;

    // The transitions of the page on each layer, with which it also leaves. For the thread.
    std::map<QString, CGRFXEffectList> m_transitions;
};
