#pragma once

#include <QString>

// Everything that processes find by name lives in one private folder: $CASTORA_RUNTIME_DIR, else
// $XDG_RUNTIME_DIR/castora, else /dev/shm/castora-<uid>.

// The sub-folder for one kind of object ("shm", "port", "video"), made on demand, without a closing "/". Empty
// when it cannot be made, or the runtime folder belongs to another user. Both folders are made private (0700).
QString GetRuntimeFolder(const QString& kind);
// Why GetRuntimeFolder gives nothing, as a sentence that names the folder; empty when it gives a folder.
QString GetRuntimeFolderProblem(const QString& kind);

// The file that stands for a named object. "/", "%" and a leading "." are percent-encoded, so no name leads out
// of the folder. Empty for an empty name, and when there is no folder.
QString GetRuntimePath(const QString& kind, const QString& name);
