#pragma once

#include <QString>

// File associations and the like are recorded in "Registry.ini" beside the executable, one section for each key;
// the user's desktop is not touched.

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

// Writes a value of the key root\parent\key; an empty name stands for the key's default value.
bool RegWriteString(RegistryRoot root, const QString& parent, const QString& key, const QString& valueName,
                    const QString& text);
