#pragma once

#include "graphics/compositor/render/VD3D_ConvertEngine.h"
#include "graphics/compositor/render/VD3D_RenderEngine.h"

#include <atomic>
#include <thread>
#include <vector>

class CCardUpload;

// The graphics card of an engine and what draws on it, opened the first time its graphics need the card: opening
// loads the software renderer (its driver and compiler library, some 60 MiB), compiles the programs aside and warms
// them up, 100s of ms. Graphics that the processor draws, and the fill and key that it makes of them, need none of it.
//
// A worker that prepares something for the card (a page's loader, a video window's producer) opens it with Open
// before handing that over. The thread that composes never opens it: it starts OpenAside and draws without the card
// meanwhile; so does Open when it is called while the calling thread composes (ComposingScope). The thread that opens
// it also makes the textures of the pictures that wait for it (UploadWhenOpen) before the card is ready, so that the
// thread that composes finds them made. Once open, the card stays open for the card object's life. Any thread may
// call.
class CGRFXCard {
public:
    explicit CGRFXCard(GpuDevicePtr device = std::make_shared<CGpuDevice>());
    CGRFXCard(const CGRFXCard&) = delete;
    CGRFXCard& operator=(const CGRFXCard&) = delete;
    // Waits for an opening under way.
    ~CGRFXCard();

    // Who tells the operator that the card could not be opened.
    enum class Failure {
        Reported, // the card, with ReportCompositorError: for a worker, which has nobody to tell
        ToCaller, // the caller, which has GetError in its own words: the card tells nobody, so the box shows once
    };
    // Opens the card on the calling thread, unless it is open already or has failed; waits for an opening under way.
    // True once it is open. The failure is told as the opening's caller asked, and only by the opening that failed.
    bool Open(Failure failure = Failure::Reported);
    // Has a thread of the card's own open it, unless it is open, opening or has failed. Never waits.
    void OpenAside();
    // Has the thread that opens the card make the upload's texture before the card is ready. False, leaving it, where
    // the card is ready or has failed already.
    bool UploadWhenOpen(const std::shared_ptr<CCardUpload>& upload);
    // Whether it is open: then, and only then, the engines may be used.
    bool IsReady() const { return m_state.load(std::memory_order_acquire) == State::Ready; }
    bool HasFailed() const { return m_state.load(std::memory_order_acquire) == State::Failed; }
    // Whether nothing has had it opened yet.
    bool IsClosed() const { return m_state.load(std::memory_order_acquire) == State::Closed && !m_openingAside; }
    // The reason of the failure, once HasFailed.
    QString GetError() const;

    const GpuDevicePtr& GetDevice() const { return m_device; }
    VD3D_RenderEngine& GetRenderEngine() { return m_renderEngine; }
    VD3D_ConvertEngine& GetConvertEngine() { return m_convertEngine; }

    // Marks the calling thread as one that composes, for the scope's life, so that an Open on it only opens aside.
    class ComposingScope {
    public:
        ComposingScope();
        ~ComposingScope();
        ComposingScope(const ComposingScope&) = delete;
        ComposingScope& operator=(const ComposingScope&) = delete;

    private:
        bool m_was;
    };
    static bool IsComposingThread();

private:
    enum class State { Closed, Opening, Ready, Failed };

    // With the open lock held.
    bool OpenNow(QString& error);
    // Clears part of a small target that goes at once and draws a speck there, as a field's areas are drawn, so that
    // the driver has compiled the clear's and the sprites' machine code before the card draws anything on air.
    void WarmUp();
    // With the open lock held, once the card is open: makes the textures of the uploads that wait, those that come
    // meanwhile too, and then makes the card ready.
    void MakeUploadsAndBecomeReady();

    const GpuDevicePtr m_device;
    VD3D_RenderEngine m_renderEngine;
    VD3D_ConvertEngine m_convertEngine;

    mutable std::mutex m_openLock; // held while the card opens; taken before the device's
    std::atomic<State> m_state = State::Closed;
    QString m_error; // under the open lock
    std::atomic<bool> m_openingAside = false;
    std::mutex m_uploadLock; // over the uploads, and the state's change to ready or failed
    std::vector<std::weak_ptr<CCardUpload>> m_uploads;
    size_t m_uploadsPrunedAt = 0; // their count after the last pruning of those gone
    std::jthread m_opener;
};

using GRFXCardPtr = std::shared_ptr<CGRFXCard>;
