#pragma once
#include <cstdint>

#include "engine/core/SceneService.h"

/// Keeps the chosen mode's level counter on one level for a whole run (--stay-on-level), so that a
/// long run of bot battles meets the same enemies every time: every scene load puts the counter
/// back before the next scene reads it. A victory still records and saves its level as usual.
class LevelPin : public engine::SceneService {
public:
    using SceneService::SceneService;

    /// The level every scene is built with from now on.
    void Pin(std::int32_t level) { m_level = level; }

    void OnSceneUnloaded() override;

private:
    std::int32_t m_level = 0;
};
