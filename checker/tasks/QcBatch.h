#pragma once

#include "checker/tasks/QcTask.h"

class CXmlNode;

// What a command line of clip paths and request files asks for; docs/clip-check.md describes the files.
class CQcBatch {
public:
    // Adds the clips that the arguments name to the tasks.
    CQcBatch(const QStringList& arguments, CQcTaskArray& tasks);

    bool IsHidden() const { return m_hidden; }
    // A request file that could not be read, parsed or understood; its clips are not checked and no answer is
    // written for it, so that nothing passes for a successful check. The QC log has a line for each.
    bool HasUnreadableRequest() const { return m_unreadable; }

    // Checks every task on the calling thread, for a run without a window.
    void CheckAll();
    // False when an answer is due and could not be written.
    [[nodiscard]] bool WriteQcResults() const;

private:
    bool LoadQcRequest(const CXmlNode& document);

    CQcTaskArray& m_tasks;
    bool m_hidden = false;
    bool m_unreadable = false;
    QString m_answerPath;
};

bool IsQcInFile(const QString& argument);
