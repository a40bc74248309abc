#pragma once

#include <cstdint>
#include <vector>

class CXmlNode;

// A stretch of a clip, in its owner's unit.
struct CXTrimmerSegment {
    uint32_t D = 0; // the owner's own word
    int64_t I = 0;  // in point
    int64_t O = 0;  // out point; in a stored list, 0 is the end of the clip

    // As a stored segment: whether it names a stretch, and less than the whole clip. Others are not written.
    bool IsWritten() const { return (O == 0 || O > I) && (I > 0 || O > 0); }
    bool operator==(const CXTrimmerSegment&) const = default;
};

// Segments in order, as a CXTrimmer edits them and as they travel between Castora and Snipora.
class CXTrimSegList {
public:
    int GetCount() const { return static_cast<int>(m_segments.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    CXTrimmerSegment& operator[](int index) { return m_segments.at(static_cast<size_t>(index)); }
    const CXTrimmerSegment& operator[](int index) const { return m_segments.at(static_cast<size_t>(index)); }
    auto begin() { return m_segments.begin(); }
    auto end() { return m_segments.end(); }
    auto begin() const { return m_segments.begin(); }
    auto end() const { return m_segments.end(); }

    // Returns the new index.
    int Add(const CXTrimmerSegment& segment);
    // The index is brought into the list.
    void InsertAt(int index, const CXTrimmerSegment& segment);
    void RemoveAt(int index);
    void RemoveAll();
    // Changes whenever an index may have come to mean another segment.
    uint64_t GetRevision() const { return m_revision; }

    // Replaces the list by the element's "Seg" children.
    void LoadXml(const CXmlNode& element);
    // Appends a "Seg" child for each segment that has a length, leaving out attributes that are 0.
    void SaveXml(CXmlNode& element) const;

private:
    std::vector<CXTrimmerSegment> m_segments;
    uint64_t m_revision = 0;
};
