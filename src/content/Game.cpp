#include "content/Game.h"

#include "engine/core/Scene.h"

bool InstallGame(engine::Scene&, std::string*) { return true; }
