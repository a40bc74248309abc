#include "checker/watch/QcSetupJobDlg.h"

#include "common/kit/ControlHelpers.h"
#include "common/kit/PopupMenu.h"

namespace {

constexpr uint32_t kLabel = Style::VisibleChild;
constexpr uint32_t kRowLabel = kLabel | StaticStyle::VCenter;
constexpr uint32_t kFolderLabel = kRowLabel | Style::Border | StaticStyle::PathEllipsis | StaticStyle::NoPrefix;
constexpr uint32_t kToggle = Style::TabChild | ButtonStyle::CheckBox | ButtonStyle::PushLike;

QString ThresholdText(ClipCheckVerdict threshold) {
    return threshold == ClipCheckVerdict::Error ? "Any clip" : VerdictText(threshold);
}

} // namespace

CQcSetupJobDlg::CQcSetupJobDlg(QcWatchJobSettings& settings) : m_target(settings), m_settings(settings) {
    m_clientSize = {400, 320};
}

void CQcSetupJobDlg::OnInitDialog() {
    SetWindowText("Setup Watch Job");
    CreateStaticControl("Status", kRowLabel, 4, 4, 44, 20, this);
    CreateMkButton({}, kToggle, 48, 4, 120, 20, this, kEnabled);
    BindCommand(kEnabled, [this] {
        m_settings.enabled = !m_settings.enabled;
        ShowSettings();
    });
    CreateStaticControl("Input Folder", kLabel, 4, 36, 80, 16, this);
    CreateFolderRow(kSourceFolder, 52, m_settings.sourceFolder, "Set input folder");

    // The check is the only action there is, so its button only names it.
    CreateStaticControl("Actions", kRowLabel, 4, 76, 44, 20, this);
    CreateMkButton("Quality check", Style::TabChild, 48, 76, 120, 20, this, kActions);
    CreateStaticControl("Clip is GOOD when QC score is equal or better than", kLabel, 4, 108, m_clientSize.cx - 8, 16,
                        this);
    CreateMkButton({}, Style::TabChild, 48, 124, 120, 20, this, kThreshold);
    BindCommand(kThreshold, [this] { ChooseThreshold(); });

    CreateMoveRows(kMoveGood, 156, m_settings.good, "Move GOOD clips to folder:", "Set GOOD clips output folder");
    CreateMoveRows(kMoveBad, 210, m_settings.bad, "Move BAD clips to folder:", "Set Bad clips output folder");
    CreateOkCancelButtons();
    ShowSettings();
}

void CQcSetupJobDlg::CreateFolderRow(int id, int y, QString& folder, const QString& title) {
    CreateStaticControl(folder, kFolderLabel, 4, y, m_clientSize.cx - 40, 20, this, id);
    CreateMkButton("...", Style::TabChild, m_clientSize.cx - 36, y, 32, 20, this, id + 1);
    BindCommand(id + 1, [this, id, &folder, title] {
        if (BrowseForFolder(folder, title))
            SetDlgItemText(id, folder);
    });
}

void CQcSetupJobDlg::CreateMoveRows(int id, int y, QcWatchJobSettings::Move& move, const QString& text,
                                    const QString& title) {
    CreateMkButton(text, kToggle, 4, y, 160, 20, this, id);
    BindCommand(id, [this, &move] {
        move.enabled = !move.enabled;
        ShowSettings();
    });
    CreateFolderRow(id + 1, y + 22, move.folder, title);
}

void CQcSetupJobDlg::ChooseThreshold() {
    // A command is its verdict plus one, since 0 means that nothing was chosen.
    CMPopupMenu menu;
    for (int score = 0; score <= int(ClipCheckVerdict::Ok); ++score) {
        menu.AddCheckItem(ThresholdText(ClipCheckVerdict(score)), score + 1, score == int(m_settings.goodThreshold));
        if (score == 0)
            menu.AddSeparator();
    }
    if (const int command = menu.TrackBelowItem(this, kThreshold)) {
        m_settings.goodThreshold = ClipCheckVerdict(command - 1);
        ShowSettings();
    }
}

void CQcSetupJobDlg::ShowSettings() {
    CheckDlgButton(kEnabled, m_settings.enabled);
    SetDlgItemText(kEnabled, m_settings.enabled ? "ENABLED" : "Disabled");
    SetDlgItemText(kThreshold, ThresholdText(m_settings.goodThreshold));
    for (const auto& [id, on] : {std::pair(kMoveGood, m_settings.good.enabled), {kMoveBad, m_settings.bad.enabled}}) {
        CheckDlgButton(id, on);
        EnableDlgItem(this, id + 1, on);
        EnableDlgItem(this, id + 2, on);
    }
}

void CQcSetupJobDlg::OnOK() {
    if (!m_settings.IsComplete())
        return;
    m_target = m_settings;
    EndDialog(kIdOk);
}
