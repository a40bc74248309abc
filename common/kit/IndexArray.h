#pragma once

#include <algorithm>
#include <vector>

// Row indices, as a list and its owner pass them to each other.
struct CIndexArray : std::vector<int> {
    using vector::vector;

    void Sort() { std::ranges::sort(*this); }
    bool Contains(int row) const { return std::ranges::find(*this, row) != end(); }

    // Keep the indices on their rows when a row is inserted at, or removed from, that position.
    void RenumberAfterInsert(int row) {
        for (int& index : *this)
            index += index >= row;
    }
    void RenumberAfterRemove(int row) {
        for (int& index : *this)
            index -= index > row;
    }
};
