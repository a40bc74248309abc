#pragma once

#include "graphics/draw2d/GfxPath.h"

#include <agg_path_storage.h>

struct GfxPath {
    agg::path_storage storage;
    GfxPathFillMode fillMode = GfxPathFillMode::Alternate;
};

// An AGG vertex source over a stored path that, unlike the storage itself, changes nothing while it is read.
class CPathReader {
public:
    explicit CPathReader(const agg::path_storage& storage) : m_storage(storage) {}

    void rewind(unsigned) { m_next = 0; }
    unsigned vertex(double* x, double* y) {
        return m_next < m_storage.total_vertices() ? m_storage.vertex(m_next++, x, y) : unsigned{agg::path_cmd_stop};
    }

private:
    const agg::path_storage& m_storage;
    unsigned m_next = 0;
};
