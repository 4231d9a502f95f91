#pragma once

namespace engine {

/// The page's lasting storage. The page keeps the program's home folder (its save data and settings)
/// in the browser's IndexedDB: the page loads it before the program starts, and each file written
/// is copied back, so progress survives a reload and a closed tab.
class PageStorage {
public:
    /// Copies the home folder to the browser's storage soon. A copy already running is followed by
    /// one more, so the last write always reaches the storage.
    static void Persist();
};

}  // namespace engine
