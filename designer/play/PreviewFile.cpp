#include "designer/play/PreviewFile.h"

#include "platform/system/File.h"

CPreviewFile::CPreviewFile(const QString& programFolder, const QString& extension) {
    const QString folder = programFolder + "Temp/";
    m_file.setFileTemplate(folder + "PrwXXXXXX." + extension);
    if (CreateFolder(folder))
        m_file.open();
}
