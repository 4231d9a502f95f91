/*
 * One worker thread walks the clip list and calls Prepare on each clip that is not null, checking
 * m_stop between clips; Wait and the destructor both join it.
 */
#include "engine/audio/ClipPreparer.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

ClipPreparer::ClipPreparer(std::vector<AudioClipPtr> clips) : m_clips(std::move(clips)) {
    try {
        m_thread = std::thread([this] {
            for (const AudioClipPtr& clip : m_clips) {
                if (m_stop.load(std::memory_order_relaxed)) return;
                if (clip) clip->Prepare();
            }
        });
    } catch (const std::system_error& e) {
        // Without a thread every clip is still made, on demand.
        Log::Warning(std::string("audio: cannot prepare sounds ahead (") + e.what() + ")");
    }
}

ClipPreparer::~ClipPreparer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void ClipPreparer::Wait() {
    // After this join, or when the thread failed to start, joinable is false, so the destructor
    // does not join again.
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace engine
