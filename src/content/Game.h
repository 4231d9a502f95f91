#pragma once
#include <set>
#include <string>

#include "data/TheWeaponManager.h"

namespace engine {
class Scene;
}

/// The game's entry point: registers its templates and scenes with the engine and creates the
/// long-lived objects that exist before the first scene. Called once, after the configuration and
/// the paths are set up and before the first frame. False when the game's data cannot be used; error
/// then names the file and the field at fault.
bool InstallGame(engine::Scene& scene, std::string* error);
/// Every template an enemy kind's record can be made from: the only ones a level may name.
std::set<std::string> EnemyTemplates(const TheWeaponManager::Def& catalog);
