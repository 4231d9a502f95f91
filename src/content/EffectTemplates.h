#pragma once
#include <string>

#include "battle/flow/TheEnumManager.h"

/// Registers the templates of the battle's pooled effects ("Prefabs/Effects/<name>").
void RegisterEffectTemplates();
/// The template path of a pool kind's effect; empty for kinds that are not effects.
std::string EffectTemplatePath(TheEnumManager::POOL kind);
