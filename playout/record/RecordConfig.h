#pragma once

#include "media/record/RecordProfiles.h"

// The recording profile's file, at GetRecordConfigPath; see docs/recording.md.

// The default profile when there is none to read.
RecordProfiles LoadRecordProfile();
[[nodiscard]] bool SaveRecordProfile(const RecordProfiles& profile);
