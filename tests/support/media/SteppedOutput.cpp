#include "tests/support/media/SteppedOutput.h"

#include "tests/support/TestSupport.h"
#include "tests/support/media/TestClips.h"

CSteppedOutput::CSteppedOutput() : CXBaseFilter("Stepped output") {
    AddPin("VideoIn", PinKind::Video, PinDirection::Input);
    AddPin("AudioIn", PinKind::Audio, PinDirection::Input);
}

void CSteppedOutput::ConnectTo(CXBaseFilter& player) {
    EXPECT_TRUE(player.GetPin(0)->Connect(GetPin(0)));
    EXPECT_TRUE(player.GetPin(1)->Connect(GetPin(1)));
}

void CSteppedOutput::ReceiveAudio(const AudioSamplePtr& sample) {
    const std::lock_guard lock(m_mutex);
    m_frames.push_back({std::move(m_incoming), sample});
    m_arrived.notify_one();
}

const CSteppedOutput::Frame& CSteppedOutput::Step() {
    m_current = {};
    std::unique_lock lock(m_mutex);
    if (!m_arrived.wait_for(lock, std::chrono::seconds(60), [this] { return !m_frames.empty(); }))
        throw std::runtime_error("The player sends no frame");
    m_current = std::move(m_frames.front());
    m_frames.pop_front();
    return m_current;
}

std::vector<int> CSteppedOutput::StepNumbers(int count) {
    std::vector<int> numbers(count);
    for (int& number : numbers)
        number = ReadFrameNumber(Step().video->frame);
    return numbers;
}
