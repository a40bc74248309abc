#pragma once

#include "common/kit/ToolBarCtrl.h"
#include "playout/model/FileNameParser.h"
#include "playout/parser/RulePartList.h"
#include "playout/setup/SetupDlg.h"

class CPlayoutMainWnd;

// Edits the first template of a parser file, and shows at once how an example name is cut. The program's parser and
// its path change only when OK has saved the file; Cancel leaves both as they were.
class CFileNameParserDlg : public CSetupDlg {
public:
    enum ControlId {
        kNew = 20,
        kOpen,
        kSaveAs,
        kRules = 103,
        kAddRule,
        kRemoveRule,
        kActive,
        kStrict,
        kTagSettings,
        kDashSeparator = 201,
        kUnderscoreSeparator,
        kDoubleUnderscoreSeparator,
        kHashSeparator,
        kVariableLength = 300,
        kMinimum,
        kMaximum,
        kPadSymbol,
        kFixedLength = 310,
        kTotal,
        kAppend = 351,
        kExample = 500,
        kChooseFile,
        kToolBar = 1000,
    };

    static constexpr char kNewTemplateName[] = "<< NEW >>";

    // Edits the file at that path; an empty one starts a new template.
    explicit CFileNameParserDlg(QString path);

    const QString& GetPath() const { return m_path; }
    bool IsModified() const { return m_modified; }
    const CFileNameParser& GetParser() const { return m_parser; }

private:
    ParserTemplate& GetTemplate() { return m_parser.GetTemplates().front(); }
    std::vector<ParserRule>& GetRules() { return GetTemplate().rules; }

    void CreateControls() override;
    void CreateClosingButtons() override;
    void AddSeparatorBox(int id, const QString& text, Box box);
    void Load();

    void EnableTagControls(bool on);
    void EnableVariableFields(bool on);
    void EnableFixedFields(bool on);
    void ShowRule(int index);
    void ShowNoRule();
    void CommitRule();
    void CommitTemplate();
    void OnFieldTyped();
    void SetModified() { m_modified = true; }

    void AddRule();
    void RemoveRule();
    void RetagRule(int row, CPoint screenPoint);
    void EditTagSettings();
    void ToggleSeparator(int id);
    // Switches the variable or the fixed length on or off; on turns the other off.
    void ToggleLengthMode(bool variable);
    void ChooseExample();
    void ClearExample();
    void RefreshPreview();
    void Highlight();
    QString MakeExampleName() const;

    // False when the operator kept the changes, or saving them did not succeed.
    bool MayDropChanges();
    bool SaveChanges() { return m_path.isEmpty() ? SaveAs() : Save(); }
    // These tell the operator of a failure; SaveAs is false when cancelled.
    bool Save();
    bool SaveAs();
    void ShowTitle();
    // A new parser's files start in the program's folder.
    QString GetStartFolder() const;

    void New();
    void Open();
    void OnOK() override;
    bool PreTranslateMessage(const InputMessage& message) override;
    intptr_t OnNotify(NotifyHeader& record) override;
    void OnListNotify(const CxListNotifyInfo& record);
    void OnPaint(CDC& dc) override;
    void OnDestroy() override;

    CMToolBarCtrl m_toolBar;
    CMRulePartList m_list;
    CFileNameParser m_parser;
    QString m_path;
    QString m_templateName = kNewTemplateName;
    QString m_separators;
    QString m_exampleFile;
    int m_currentRule = -1;
    bool m_modified = false;
};

// The Settings menu's "Filename Parser": after OK the program's playlists take the saved parser.
void EditFileNameParser(CPlayoutMainWnd& window);
