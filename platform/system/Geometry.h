#pragma once

#include <algorithm>

// Whole-pixel geometry, y downwards.

struct CSize {
    int cx = 0;
    int cy = 0;

    constexpr bool IsEmpty() const { return cx <= 0 || cy <= 0; }
    constexpr bool operator==(const CSize&) const = default;
};

struct CPoint {
    int x = 0;
    int y = 0;

    constexpr CPoint operator+(CPoint other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(CPoint other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint& operator+=(CPoint other) { return *this = *this + other; }
    constexpr CPoint& operator-=(CPoint other) { return *this = *this - other; }
    constexpr bool operator==(const CPoint&) const = default;
};

// The right and bottom edges lie outside. Verbs change the rectangle; participles return a changed copy.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr CRect FromSize(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
    static constexpr CRect FromSize(CPoint origin, CSize size) {
        return FromSize(origin.x, origin.y, size.cx, size.cy);
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    constexpr bool Contains(CPoint point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    constexpr bool Encloses(const CRect& other) const {
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }
    constexpr bool Intersects(const CRect& other) const { return !Intersected(other).IsEmpty(); }

    [[nodiscard]] constexpr CRect Translated(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    [[nodiscard]] constexpr CRect Translated(CPoint by) const { return Translated(by.x, by.y); }
    [[nodiscard]] constexpr CRect Inflated(int dx, int dy) const {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
    [[nodiscard]] constexpr CRect Deflated(int dx, int dy) const { return Inflated(-dx, -dy); }
    // Each edge moved inwards by its own amount.
    [[nodiscard]] constexpr CRect Deflated(int l, int t, int r, int b) const {
        return {left + l, top + t, right - r, bottom - b};
    }
    [[nodiscard]] constexpr CRect Normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    // All zeros when the two do not meet.
    [[nodiscard]] constexpr CRect Intersected(const CRect& other) const {
        const CRect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                           std::min(bottom, other.bottom)};
        return common.IsEmpty() ? CRect{} : common;
    }
    // An empty rectangle adds nothing.
    [[nodiscard]] constexpr CRect United(const CRect& other) const {
        if (other.IsEmpty())
            return IsEmpty() ? CRect{} : *this;
        if (IsEmpty())
            return other;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    constexpr void Offset(int dx, int dy) { *this = Translated(dx, dy); }
    constexpr void Offset(CPoint by) { *this = Translated(by); }
    constexpr void Deflate(int dx, int dy) { *this = Deflated(dx, dy); }
    constexpr void Normalize() { *this = Normalized(); }

    constexpr bool operator==(const CRect&) const = default;
};
