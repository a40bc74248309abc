#pragma once

#include "playout/dialogs/EditDlg.h"
#include "playout/model/PlayItem.h"

// Edits a copy of a CG title, whose times come back in whole seconds. A playlist's title has a parser file too.
class CCgTitleEventDlg final : public CEditDlg {
public:
    enum ControlId { kFile = 10, kBrowse, kPlane, kStart, kDuration, kParser = 20, kBrowseParser, kTags };

    CCgTitleEventDlg(CgTitle title, std::optional<QString> parserFile);

    const CgTitle& GetTitle() const { return m_cgTitle; }
    QString GetParserFile() const { return m_parserFile.value_or(QString()); }

private:
    void CreateControls() override;
    void AddSecondsEdit(int id, const QString& label, int64_t time, int y);
    void CreateParserControls();
    void BrowseForParser();
    void ShowParserTags();
    void OnOK() override;

    CgTitle m_cgTitle;
    std::optional<QString> m_parserFile;
};
