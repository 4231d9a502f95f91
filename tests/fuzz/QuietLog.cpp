/*
 * Switches off the log's standard error output once, on the first call.
 */
#include "FuzzTargets.h"

#include "engine/core/Log.h"

namespace fuzz {

void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetStandardErrorEnabled(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace fuzz
