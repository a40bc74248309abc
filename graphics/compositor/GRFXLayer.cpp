#include "graphics/compositor/GRFXLayer.h"

#include "common/foundation/XmlNode.h"
#include "graphics/compositor/PlaneServices.h"
#include "graphics/compositor/items/PageItems.h"
#include "graphics/compositor/render/Composition.h"
#include "graphics/objects/GfxLayout.h"
#include "platform/system/Path.h"

namespace {

void SetPair(TagPairs& pairs, const QString& name, const QString& value) {
    const auto found = std::ranges::find(pairs, name, &TagPairs::value_type::first);
    if (found == pairs.end())
        pairs.emplace_back(name, value);
    else
        found->second = value;
}

bool NamesPageFile(const LayerLoadRequest& request) {
    return request.kind == LayerLoadRequest::Kind::TemplateFile &&
           (HasExtension(request.path, ".kly") || HasExtension(request.path, ".kmy"));
}

enum class PageRead { Read, NoPage, Unreadable };

PageRead ReadPage(const LayerLoadRequest& request, CGfxLayout& page) {
    if (request.kind == LayerLoadRequest::Kind::InlineLayout && request.layout) {
        page.LoadXml(*request.layout, {});
        return PageRead::Read;
    }
    if (!NamesPageFile(request))
        return PageRead::NoPage;
    return page.LoadFile(request.path) ? PageRead::Read : PageRead::Unreadable;
}

} // namespace

CGRFXLayer::CGRFXLayer(std::shared_ptr<PlaneServices> services, const QString& name, const CRect& rect)
    : m_services(std::move(services)), m_name(name), m_rect(rect) {}

CGRFXLayer::~CGRFXLayer() = default;

int CGRFXLayer::GetItemCount() const {
    const std::lock_guard lock(m_itemLock);
    return static_cast<int>(m_items.size());
}

void CGRFXLayer::WriteSceneXml(CXmlNode& element) const {
    element.SetAttribute("Name", m_name);
    element.SetAttributeInt("x", m_rect.left);
    element.SetAttributeInt("y", m_rect.top);
    element.SetAttributeInt("w", m_rect.Width());
    element.SetAttributeInt("h", m_rect.Height());
    if (const int count = GetItemCount())
        element.SetAttributeInt("Items", count);
}

void CGRFXLayer::SetTag(const QString& name, const QString& value) {
    const std::lock_guard lock(m_itemLock);
    SetPair(m_tags.values, name, value);
}

void CGRFXLayer::SetCmd(const QString& name, const QString& value) {
    const std::lock_guard lock(m_itemLock);
    SetPair(m_tags.commands, name, value);
}

void CGRFXLayer::ClearTags() {
    const std::lock_guard lock(m_itemLock);
    m_tags.values.clear();
}

void CGRFXLayer::ClearCmds() {
    const std::lock_guard lock(m_itemLock);
    m_tags.commands.clear();
}

LayerLoadResult CGRFXLayer::Load(const CGRFXEffectList& effects, const LayerLoadRequest& request,
                                 std::optional<uint64_t> clearsSeen) {
    const std::lock_guard lock(m_loadLock);
    const uint64_t clears = clearsSeen.value_or(m_clears);
    if (m_clears != clears)
        return LayerLoadResult::Abandoned;
    m_loading = true;
    Stop();
    PrepareEffects(effects);
    const LayerLoadResult result = LoadContent(effects, request, clears);
    {
        const std::lock_guard lock(m_itemLock);
        m_awaitingPlay = result == LayerLoadResult::Loaded;
    }
    m_loading = false;
    return result;
}

LayerLoadResult CGRFXLayer::LoadContent(const CGRFXEffectList& effects, const LayerLoadRequest& request,
                                        uint64_t clearsSeen) {
    CGfxLayout page;
    switch (ReadPage(request, page)) {
    case PageRead::NoPage:
        ClearItems();
        return LayerLoadResult::NotLoaded;
    case PageRead::Unreadable:
        return LayerLoadResult::NotLoaded;
    case PageRead::Read:
        break;
    }

    std::unique_lock lock(m_itemLock);
    if (m_clears != clearsSeen)
        return LayerLoadResult::Abandoned; // before the tags are taken, which then go into the next load
    const LayerTags tags = std::exchange(m_tags, {});
    lock.unlock();

    page.UngroupAll();
    ApplyTags(page, tags);
    Items items = BuildItems(page, {*m_services, m_rect}, effects);
    PrepareCard(items, effects);
    return AddItems(items, clearsSeen) ? LayerLoadResult::Loaded : LayerLoadResult::Abandoned;
}

bool CGRFXLayer::AddItems(Items& items, uint64_t clearsSeen) {
    Items dropped; // deleted after the lock is released
    const std::lock_guard lock(m_itemLock);
    if (m_clears != clearsSeen) {
        dropped.swap(items);
        return false;
    }
    m_items.insert(m_items.end(), items.begin(), items.end());
    return true;
}

CLayerPage::CLayerPage(std::vector<std::shared_ptr<CGRFXPlane>> items, const CGRFXEffectList& effects)
    : m_items(std::move(items)), m_effects(effects) {}

CLayerPage::~CLayerPage() = default;

std::optional<CLayerPage> CGRFXLayer::BuildPage(const CGRFXEffectList& effects, const LayerLoadRequest& request) const {
    CGfxLayout page;
    if (ReadPage(request, page) != PageRead::Read)
        return std::nullopt;
    page.UngroupAll();
    Items items = BuildItems(page, {*m_services, m_rect}, effects);
    PrepareCard(items, effects);
    return CLayerPage(std::move(items), effects);
}

