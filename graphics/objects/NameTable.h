#pragma once

#include <QString>

// One row of a table that gives the values of an enumeration their stored names.
template <class Value>
struct NamedValue {
    Value value;
    const char* name;
};

// Empty for a value that the table lacks.
template <class Value, size_t N>
QString NameOf(const NamedValue<Value> (&table)[N], Value value) {
    for (const auto& row : table) {
        if (row.value == value)
            return QLatin1String(row.name);
    }
    return {};
}

// Ignores case.
template <class Value, size_t N>
Value ValueOf(const NamedValue<Value> (&table)[N], const QString& name, Value fallback) {
    for (const auto& row : table) {
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.value;
    }
    return fallback;
}
