#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// The platform log: diagnostic lines for developers, never shown to players. Every line goes to the
/// log file and to every attached sink (tests attach their own to read them). Standard error shows
/// only warnings, errors and the lines of the debug channels switched on, so that the terminal keeps
/// the program's own output readable; verbose mode echoes every line there.
/// Debug lines belong to a named channel and are dropped unless that channel was switched on.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view channel, std::string_view text)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    /// A line on a debug channel; costs one look-up when the channel is off.
    static void Debug(std::string_view channel, std::string_view text);

    static void EnableChannel(std::string_view channel);
    static bool IsChannelEnabled(std::string_view channel);
    static void DisableAllChannels();

    /// Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Writes to standard error (on by default; the headless tests switch it off to keep output clean).
    static void SetStandardErrorEnabled(bool enabled);
    /// Echoes information lines to standard error as well (off by default).
    static void SetVerbose(bool verbose);
    /// Appends every line to this file from now on; an empty path closes it. Returns false if it cannot
    /// open. Past 1 MiB the file moves to "<path>.1" (replacing the one there) and starts again.
    static bool OpenFile(const std::string& path);

private:
    static void Write(LogLevel level, std::string_view channel, std::string_view text);
};

}  // namespace engine
