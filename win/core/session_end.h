// The answer to the system's question whether the session may end. Nothing
// is thrown away without being asked: with save, each changed buffer that
// visits a file is saved (its own questions allowed); a buffer left unsaved
// keeps its incremental log, written now if changes are pending, and neither
// its log nor the list file goes. Otherwise, and when everything was saved,
// the logs are cleaned up as at a normal exit.
#pragma once

// A buffer visiting a file has unsaved changes.
bool session_has_changes();
// True when no unsaved change is left.
bool session_end(bool save);
