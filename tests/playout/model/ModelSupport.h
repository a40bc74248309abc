#pragma once

#include "common/foundation/XmlNode.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipItem.h"
#include "tests/support/TestSupport.h"

// A program made of the given children. Tests name items by their notes.
class CTestProgram {
public:
    explicit CTestProgram(const QString& children = {}) {
        CXmlNode document;
        EXPECT_TRUE(document.Parse("<Block>" + children + "</Block>"));
        block.ReadXml(*document.GetChild(0));
    }

    CPlayItem* operator[](const QString& note) {
        CPlayItem* item = &block;
        while (item && item->GetNote() != note)
            item = item->GetNextItemInOrder();
        return item;
    }

    ProgramLock lock;
    CBlockItem block{&lock};
};

inline QString XmlOf(const CPlayItem& item) {
    CXmlNode element;
    item.WriteXml(element);
    return element.GetXml();
}

// Writes a file of silence with a header that any decoder reads.
inline QString MakeSoundFile(const CScratchFolder& folder, const QString& name, int seconds) {
    const QString path = folder.Path(name);
    EXPECT_EQ(RunTool("ffmpeg",
                      {"-y", "-f", "lavfi", "-i", "anullsrc=r=8000:cl=stereo", "-t", QString::number(seconds), path})
                  .exitCode,
              0);
    return path;
}
