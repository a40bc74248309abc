#pragma once

#include "common/kit/WDlgClass.h"
#include "common/kit/XList.h"
#include "media/check/ClipCheckThread.h"

#include <memory>

// The lines of a clip check's report, one to a row. It does not own them.
class CClipCheckReportList final : public CxList {
public:
    explicit CClipCheckReportList(const QStringList& lines) : m_lines(lines) {}
    ~CClipCheckReportList() override { DestroyWindow(); }

    int GetItemCount() override { return int(m_lines.size()); }
    int GetItemHeight(int) override { return 16; }

private:
    void DrawItem(int row, CDC& dc, const CRect& rect) override;

    const QStringList& m_lines;
};

// Checks one clip in full before it goes on air: the progress on a bar, then the score and the findings. Closing the
// window stops a check that is still running. For the window thread.
class CClipCheckWnd : public CWDlgClass {
public:
    enum ControlId { kProgress = 401, kReport, kTimer = 700 };

    static constexpr int kTickMs = 100;

    explicit CClipCheckWnd(QString path);
    ~CClipCheckWnd() override;

    const QStringList& GetReportLines() const { return m_lines; }
    bool IsChecking() const { return m_thread != nullptr; }

private:
    void StartCheck();
    void FillReport();

    void OnInitDialog() override;
    void OnTimer(int id) override;
    void OnDestroy() override;

    const QString m_path;
    QStringList m_lines;
    CClipCheckReportList m_list{m_lines};
    std::unique_ptr<CClipCheckThread> m_thread;
    CClipCheckResult m_result;
};
