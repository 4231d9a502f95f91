#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace engine {

class FrameLoop;
class WindowRunner;

#ifndef ARCFALL_PAGE_ASSETS_DIR
#error "ARCFALL_PAGE_ASSETS_DIR names where the build's data file puts the shipped assets"
#endif

/// Where the build's data file puts the shipped assets in the page's file system.
inline constexpr const char* kPageAssetsDir = ARCFALL_PAGE_ASSETS_DIR;

/// The program's command line in a browser, read from the page's address (?bot=1&battles=1&seed=7).
class PageCommandLine {
public:
    explicit PageCommandLine(const std::vector<GameFlag>& gameFlags);
    int argc() const { return int(m_pointers.size()); }
    const char* const* argv() const { return m_pointers.data(); }
    /// Why the address could not be read; empty when it could.
    const std::string& error() const { return m_error; }

private:
    std::vector<std::string> m_arguments;
    std::string m_error;
    std::vector<const char*> m_pointers;
};

/// Runs the program's frames in a browser page, in the window the window runner opened (the page's
/// canvas): one frame per animation frame of the page, each taking the real time since the last, the
/// page given back to the browser in between. Returns when the program quits or maxFrames frames
/// have run, as the desktop's runner does.
class PageRunner {
public:
    PageRunner(FrameLoop& loop, WindowRunner& window);

    std::int64_t Run(std::optional<std::int64_t> maxFrames);

private:
    FrameLoop& m_loop;
    WindowRunner& m_window;
};

}  // namespace engine
