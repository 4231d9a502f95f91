#pragma once
#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Makes the samples of deferred clips on a thread of its own, in the order given, so that they are
/// ready before the game first plays them and the main thread never waits on the synthesiser. A clip
/// asked for before the thread gets to it is made on demand as usual, once. Destroying the preparer
/// stops it after the clip in hand.
class ClipPreparer {
public:
    explicit ClipPreparer(std::vector<AudioClipPtr> clips);
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    /// Blocks until every clip is made.
    void Wait();

private:
    std::vector<AudioClipPtr> m_clips;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace engine
