#include "playout/model/ProgramSnapshot.h"

#include "platform/system/Path.h"

void CProgramSnapshot::Restart() {
    m_document = CXmlNode();
    m_withChildren = m_program.WriteOwnXml(m_document);
    m_changeCount = m_program.GetChangeCount();
    m_playlist = m_item = 0;
    m_element = nullptr;
    m_started = true;
}

bool CProgramSnapshot::TakeSlice(int items) {
    if (m_complete)
        return true;
    const CItemLock lock(m_program);
    if (!m_started || m_program.GetChangeCount() != m_changeCount) {
        if (m_started && ++m_restarts > kMostRestarts)
            items = std::numeric_limits<int>::max();
        Restart();
    }
    while (m_withChildren && items > 0) {
        const CPlayItem* child = m_program.GetItem(m_playlist);
        if (!child)
            break;
        const auto* playlist = child->As<CBlockItem>();
        if (!playlist) {
            child->WriteXml(*m_document.AddChild("Obj"));
            ++m_playlist;
            --items;
            continue;
        }
        if (!m_element) {
            m_element = m_document.AddChild("Obj");
            if (!playlist->WriteOwnXml(*m_element)) {
                m_element = nullptr;
                ++m_playlist;
                continue;
            }
        }
        for (; items > 0 && m_item < playlist->GetChildCount(); ++m_item, --items)
            playlist->GetItem(m_item)->WriteXml(*m_element->AddChild("Obj"));
        if (m_item == playlist->GetChildCount()) {
            m_element = nullptr;
            m_item = 0;
            ++m_playlist;
        }
    }
    m_complete = !m_withChildren || m_program.GetItem(m_playlist) == nullptr;
    return m_complete;
}

CXmlNode CProgramSnapshot::TakeDocument(const QString& path) {
    m_document.SetAttribute("lst_Name", ExtractFileTitle(path));
    return std::move(m_document);
}
