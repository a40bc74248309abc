#pragma once

#include "checker/watch/QcWatchJob.h"
#include "common/kit/WDlgClass.h"

// Edits the watch job's settings, which change only when it ends with OK.
class CQcSetupJobDlg : public CWDlgClass {
public:
    enum ControlId {
        kEnabled = 399,
        kSourceFolder, // followed by its button
        kActions = 404,
        kThreshold,
        kMoveGood, // each of the two is followed by its folder and that one's button
        kMoveBad = 409,
    };

    explicit CQcSetupJobDlg(QcWatchJobSettings& settings);

private:
    void OnInitDialog() override;
    void OnOK() override;
    void CreateFolderRow(int id, int y, QString& folder, const QString& title);
    void CreateMoveRows(int id, int y, QcWatchJobSettings::Move& move, const QString& text, const QString& title);
    void ChooseThreshold();
    void ShowSettings();

    QcWatchJobSettings& m_target;
    QcWatchJobSettings m_settings;
};
