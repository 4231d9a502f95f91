#pragma once
#include <string>

namespace engine {

/// SDL's subsystems for one run of the program, opened before the scene and closed after it (the
/// scene's textures and sounds belong to them): video and events, fonts, images, and the sound
/// output, which is opened apart (OpenSound) because finding a sound device can take a tenth of a
/// second that a window need not wait for. Headless runs use SDL's dummy video driver, so nothing appears and no display is needed,
/// while drawing (for a screenshot) works the same; they open a sound output only when the
/// environment names a real audio driver (SDL_AUDIODRIVER=disk records the sound to a file).
class MediaSession {
public:
    explicit MediaSession(bool headless);
    /// Opens the sound output, if this run has one; without a device the game plays silently.
    void OpenSound();
    ~MediaSession();
    MediaSession(const MediaSession&) = delete;
    MediaSession& operator=(const MediaSession&) = delete;

    /// False when video could not start; error() says why.
    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

private:
    bool m_headless = false;
    bool m_ok = false;
    std::string m_error;
};

}  // namespace engine
