#pragma once
#include <set>
#include <string>

/// Reads the level files (assets/levels/Level_N.json and Level_Defaul.json) and registers their
/// templates "Levels/Level_N" and "Levels/Level_Defaul". A fixed level holds its enemies as inactive
/// children in arrival order; every enemy template a level names must be one of enemyTemplates.
/// False, with error naming the file and the field, when a level file is unusable.
bool RegisterLevelTemplates(const std::string& assetsDir, const std::set<std::string>& enemyTemplates, std::string* error);
