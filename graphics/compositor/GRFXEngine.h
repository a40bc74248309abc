#pragma once

#include "graphics/compositor/GRFXLayerList.h"
#include "media/core/XAVFrame.h"
#include "media/core/XKeptAreas.h"

#include <chrono>

class CComposition;
class CGRFXCard;
class CGRFXPlayThread;
class CGRFXRenderThread;
class CUyvyPipeline;
class IPreviewSink;
struct VideoStandard;

// The frames that a compositor draws on.
struct CompositorFormat {
    CSize frameSize;
    // The space that layers and pages are laid out in, stretched over the frame. Empty means the frame's size.
    CSize displaySize;
    FieldMode fieldMode = FieldMode::Progressive;
    Ratio pixelAspect = {1, 1};
    Ratio rate = {25, 1};

    static CompositorFormat FromStandard(const VideoStandard& standard);
};

// The compositor: the layers, and everything that draws them on the graphics card and puts them over the video. Only
// what has changed since the last frame is drawn again, and only what graphics cover is blended.
//
// One thread creates, initialises and shuts down the engine, and does not shut it down while another composes. The
// layers may be used from any thread once it is initialised. The compose calls are for one thread, with rising times,
// and an engine is given either memory frames or UYVY frames, not both.
class CGRFXEngine : public CGRFXLayerList {
public:
    enum Option : uint32_t { kNoVideoInput = 2 };
    enum ComposeFlag : uint32_t {
        kComposeClear = 1, // the graphics start from transparency instead of from the frame
        kComposeBlend = 4, // the result is blended over the frame instead of replacing it
    };

    explicit CGRFXEngine(const CompositorFormat& format);
    ~CGRFXEngine() override;

    // For composing over video. When threaded, Compose leaves the drawing to a thread and shows it one frame later.
    // The card is not opened here but when the graphics first need it (CGRFXCard): on a machine without a usable one,
    // the graphics that the processor draws go on air, and the failure is reported to the operator then.
    bool Initialize(uint32_t options = 0, bool threaded = false);
    // For a display of the graphics alone: a thread composes by the clock, every 10 ms, and hands the sink the first
    // picture and each one that differs. It is BGRA of frame size, premultiplied, so that ignoring its alpha shows it
    // over black. The sink must outlive Shutdown. The card is opened here, and its failure fails the call and is told
    // to nobody else: the caller shows GetLastError.
    bool InitializePlay(IPreviewSink& display);
    // Stops the threads, frees the targets and removes all layers. It may be repeated.
    void Shutdown();
    // Why the initialisation failed.
    const QString& GetLastError() const { return m_lastError; }

    // Opened when the graphics first need it.
    const CGRFXCard& GetCard() const;

    // With the display size filled in.
    const CompositorFormat& GetFormat() const { return m_format; }
    // Adds the layers of kCgLayerNames, each over the whole display.
    void AddStandardLayers();

    // "Show board info": the output's name, above all layers. For the creating thread.
    void SetOutputName(const QString& name);
    void SetShowBoardInfo(bool show);
    bool IsBoardInfoShown() const { return m_showBoardInfo; }

    // How long a frame waits for a clip window's decoder: 2 ms, which only an output that is not paced should raise.
    void SetDecoderWait(std::chrono::milliseconds wait) { m_decoderWait = wait; }

    // Memory frames: puts the graphics of that time into a BGRA frame. A frame of twice the engine's width gets them
    // doubled when they replace it. False when the frame is empty or the engine does not compose.
    bool Compose(RefTime time, CXAVFrame& frame, uint32_t flags = kComposeClear | kComposeBlend);

    // The UYVY path: these three, in this order, once a frame. What a call reads is its own video under the graphics of
    // its own time, and black before there is any video.
    // Keeps the frame, without copying it, until the next one.
    bool LockInputFrame(const CXAVFrame& frame);
    void ComposeUYVY(RefTime time);
    // Writes as much as fits. Where no graphics show and the sizes agree, the destination shares the input's pixels.
    // Where the destination holds the input's own pixels, the areas that are keyed are first kept in `kept`, if given.
    bool ReadOutputUYVY(CXAVFrame& destination, CXKeptAreas* kept = nullptr);
    // Whether graphics were keyed into the last frame.
    bool KeyedGraphicsUYVY() const;

private:
    static constexpr std::chrono::milliseconds kProducerWait{2};

    bool CreateComposition();
    bool CreateTargets(bool forVideo);
    bool Fail(const QString& error);
    void StopComposing();
    void UpdateBoardInfo();
    void AdvanceProducers(RefTime time);
    // Draws the frame, or its two fields, of a time in milliseconds into the composition.
    void RenderFrame(int64_t time);
    void RenderField(int field, int64_t time);
    void PrepareLayers(const FrameRenderContext& context);
    void DrawLayers(int64_t time, FrameRenderContext& context);
    // RenderFrame, and the result taken into memory.
    void RenderThreadFrame(int64_t time);
    void RenderNow(IPreviewSink& display);
    void OnDeviceLost();

    CompositorFormat m_format;
    uint32_t m_options = 0;
    QString m_lastError;
    std::atomic<std::chrono::milliseconds> m_decoderWait = kProducerWait;
    std::atomic<bool> m_composing = false;

    QString m_outputName;
    bool m_showBoardInfo = false;
    CGRFXLayer m_boardInfo;

    std::unique_ptr<CComposition> m_composition;
    std::unique_ptr<CUyvyPipeline> m_uyvy;
    std::mutex m_pictureLock; // over the composition's picture in memory, which the render thread writes
    bool m_pictureShown = false;
    std::unique_ptr<CGRFXRenderThread> m_renderThread;
    std::unique_ptr<CGRFXPlayThread> m_playThread;
};
