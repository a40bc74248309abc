#pragma once

#include "graphics/compositor/render/AreaSet.h"
#include "graphics/objects/GfxPixels.h"
#include "platform/gpu/GpuTexture.h"

#include <mutex>
#include <optional>

// A plane item's pixels that wait for the card to open, and the texture that the thread opening it makes of them
// before the card is ready, so that the thread that composes only swaps in what is made. The item's own thread
// replaces and takes; the card's opener makes. Each holds the lock only to pass pointers.
class CCardUpload {
public:
    struct Made {
        GpuTexturePtr texture; // null where the card refused pixels of that size
        std::shared_ptr<const GfxPixels> pixels; // what the texture holds
        CAreaSet ink;                            // of those pixels
    };

    explicit CCardUpload(std::shared_ptr<const GfxPixels> pixels) : m_waiting(std::move(pixels)) {}

    // Newer pixels, which the opener makes the texture of should it not have begun.
    void Replace(std::shared_ptr<const GfxPixels> pixels);
    // For the card's opener, once: makes the texture of the pixels waiting, with no lock of its own held meanwhile.
    void Make(const GpuDevicePtr& device);
    // What Make made, once; empty before.
    std::optional<Made> Take();

private:
    std::mutex m_lock;
    std::shared_ptr<const GfxPixels> m_waiting;
    std::optional<Made> m_made;
};

// A texture for a plane item's pixels; null, with the operator told, where the card cannot hold it.
GpuTexturePtr CreatePlaneTexture(const GpuDevicePtr& device, CSize size);
// Writes an area of the pixels into the texture, in slices, so that a frame being composed meanwhile never waits long
// for the card.
void UploadPlaneArea(CGpuTexture& texture, const GfxPixels& pixels, const CRect& area);
