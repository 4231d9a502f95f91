#include "content/Game.h"

#include "engine/core/Scene.h"

void InstallGame(engine::Scene&) {}
