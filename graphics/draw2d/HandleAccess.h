#pragma once

#include "graphics/draw2d/GfxTypes.h"

#include <type_traits>
#include <utility>

// Inside this folder only: the null checks that every flat function begins with.

// Runs the action unless one of the pointers is null.
template <class Action, class... Pointees>
GfxStatus IfGiven(Action action, const Pointees*... pointers) {
    if ((... || (pointers == nullptr)))
        return GfxStatus::InvalidArgument;
    if constexpr (std::is_void_v<decltype(action())>) {
        action();
        return GfxStatus::Ok;
    } else {
        return action();
    }
}

template <class Record, class Value>
GfxStatus ReadField(const Record* record, Value Record::*field, Value* value) {
    return IfGiven([&] { *value = record->*field; }, record, value);
}

template <class Record, class Value>
GfxStatus WriteField(Record* record, Value Record::*field, const Value& value) {
    return IfGiven([&] { record->*field = value; }, record);
}

template <class Record>
GfxStatus NewHandle(Record record, Record** handle) {
    return IfGiven([&] { *handle = new Record(std::move(record)); }, handle);
}

template <class Record>
GfxStatus CopyHandle(const Record* source, Record** handle) {
    return IfGiven([&] { *handle = new Record(*source); }, source, handle);
}

template <class Record>
GfxStatus DeleteHandle(Record* handle) {
    return IfGiven([&] { delete handle; }, handle);
}
