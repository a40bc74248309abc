#include "playout/model/NamedField.h"

#include "common/foundation/NumberText.h"

namespace {

template <class Value>
bool Store(Value& field, const Value& value) {
    return std::exchange(field, value) != value;
}

} // namespace

QString FieldToText(const QString& value) {
    return value;
}

QString FieldToText(int64_t value) {
    return QString::number(value);
}

bool FieldFromText(QString& value, const QString& text) {
    return Store(value, text);
}

bool FieldFromText(int32_t& value, const QString& text) {
    return Store(value, ParseInt(text));
}

bool FieldFromText(int64_t& value, const QString& text) {
    return Store(value, ParseItemTime(text));
}

int64_t ParseItemTime(const QString& text) {
    return std::clamp(ParseInt64(text), -kMaxItemTime, kMaxItemTime);
}
