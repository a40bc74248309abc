#include "designer/grid/GridColumn.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"

QString CGridColumn::FormatValue(const CVariant& value) const {
    const auto formatOr = [&](const char* fallback) { return format.isEmpty() ? fallback : format; };
    if (IsIntegerType(value.GetType()))
        return Format(formatOr("%d"), value.GetInteger());
    if (IsRealType(value.GetType())) {
        return format.isEmpty() ? FormatDoubleLocale(value.GetReal(), minDecimals, maxDecimals)
                                : Format(format, value.GetReal());
    }
    switch (value.GetType()) {
    case VarType::Date:
        // Some languages end a month's short name with a full stop.
        return value.GetDate().Format(formatOr("%d.%b.%Y")).replace("..", ".");
    case VarType::Text:
        return Format(formatOr("%s"), value.GetText());
    case VarType::Bool:
        return value.GetInteger() != 0 ? "Yes" : "No";
    default:
        return {};
    }
}