void CGRFXLayer::PrepareCard(const Items& items, const CGRFXEffectList& effects) const {
    CGRFXCard& card = *m_services->card;
    if (card.IsReady() || card.HasFailed())
        return;
    // A page that moves, turns, fades or is scaled on its way is drawn by the card from its first frame on.
    if (m_services->stretchesDisplay || FadesOrMoves(effects) || std::ranges::any_of(items, &CGRFXPlane::MayNeedCard)) {
        if (!card.Open())
            return;
        for (const auto& item : items)
            item->MakeTexture();
        return;
    }
    // A still that is larger than the processor usually draws in a field goes on air at once: the processor draws it
    // while the card opens aside, and the card draws what changes in it after. A field of an interlaced frame holds
    // half its rows.
    int64_t pixels = 0;
    for (const auto& item : items)
        pixels += item->CountCoveredPixels();
    if (m_services->interlaced)
        pixels /= 2;
    if (pixels > CComposition::kMostPixelsInMemory)
        card.OpenAside();
}

LayerLoadResult CGRFXLayer::ShowPage(CLayerPage page, uint64_t clearsSeen) {
    const std::lock_guard lock(m_loadLock);
    if (m_clears != clearsSeen)
        return LayerLoadResult::Abandoned;
    Stop();
    PrepareEffects(page.m_effects);
    if (!AddItems(page.m_items, clearsSeen))
        return LayerLoadResult::Abandoned;
    Play();
    return LayerLoadResult::Loaded;
}

void CGRFXLayer::Clear() {
    Items removed; // deleted after the lock is released
    const std::lock_guard lock(m_itemLock);
    ++m_clears;
    removed.swap(m_items);
    m_loaded = true;
    m_awaitingPlay = m_playing = false;
    m_playRequested = true;
}

void CGRFXLayer::SetEffects(const CGRFXEffectList& effects) {
    // The caller may be the window thread, which never waits for the card.
    if (FadesOrMoves(effects))
        m_services->card->OpenAside();
    const std::lock_guard lock(m_loadLock);
    PrepareEffects(effects);
}

void CGRFXLayer::PrepareEffects(const CGRFXEffectList& effects) {
    const std::lock_guard lock(m_itemLock);
    for (const auto& item : m_items)
        item->ArmLeave(effects);
    m_loaded = true;
}

bool CGRFXLayer::Play() {
    const std::lock_guard loading(m_loadLock);
    if (!m_loaded)
        return false;
    const std::lock_guard lock(m_itemLock);
    m_playing = false;
    m_playRequested = true;
    for (const auto& item : m_items)
        item->Start();
    return true;
}

void CGRFXLayer::Stop() {
    const std::lock_guard lock(m_itemLock);
    m_playRequested = m_playing = m_awaitingPlay = false;
    for (const auto& item : m_items)
        item->Stop();
}

void CGRFXLayer::ClearItems() {
    Items removed; // deleted after the lock is released
    const std::lock_guard lock(m_itemLock);
    removed.swap(m_items);
}

double CGRFXLayer::GetEffectPos() const {
    const std::lock_guard lock(m_itemLock);
    if (!m_playing)
        return m_playRequested || m_loading || m_awaitingPlay ? 0 : 1;
    double position = 1;
    for (const auto& item : m_items)
        position = std::min(position, item->GetTransitionPos());
    return position;
}

CGRFXLayer::Items CGRFXLayer::FindItems(uint64_t objectId) const {
    Items found;
    std::ranges::copy_if(m_items, std::back_inserter(found),
                         [objectId](const auto& item) { return item->GetObjectId() == objectId; });
    return found;
}

template <class Action>
bool CGRFXLayer::ForObject(uint64_t objectId, Action action) {
    const std::lock_guard lock(m_itemLock);
    for (const auto& item : FindItems(objectId))
        action(*item);
    return m_loaded;
}

bool CGRFXLayer::ObjPlayEffect(uint64_t objectId) {
    return ForObject(objectId, [](CGRFXPlane& item) { item.Resume(); });
}

bool CGRFXLayer::ObjPause(uint64_t objectId) {
    return ForObject(objectId, [](CGRFXPlane& item) { item.Pause(); });
}

bool CGRFXLayer::TimerCommand(uint64_t objectId, TimerCommandCode command, uint32_t data) {
    return ForObject(objectId, [&](CGRFXPlane& item) { item.TimerCommand(command, data); });
}

double CGRFXLayer::ObjGetEffectPos(uint64_t objectId) const {
    const std::lock_guard lock(m_itemLock);
    const Items found = FindItems(objectId);
    return found.empty() ? -1 : found.front()->GetEffectPos();
}

void CGRFXLayer::ObjQueueContent(uint64_t objectId, const LayerLoadRequest& request) {
    if (request.kind != LayerLoadRequest::Kind::TemplateFile || request.path.isEmpty())
        return;
    std::unique_lock lock(m_itemLock);
    const Items found = FindItems(objectId);
    const LayerTags tags = m_tags;
    lock.unlock();
    for (const auto& item : found)
        item->QueueContent(request.path, tags);
}

void CGRFXLayer::PrepareFrame(const FrameRenderContext& context) {
    const std::lock_guard lock(m_itemLock);
    for (const auto& item : m_items)
        item->PrepareFrame(context);
}

void CGRFXLayer::Advance(FrameRenderContext& context, int64_t time) {
    Items before; // the finished ones are deleted after the lock is released
    const std::lock_guard lock(m_itemLock);
    if (std::exchange(m_playRequested, false)) {
        m_playing = true;
        m_awaitingPlay = false;
    }
    before.swap(m_items);
    for (const auto& item : before) {
        item->Update(context, time);
        if (item->IsFinished())
            continue;
        if (auto leaving = item->ChangePicture(time))
            m_items.push_back(std::move(leaving));
        m_items.push_back(item);
    }
}
