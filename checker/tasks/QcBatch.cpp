#include "checker/tasks/QcBatch.h"

#include "checker/watch/QcLog.h"
#include "common/foundation/XmlNode.h"
#include "media/check/ClipCheck.h"
#include "platform/system/Path.h"

namespace {
constexpr char kRootName[] = "Velt_QC";
constexpr int kFindingsPerCategory = 5;
} // namespace

bool IsQcInFile(const QString& argument) {
    return argument.endsWith(".qcin", Qt::CaseInsensitive);
}

CQcBatch::CQcBatch(const QStringList& arguments, CQcTaskArray& tasks) : m_tasks(tasks) {
    for (const QString& argument : arguments) {
        if (IsQcInFile(argument)) {
            m_answerPath = ReplaceExtension(argument, "qcout");
            if (CXmlNode document; !document.LoadFile(argument) || !LoadQcRequest(document)) {
                m_unreadable = true;
                m_answerPath.clear();
                CQcLog(GetProgramFolder() + "LogsQC").WriteNow("Cannot read the request " + argument);
            }
        } else if (!argument.isEmpty()) {
            m_answerPath.clear();
            m_tasks.Add(argument);
        }
    }
}

bool CQcBatch::LoadQcRequest(const CXmlNode& document) {
    const CXmlNode* root = document.FindChild(kRootName);
    if (!root)
        return false;
    m_hidden = root->GetAttributeInt("Hide") != 0;
    QSet<QString> listed = m_tasks.GetPaths();
    for (const CXmlNode* clip : root->FindChildren("Clip")) {
        if (const QString path = clip->GetAttribute("File"); !path.isEmpty() && !listed.contains(path)) {
            listed.insert(path);
            m_tasks.Add(path);
        }
    }
    return true;
}

void CQcBatch::CheckAll() {
    for (int index = 0; CQcTask* task = m_tasks.GetAt(index); ++index) {
        CClipCheck check;
        if (check.Open(task->path, ClipCheckLevel::Decode, DecoderThreads::Automatic))
            check.Analyze();
        task->result = check.GetResult();
        task->info = check.GetInfo();
    }
}

bool CQcBatch::WriteQcResults() const {
    if (m_answerPath.isEmpty())
        return true;
    CXmlNode root(kRootName);
    for (const CQcTask& task : m_tasks) {
        CXmlNode& clip = *root.AddChild("Clip");
        clip.SetAttribute("File", task.path);
        if (task.info)
            task.info->SaveXml(clip);
        if (task.result)
            task.result->SaveXml(*root.AddChild("QCheck"), kFindingsPerCategory);
    }
    return root.SaveFile(m_answerPath);
}
