#include "media/audio/XDynamicsParams.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"

#include <QStringList>

int CXDynamicsParams::FromString(const QString& text) {
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    int count = 0;
    for (double* setting : {&attack, &decay, &knee, &gain, &initialLevel}) {
        bool isNumber = false;
        words.value(count).toDouble(&isNumber);
        if (!isNumber)
            break;
        *setting = WcsToDoubleC(words[count++]);
    }
    return count;
}

QString CXDynamicsParams::ToString() const {
    return Format("%.2f %.2f %.2f %.2f %.2f", attack, decay, knee, gain, initialLevel);
}
