#include "playout/record/OptionSheet.h"

#include <QRegularExpression>
#include <map>

namespace {

// A set of flags is written as its changes, "+faststart-rtphint", which leaves alone what the recorder sets itself.
QString GetOptionText(const CMPropertyItem& row) {
    if (row.GetKind() != PropertyKind::Flags)
        return row.FormatValue(row.GetValue());
    QString changes;
    for (int index = 0; const CMPropertyItem* const flag = row.GetRow(index); ++index) {
        if (flag->IsFlagSet() != flag->IsFlagSetInDefault())
            changes += (flag->IsFlagSet() ? '+' : '-') + flag->GetName();
    }
    return changes.isEmpty() ? "+0" : changes;
}

void SetOptionText(CMPropertyItem& row, const QString& text) {
    if (row.GetKind() != PropertyKind::Flags) {
        row.SetValueFromText(text);
        return;
    }
    row.ResetToDefault();
    static const QRegularExpression change(R"(([+-]?)(\w+))");
    for (const QRegularExpressionMatch& match : change.globalMatch(text)) {
        if (CMPropertyItem* const flag = row.FindChild(match.captured(2)))
            flag->SetFlagConstant(match.captured(1) != "-");
    }
}

std::map<QString, CMPropertyItem*> GetRowsByName(const CMPropertyItem& root) {
    std::map<QString, CMPropertyItem*> rows;
    for (int groupIndex = 0; const CMPropertyItem* const group = root.GetRow(groupIndex); ++groupIndex) {
        for (int index = 0; CMPropertyItem* const row = group->GetRow(index); ++index)
            rows[row->GetName()] = row;
    }
    return rows;
}

} // namespace

bool EditOptions(CMPropertyDlg& sheet, CWnd* parent, const QString& presets, CNameValueList& options) {
    CNameValueList presetList;
    for (const QString& preset : presets.split(':', Qt::SkipEmptyParts))
        presetList.Add(preset.section('=', 0, 0), preset.section('=', 1));

    const auto rows = GetRowsByName(sheet.GetRoot());
    std::map<QString, QString> baseTexts;
    for (const auto& [name, row] : rows) {
        if (const QString* const text = presetList.FindValue(name))
            SetOptionText(*row, *text);
        baseTexts[name] = GetOptionText(*row);
        if (const QString* const text = options.FindValue(name))
            SetOptionText(*row, *text);
    }
    if (sheet.RunModal(parent) != kIdOk)
        return false;

    for (const auto& [name, row] : rows) {
        options.RemoveByName(name);
        if (const QString text = GetOptionText(*row); text != baseTexts[name])
            options.Add(name, text);
    }
    return true;
}
