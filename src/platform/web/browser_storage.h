// Files the browser keeps across visits: a folder backed by IndexedDB, loaded before main()
// runs (browser_storage.js). Writes land in memory first; SaveBrowserStorage copies the folder
// to IndexedDB in the background.
#pragma once

namespace platform {

inline constexpr const char* kBrowserStorageDirectory = "/data";

// False when IndexedDB could not be read at start (private browsing, storage turned off): the
// folder then lives in memory for this visit only.
bool BrowserStorageLoaded();
// Writes the folder to IndexedDB, now or, with a save in flight, right after it.
void SaveBrowserStorage();

}  // namespace platform
