/*
 * Keeps the first reason only: TakeUntold empties untold but leaves reported set, so later reports
 * are ignored until Reset.
 */
#include "engine/platform/SaveProblem.h"

#include <utility>

namespace engine {
namespace {

struct State {
    bool reported = false;
    std::optional<std::string> untold;
};

State& Problems() {
    static State state;
    return state;
}

}  // namespace

void SaveProblem::Report(std::string_view reason) {
    State& state = Problems();
    if (state.reported) return;
    state.reported = true;
    state.untold = std::string(reason);
}

std::optional<std::string> SaveProblem::TakeUntold() { return std::exchange(Problems().untold, std::nullopt); }

void SaveProblem::Reset() { Problems() = State{}; }

}  // namespace engine
