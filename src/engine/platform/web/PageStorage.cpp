#include "engine/platform/web/PageStorage.h"

#include <emscripten/emscripten.h>

namespace {

// The page's script (page.js) owns the mount and the copying.
EM_JS(void, arcfall_persist_home, (), {
    if (Module.arcfallPersist) Module.arcfallPersist();
});

}  // namespace

namespace engine {

void PageStorage::Persist() { arcfall_persist_home(); }

}  // namespace engine
