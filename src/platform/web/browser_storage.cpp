#include "platform/web/browser_storage.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(int, browser_storage_loaded, (), { return Module.browserStorage && Module.browserStorage.loaded ? 1 : 0; });
EM_JS(void, browser_storage_save, (), {
    if (Module.browserStorage) Module.browserStorage.save();
});

}  // namespace

namespace platform {

bool BrowserStorageLoaded() { return browser_storage_loaded() != 0; }

void SaveBrowserStorage() { browser_storage_save(); }

}  // namespace platform
