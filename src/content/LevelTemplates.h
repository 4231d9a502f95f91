#pragma once
#include <set>
#include <string>
#include <string_view>

/// Reads the level files (assets/levels/Level_N.json and Level_Defaul.json) and registers their
/// templates "Levels/Level_N" and "Levels/Level_Defaul". A fixed level holds its enemies as inactive
/// children in arrival order; every enemy template a level names must be one of enemyTemplates.
/// False, with error naming the file and the field, when a level file is unusable.
bool RegisterLevelTemplates(const std::string& assetsDir, const std::set<std::string>& enemyTemplates, std::string* error);
/// Reads one level file's text as the registration does, without registering anything. False, with
/// error naming fileName and the field, when the level is unusable.
bool ReadLevelText(std::string_view text, const std::string& fileName, const std::set<std::string>& enemyTemplates, std::string* error);
