#pragma once

#include <QByteArray>
#include <QString>

// A file compiled into the program: common/kit/resources/tick.svg is "common/kit/tick.svg". Empty when there is
// no such file. Any thread may call.
QByteArray LoadResource(const QString& name);
