#pragma once

#include "graphics/compositor/GRFXLayer.h"

// A layer stays usable while it is held, even when a command has removed it from its list meanwhile.
using LayerPtr = std::shared_ptr<CGRFXLayer>;

// Named layers, bottom to top. Any thread may call.
class CGRFXLayerList {
public:
    explicit CGRFXLayerList(std::shared_ptr<PlaneServices> services) : m_services(std::move(services)) {}
    virtual ~CGRFXLayerList() = default;

    // On top. Null when the name is taken.
    LayerPtr AddLayer(const QString& name, const CRect& rect);
    // Directly above the layer `after`, or at the bottom when that is empty. Null too when no layer has that name.
    LayerPtr InsertLayer(const QString& name, const CRect& rect, const QString& after);
    // Names are compared exactly; an empty one finds nothing.
    LayerPtr FindLayer(const QString& name) const;
    void RemoveLayer(const QString& name);
    void RemoveAll();

    // Empties every layer at once, with the same frame, and abandons the loads under way.
    void ClearAll();
    // They all start with the same frame.
    void PlayAll();
    void TimerCommandAll(uint64_t objectId, TimerCommandCode command, uint32_t data);
    // One child "Layer" for each layer.
    void WriteSceneXml(CXmlNode& parent) const;

protected:
    const std::shared_ptr<PlaneServices>& GetServices() const { return m_services; }
    // The layers as they are now. Calls into them are made on such a copy, so that a layer which is busy loading keeps
    // nobody from the list.
    std::vector<LayerPtr> GetLayers() const;
    // Held while the layers are advanced; taken after their load locks and before their item locks.
    std::mutex m_frameLock;

private:
    // The caller holds the lock.
    std::vector<LayerPtr>::const_iterator Find(const QString& name) const;

    const std::shared_ptr<PlaneServices> m_services;
    mutable std::mutex m_lock;
    std::vector<LayerPtr> m_layers;
};
