// libFuzzer's driver for the reader that $CASTORA_FUZZ_READER names. The first argument is the corpus folder, which
// gets the reader's seeds. Without a reader it lists their names.

#include "platform/system/File.h"
#include "tests/fuzz/Readers.h"

#include <iostream>

namespace {

const Reader* g_Reader = nullptr;

const CScratchFolder& GetFolder() {
    static const CScratchFolder folder;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const QByteArray name = qgetenv("CASTORA_FUZZ_READER");
    for (const Reader& reader : GetReaders()) {
        if (name.isEmpty())
            std::cout << reader.name << '\n';
        else if (name == reader.name)
            g_Reader = &reader;
    }
    if (!g_Reader || *argc < 2)
        exit(name.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE);

    qputenv("CASTORA_RUNTIME_DIR", GetFolder().Path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int number = 0;
    for (const QByteArray& seed : g_Reader->makeSeeds(GetFolder()))
        AppendToFile(QString("%1/seed-%2").arg((*argv)[1]).arg(++number), seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_Reader->read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), GetFolder());
    return 0;
}
