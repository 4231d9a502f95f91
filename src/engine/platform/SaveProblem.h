#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The first problem in a run that keeps the player's files from being saved, held until the game
/// has told the player. Later problems are only logged by whoever met them: one notice a run is
/// enough, and a notice per failed save would bury the game.
class SaveProblem {
public:
    /// Remembers reason ("PlayerData.xml cannot be written (No space left on device)") for the
    /// player, unless a problem was already reported in this run.
    static void Report(std::string_view reason);
    /// The reason to tell the player, once; none when there is nothing new to tell.
    static std::optional<std::string> TakeUntold();
    /// Forgets every report (a restart, in tests).
    static void Reset();
};

}  // namespace engine
