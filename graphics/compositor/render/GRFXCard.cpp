#include "graphics/compositor/render/GRFXCard.h"

#include "common/foundation/Log.h"
#include "graphics/compositor/CompositorErrors.h"
#include "graphics/compositor/render/CardUpload.h"
#include "platform/system/Clock.h"
#include "platform/system/Priority.h"

#include <iterator>

namespace {

thread_local bool t_composes = false;

GpuTexturePtr CreateTransparent(const GpuDevicePtr& device, CSize size) {
    const GpuTexturePtr texture = CGpuTexture::Create(device, size);
    if (texture)
        texture->Clear();
    return texture;
}

} // namespace

CGRFXCard::ComposingScope::ComposingScope() : m_was(std::exchange(t_composes, true)) {}

CGRFXCard::ComposingScope::~ComposingScope() {
    t_composes = m_was;
}

bool CGRFXCard::IsComposingThread() {
    return t_composes;
}

CGRFXCard::CGRFXCard(GpuDevicePtr device) : m_device(std::move(device)) {}

CGRFXCard::~CGRFXCard() = default;

bool CGRFXCard::Open(Failure failure) {
    if (IsReady())
        return true;
    if (IsComposingThread()) {
        OpenAside();
        return false;
    }
    const std::lock_guard lock(m_openLock);
    if (m_state != State::Closed)
        return IsReady();
    m_state = State::Opening;
    const RefTime start = GetMonotonicTime();
    QString error;
    if (!OpenNow(error)) {
        {
            const std::lock_guard uploads(m_uploadLock);
            m_state.store(State::Failed, std::memory_order_release);
            m_uploads.clear();
        }
        m_error = error;
        if (failure == Failure::Reported)
            ReportCompositorError(error);
        return false;
    }
    MakeUploadsAndBecomeReady();
    DebugTraceF("The graphics card opened in %d ms.", static_cast<int>((GetMonotonicTime() - start) / kRefTimePerMs));
    return true;
}

bool CGRFXCard::OpenNow(QString& error) {
    if (!m_device->Open(error)) {
        error = "Error creating OpenGL engine.\n" + error + "\nPlease check your drivers.";
        return false;
    }
    std::vector<GpuProgramFiles> programs = VD3D_RenderEngine::GetProgramFiles();
    std::ranges::copy(VD3D_ConvertEngine::GetProgramFiles(), std::back_inserter(programs));
    CGpuProgram::CompileAside(m_device, programs);
    if (!m_renderEngine.Create(m_device, error)) {
        error = "Render engine creation failed.\n" + error;
        return false;
    }
    if (!m_convertEngine.Create(m_device, error)) {
        error = "Conversion engine creation failed.\n" + error;
        return false;
    }
    WarmUp();
    return true;
}

void CGRFXCard::WarmUp() {
    constexpr CSize kScratch{64, 32};
    Sprite speck{.texture = CreateTransparent(m_device, {3, 3}), .world = ScalingMatrix(0.25f, 0.25f, 1)};
    const GpuTexturePtr scratch = CreateTransparent(m_device, kScratch);
    if (!speck.texture || !scratch)
        return;
    speck.ink.Add(speck.texture->GetRect());
    const std::lock_guard lock(*m_device);
    m_device->SetTarget(*scratch);
    // An area that no sprite covers whole is cleared within the clip, which the driver does with a pass of its own:
    // a clip of all the target would clear it another way and leave that pass to the first such area on air.
    m_device->SetClip({0, 0, kScratch.cx / 2, kScratch.cy / 2});
    m_device->Clear();
    // Then the sprite, as the lowest one that covers an area and as one blended over those below.
    for (const bool blends : {false, true}) {
        m_device->SetBlending(blends);
        if (m_renderEngine.Setup(speck, kScratch))
            m_device->DrawQuad();
    }
}

void CGRFXCard::MakeUploadsAndBecomeReady() {
    for (;;) {
        std::vector<std::weak_ptr<CCardUpload>> waiting;
        {
            const std::lock_guard lock(m_uploadLock);
            if (m_uploads.empty()) {
                m_state.store(State::Ready, std::memory_order_release);
                return;
            }
            waiting.swap(m_uploads);
            m_uploadsPrunedAt = 0;
        }
        for (const std::weak_ptr<CCardUpload>& weak : waiting) {
            if (const std::shared_ptr<CCardUpload> upload = weak.lock())
                upload->Make(m_device);
        }
    }
}

bool CGRFXCard::UploadWhenOpen(const std::shared_ptr<CCardUpload>& upload) {
    const std::lock_guard lock(m_uploadLock);
    const State state = m_state.load(std::memory_order_relaxed);
    if (state == State::Ready || state == State::Failed)
        return false;
    // A card that stays closed while pages come and go keeps only the uploads of the pictures still held.
    if (m_uploads.size() >= 2 * m_uploadsPrunedAt) {
        std::erase_if(m_uploads, [](const std::weak_ptr<CCardUpload>& weak) { return weak.expired(); });
        m_uploadsPrunedAt = std::max<size_t>(m_uploads.size(), 16);
    }
    m_uploads.push_back(upload);
    return true;
}

void CGRFXCard::OpenAside() {
    if (m_state.load(std::memory_order_acquire) != State::Closed || m_openingAside.exchange(true))
        return;
    m_opener = std::jthread([this] {
        SetCurrentThreadName("Card opener");
        Open();
    });
}

QString CGRFXCard::GetError() const {
    const std::lock_guard lock(m_openLock);
    return m_error;
}
