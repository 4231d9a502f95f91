/*
 * Keeps one table from asset path to template for the whole program, created on first use.
 * Replacing a builder updates the existing entry in place, so pointers from Load survive it;
 * Unregister and Clear free the entries they remove, which ends those pointers.
 */
#include "engine/core/Resources.h"

#include <map>
#include <memory>

namespace engine {
namespace {
// Templates live behind stable pointers so a Load result stays valid when others are registered.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
    return registry;
}
}  // namespace

void Resources::Register(std::string path, TemplateBuilder build) {
    // The key is copied from path, so path can still be moved into a new Template below.
    auto& slot = Registry()[path];
    if (slot) {
        slot->build = std::move(build);
    } else {
        slot = std::make_unique<Template>(Template{std::move(path), std::move(build)});
    }
}

const Template* Resources::Load(std::string_view path) {
    auto& registry = Registry();
    auto it = registry.find(path);
    return it == registry.end() ? nullptr : it->second.get();
}

void Resources::Unregister(std::string_view path) {
    auto& registry = Registry();
    if (auto it = registry.find(path); it != registry.end()) registry.erase(it);
}

void Resources::Clear() { Registry().clear(); }

std::vector<std::string> Resources::Paths() {
    std::vector<std::string> paths;
    for (const auto& [path, t] : Registry()) paths.push_back(path);
    return paths;
}

}  // namespace engine
