#include "engine/platform/web/PageLinks.h"

#include <emscripten/emscripten.h>

namespace {

// "noopener": the game's links lead to other sites, which get no handle on the game's page.
EM_JS(void, arcfall_open_in_new_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

}  // namespace

namespace engine {

bool OpenInNewTab(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    arcfall_open_in_new_tab(argv.back().c_str());
    return true;
}

}  // namespace engine
