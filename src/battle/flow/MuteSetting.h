#pragma once

namespace engine {
class AudioSource;
}

/// A mute switch kept in the stored settings as "on" or "off"; absent reads as "on".
struct MuteSetting {
    const char* key;

    /// Whether the stored choice is to be silent.
    bool StoredMute() const;
    /// Mutes or unmutes the source (a muted source plays on silently) and stores what it now is,
    /// saving the settings at once.
    void Apply(engine::AudioSource* source, bool mute) const;
};
