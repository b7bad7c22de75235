/*
 * Passes a save request on to the page's browserStorage object, and does nothing where the page
 * has none.
 */
#include "platform/web/browser_storage.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, browser_storage_save, (), {
    if (Module.browserStorage) Module.browserStorage.save();
});

}  // namespace

namespace platform {

void SaveBrowserStorage() { browser_storage_save(); }

}  // namespace platform
