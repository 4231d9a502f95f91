/*
 * Reads the input as a replay; a refusal must carry an error text, and an accepted replay must
 * hold together and write back unchanged.
 */
#include "FuzzTargets.h"

#include "content/ReplayFile.h"

namespace fuzz {

void ReplayFile(Input input) {
    QuietLog();
    std::string error;
    const auto replay = ReadReplay(TextOf(input), &error);
    Require(replay || !error.empty(), "a replay that is refused says why");
    if (!replay) return;
    // The leading :: is needed because inside fuzz the plain name ReplayFile is this function.
    Require(replay->checksums.size() == ::ReplayFile::ChecksumFrames(replay->frameCount).size(),
            "an accepted replay has a checksum for every checked frame");
    // Starting at 0 makes 1 the lowest index; indexes 1, 3, 3 stop at the repeat.
    std::int64_t previous = 0;
    for (const auto& frame : replay->frames) {
        Require(frame.index > previous && frame.index <= replay->frameCount, "an accepted replay's frames ascend within the battle");
        Require(frame.events.size() <= ::ReplayFile::kMaxEventsPerFrame, "an accepted replay's frames hold a bounded number of events");
        previous = frame.index;
    }
    // What was read writes back to the very same bytes: no field is read loosely.
    Require(WriteReplay(*replay) == TextOf(input), "an accepted replay writes back to the same bytes");
}

}  // namespace fuzz
