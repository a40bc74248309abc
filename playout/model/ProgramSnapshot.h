#pragma once

#include "common/foundation/XmlNode.h"
#include "playout/model/BlockItem.h"

// The saved form of a program, taken a slice at a time under the program's lock, so that a program of many
// thousand clips never holds the lock, nor the thread that takes the slices, for long. A change to the program
// between two slices starts the copy again, so the result is the program as it stood at one moment. The window
// thread takes the slices; the document may then go to any thread.
class CProgramSnapshot {
public:
    // About a millisecond's work.
    static constexpr int kItemsPerSlice = 1000;
    // After so many fresh starts the rest is taken in one go, so that a program that keeps changing is saved too.
    static constexpr int kMostRestarts = 3;

    explicit CProgramSnapshot(const CBlockItem& program) : m_program(program) {}

    // Copies up to `items` more items. True once the copy is complete.
    bool TakeSlice(int items = kItemsPerSlice);
    bool IsComplete() const { return m_complete; }
    // A program that stands for a file it could not load holds only the reference, and must not replace that file.
    bool IsReferenceOnly() const { return !m_withChildren; }
    // What the program's change counter said while the copy was taken.
    uint32_t GetChangeCount() const { return m_changeCount; }
    // The root element, named after the file as a save names it. Valid once complete.
    CXmlNode TakeDocument(const QString& path);

private:
    void Restart();

    const CBlockItem& m_program;
    CXmlNode m_document;
    uint32_t m_changeCount = 0;
    bool m_started = false;
    bool m_withChildren = true;
    bool m_complete = false;
    int m_restarts = 0;
    int m_playlist = 0;     // the program's child being copied
    int m_item = 0;         // within that playlist
    CXmlNode* m_element = nullptr; // the playlist's element, while its items are being copied
};
