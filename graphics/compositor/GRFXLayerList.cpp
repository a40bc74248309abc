#include "graphics/compositor/GRFXLayerList.h"

#include "common/foundation/XmlNode.h"

std::vector<LayerPtr>::const_iterator CGRFXLayerList::Find(const QString& name) const {
    return name.isEmpty() ? m_layers.end() : std::ranges::find(m_layers, name, &CGRFXLayer::GetName);
}

std::vector<LayerPtr> CGRFXLayerList::GetLayers() const {
    const std::lock_guard lock(m_lock);
    return m_layers;
}

LayerPtr CGRFXLayerList::AddLayer(const QString& name, const CRect& rect) {
    const std::lock_guard lock(m_lock);
    if (Find(name) != m_layers.end())
        return nullptr;
    return m_layers.emplace_back(std::make_shared<CGRFXLayer>(m_services, name, rect));
}

LayerPtr CGRFXLayerList::InsertLayer(const QString& name, const CRect& rect, const QString& after) {
    const std::lock_guard lock(m_lock);
    const auto below = Find(after);
    if (Find(name) != m_layers.end() || (below == m_layers.end() && !after.isEmpty()))
        return nullptr;
    return *m_layers.insert(after.isEmpty() ? m_layers.cbegin() : below + 1,
                            std::make_shared<CGRFXLayer>(m_services, name, rect));
}

LayerPtr CGRFXLayerList::FindLayer(const QString& name) const {
    const std::lock_guard lock(m_lock);
    const auto found = Find(name);
    return found == m_layers.end() ? nullptr : *found;
}

// Layers are deleted after the lock is released, because their items' threads have to be joined.

void CGRFXLayerList::RemoveLayer(const QString& name) {
    const LayerPtr layer = FindLayer(name);
    const std::lock_guard lock(m_lock);
    std::erase(m_layers, layer);
}

void CGRFXLayerList::RemoveAll() {
    std::vector<LayerPtr> removed;
    {
        const std::lock_guard lock(m_lock);
        removed.swap(m_layers);
    }
    for (const LayerPtr& layer : removed)
        layer->ClearItems();
}

void CGRFXLayerList::ClearAll() {
    const std::vector<LayerPtr> layers = GetLayers();
    // No load lock is taken, so a page that is being loaded holds nothing up: its load is abandoned.
    const std::lock_guard lock(m_frameLock);
    for (const LayerPtr& layer : layers)
        layer->Clear();
}

void CGRFXLayerList::PlayAll() {
    const std::vector<LayerPtr> layers = GetLayers();
    // Any waiting for a load is done before frames are held up.
    std::vector<std::unique_lock<std::recursive_mutex>> loads;
    for (const LayerPtr& layer : layers)
        loads.push_back(layer->HoldLoads());
    const std::lock_guard lock(m_frameLock);
    for (const LayerPtr& layer : layers)
        layer->Play();
}

void CGRFXLayerList::TimerCommandAll(uint64_t objectId, TimerCommandCode command, uint32_t data) {
    for (const LayerPtr& layer : GetLayers())
        layer->TimerCommand(objectId, command, data);
}

void CGRFXLayerList::WriteSceneXml(CXmlNode& parent) const {
    for (const LayerPtr& layer : GetLayers())
        layer->WriteSceneXml(*parent.AddChild("Layer"));
}
