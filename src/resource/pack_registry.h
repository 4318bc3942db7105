#pragma once
// Registration of the pack archives at start-up and the entry index that finds an entry by
// name: every archive of the game folder and its "pac" folder (or the one appended to the
// executable), update archives 1..9 replacing entries of the others, and one index of all
// entries sorted by name hash.

#include <string_view>

#include "resource/file_ref.h"

// Start-up step 10: 0, or -1 after a reported error (901040 an archive that cannot be opened
// or whose directory is damaged, 104110, 104111, 104120, 104130, 104140, 104150). Sets
// g_ReleaseData when an entry "ksbin\kscfg.kbn" exists.
int RegisterPackArchives();

// 2 with `ref` filled (kind, entry position, archive number, type, position of the record's
// compression byte), or 0 when no archive holds `name`. Names are hashed exactly as passed and
// then compared without regard to ASCII case. The directories stay in memory after
// registration, so a lookup reads no file.
int FindPackEntry(FileRef& ref, std::string_view name);
