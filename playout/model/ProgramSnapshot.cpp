#include "playout/model/ProgramSnapshot.h"

#include "platform/system/Path.h"

#include <chrono>

bool CProgramSnapshot::Refresh(const CPlayItem& item) {
    const auto [entry, added] = m_copies.try_emplace(&item);
    ItemCopy& copy = entry->second;
    if (!added && copy.version == item.GetVersion())
        return false;
    copy.version = item.GetVersion();
    copy.element = CXmlNode();
    item.WriteXml(copy.element);
    return true;
}

int CProgramSnapshot::Fill(int items) {
    const auto deadline = std::chrono::steady_clock::now() + m_fillTime;
    if (!m_filling) {
        m_copies.reserve(CountItems());
        m_filling = true;
    }
    int written = 0;
    while (written < items) {
        const CPlayItem* child = m_program.GetItem(m_playlist);
        if (!child) {
            m_filled = true;
            break;
        }
        const CPlayItem* item = child->As<CBlockItem>() ? child->GetItem(m_item) : child;
        if (!item) {
            ++m_playlist;
            m_item = 0;
            continue;
        }
        if (item == child)
            ++m_playlist;
        else
            ++m_item;
        if (Refresh(*item) && ++written % 16 == 0 && std::chrono::steady_clock::now() >= deadline)
            break;
    }
    return written;
}

void CProgramSnapshot::StartPass() {
    m_own = CXmlNode();
    m_withChildren = m_program.WriteOwnXml(m_own);
    m_passVersion = m_program.GetVersion();
    m_changeCount = m_program.GetChangeCount();
    m_parts.clear();
    m_parts.reserve(m_program.GetChildCount());
    m_playlist = m_item = 0;
    m_inPlaylist = false;
    m_passStarted = true;
}

int CProgramSnapshot::Pass(int items, int lookups) {
    if (!m_passStarted || m_program.GetVersion() != m_passVersion) {
        if (m_passStarted && ++m_restarts > kMostRestarts)
            items = lookups = std::numeric_limits<int>::max();
        StartPass();
    }
    int written = 0;
    int lookedUp = 0;
    while (m_withChildren && written < items && lookedUp < lookups) {
        const CPlayItem* child = m_program.GetItem(m_playlist);
        if (!child)
            break;
        const auto* playlist = child->As<CBlockItem>();
        if (!playlist) {
            ++lookedUp;
            written += Refresh(*child);
            m_parts.push_back({.item = child});
            ++m_playlist;
            continue;
        }
        if (!m_inPlaylist) {
            Part& part = m_parts.emplace_back(Part{.item = child, .playlist = CXmlNode()});
            if (!playlist->WriteOwnXml(*part.playlist)) {
                ++m_playlist;
                continue;
            }
            part.items.reserve(playlist->GetChildCount());
            m_inPlaylist = true;
        }
        Part& part = m_parts.back();
        for (; written < items && lookedUp < lookups && m_item < playlist->GetChildCount(); ++m_item, ++lookedUp) {
            const CPlayItem& item = *playlist->GetItem(m_item);
            written += Refresh(item);
            part.items.push_back(&item);
        }
        if (m_item == playlist->GetChildCount()) {
            m_inPlaylist = false;
            m_item = 0;
            ++m_playlist;
        }
    }
    m_complete = !m_withChildren || m_program.GetItem(m_playlist) == nullptr;
    m_mostLookedUp = std::max(m_mostLookedUp, lookedUp);
    return written;
}

int CProgramSnapshot::CountItems() const {
    int count = 0;
    for (int index = 0; const CPlayItem* child = m_program.GetItem(index); ++index)
        count += child->As<CBlockItem>() ? child->GetChildCount() : 1;
    return count;
}

bool CProgramSnapshot::TakeSlice(int items) {
    if (m_complete)
        return true;
    const CItemLock lock(m_program);
    int written = m_filled ? 0 : Fill(items);
    if (m_filled && written < items)
        written += Pass(items - written, kLookupsPerSlice);
    m_mostWritten = std::max(m_mostWritten, written);
    return m_complete;
}

CXmlNode CProgramSnapshot::TakeDocument(const QString& path) {
    CXmlNode document = std::move(m_own);
    const auto take = [this](const CPlayItem* item) { return std::move(m_copies.find(item)->second.element); };
    for (Part& part : m_parts) {
        if (!part.playlist) {
            document.AddClone(take(part.item));
            continue;
        }
        CXmlNode* playlist = document.AddClone(std::move(*part.playlist));
        for (const CPlayItem* item : part.items)
            playlist->AddClone(take(item));
    }
    m_parts.clear();
    m_copies.clear();
    document.SetAttribute("lst_Name", ExtractFileTitle(path));
    return document;
}
