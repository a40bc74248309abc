#pragma once

#include <QTemporaryFile>

// A file in the program's "Temp" folder through which a page travels to a render server. It goes with this object.
class CPreviewFile {
public:
    CPreviewFile(const QString& programFolder, const QString& extension);

    // Empty when it could not be made.
    QString GetPath() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
};
