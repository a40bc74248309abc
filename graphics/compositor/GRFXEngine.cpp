// How the engine is set up and taken down. Its passes are in GRFXEngineCompose.cpp.

#include "graphics/compositor/GRFXEngine.h"

#include "common/foundation/XmlNode.h"
#include "graphics/compositor/CgLayerNames.h"
#include "graphics/compositor/ComposeThreads.h"
#include "graphics/compositor/PlaneServices.h"
#include "graphics/compositor/render/UyvyPipeline.h"
#include "graphics/objects/GfxLayout.h"
#include "graphics/objects/GfxText.h"
#include "media/core/VideoStandard.h"

namespace {

CompositorFormat Completed(CompositorFormat format) {
    if (format.displaySize.cx <= 0)
        format.displaySize.cx = format.frameSize.cx;
    if (format.displaySize.cy <= 0)
        format.displaySize.cy = format.frameSize.cy;
    if (!format.pixelAspect.IsValid())
        format.pixelAspect = {1, 1};
    if (!format.rate.IsValid())
        format.rate = {25, 1};
    return format;
}

std::shared_ptr<PlaneServices> MakeServices(const CompositorFormat& format) {
    return std::make_shared<PlaneServices>(ProducerOutput{FramesToTime(1, format.rate), IsInterlaced(format.fieldMode)},
                                           format.displaySize != format.frameSize);
}

CXmlNode MakeBoardInfoPage(const QString& name, CSize display) {
    auto text = std::make_unique<CGfxText>();
    CGfxFontStyle font = text->GetFont();
    font.size = static_cast<float>(display.cy) / 14;
    text->SetFont(font);
    text->SetFaceFill(CGfxFill(0xFFFFFFFF));
    text->SetLineFill(CGfxFill(0xFF000000));
    text->SetText(name);
    text->SetPosition(static_cast<float>(display.cx) / 10, static_cast<float>(display.cy) / 10);

    CGfxLayout page;
    page.GetObjects().push_back(std::move(text));
    CXmlNode element("Layout");
    page.SaveXml(element, {});
    return element;
}

} // namespace

CompositorFormat CompositorFormat::FromStandard(const VideoStandard& standard) {
    return {.frameSize = {standard.width, standard.height},
            .displaySize = {standard.displayWidth, standard.displayHeight},
            .fieldMode = standard.fieldMode,
            .pixelAspect = standard.pixelAspect,
            .rate = standard.rate};
}

CGRFXEngine::CGRFXEngine(const CompositorFormat& format)
    : CGRFXLayerList(MakeServices(Completed(format))), m_format(Completed(format)),
      m_boardInfo(GetServices(), {}, CRect::FromSize({}, m_format.displaySize)) {}

CGRFXEngine::~CGRFXEngine() {
    Shutdown();
}

bool CGRFXEngine::Initialize(uint32_t options, bool threaded) {
    m_options = options;
    if (!CreateComposition() || !CreateTargets(true))
        return false;
    if (!threaded)
        return true;
    m_renderThread = std::make_unique<CGRFXRenderThread>([this](int64_t time) { RenderThreadFrame(time); });
    m_renderThread->SetPriority(ThreadPriority::Normal);
    return m_renderThread->Start() || Fail("Error Creating render thread.");
}

bool CGRFXEngine::InitializePlay(IPreviewSink& display) {
    m_options = kNoVideoInput;
    m_format.fieldMode = FieldMode::Progressive;
    // A display of any page that comes, with no video to keep on time: the card is opened at once, and a machine
    // without one is told so at the start, by the caller alone.
    if (!CreateComposition())
        return false;
    if (CGRFXCard& card = *GetServices()->card; !card.Open(CGRFXCard::Failure::ToCaller))
        return Fail(card.GetError());
    if (!CreateTargets(false))
        return false;
    m_pictureShown = false;
    m_playThread = std::make_unique<CGRFXPlayThread>([this, &display] { RenderNow(display); });
    return m_playThread->Start() || Fail("ERROR creating PLAY thread! Please exit.");
}

bool CGRFXEngine::CreateComposition() {
    StopComposing();
    m_composition = std::make_unique<CComposition>(GetServices()->card);
    return true;
}

bool CGRFXEngine::CreateTargets(bool forVideo) {
    if (!m_composition->CreateTargets(m_format.frameSize, m_format.fieldMode))
        return Fail("Error CreateRenderTarget.");
    if (forVideo) {
        m_uyvy = std::make_unique<CUyvyPipeline>(*m_composition);
        if (!m_uyvy->Create(m_format.frameSize))
            return Fail("Exp:CreateTextureYUV failed");
    }
    m_composing = true;
    return true;
}

bool CGRFXEngine::Fail(const QString& error) {
    m_lastError = error;
    Shutdown();
    return false;
}

void CGRFXEngine::StopComposing() {
    m_playThread.reset();
    m_renderThread.reset();
    m_composing = false;
    m_uyvy.reset();
    m_composition.reset();
}

void CGRFXEngine::Shutdown() {
    StopComposing();
    RemoveAll();
    m_boardInfo.ClearItems();
}

const CGRFXCard& CGRFXEngine::GetCard() const {
    return *GetServices()->card;
}

void CGRFXEngine::AddStandardLayers() {
    for (const char* name : kCgLayerNames)
        AddLayer(name, CRect::FromSize({}, m_format.displaySize));
}

void CGRFXEngine::SetOutputName(const QString& name) {
    m_outputName = name;
    UpdateBoardInfo();
}

void CGRFXEngine::SetShowBoardInfo(bool show) {
    m_showBoardInfo = show;
    UpdateBoardInfo();
}

void CGRFXEngine::UpdateBoardInfo() {
    if (!m_showBoardInfo) {
        m_boardInfo.ClearItems();
        return;
    }
    m_boardInfo.Load({}, LayerLoadRequest::Inline(MakeBoardInfoPage(m_outputName, m_format.displaySize)));
    m_boardInfo.Play();
}
