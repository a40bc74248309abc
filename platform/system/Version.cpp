#include "platform/system/Version.h"

QString GetProductVersion() {
    return CASTORA_VERSION;
}
