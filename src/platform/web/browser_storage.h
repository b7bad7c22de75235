// Files the browser keeps across visits: a folder backed by IndexedDB, loaded before main()
// runs (browser_storage.js). Writes land in memory first; SaveBrowserStorage copies the folder
// to IndexedDB in the background. Where IndexedDB cannot be read the folder is read-only, so
// that the settings store keeps its values in memory and the game says so.
#pragma once

namespace platform {

inline constexpr const char* kBrowserStorageDirectory = "/data";

// Writes the folder to IndexedDB, now or, with a save in flight, right after it.
void SaveBrowserStorage();

}  // namespace platform
