#include "engine/core/Log.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    std::set<std::string, std::less<>> channels;
    int nextSinkId = 1;
    bool toStandardError = true;
    bool verbose = false;
    std::FILE* file = nullptr;
    std::string filePath;
    /// Bytes in the log file now, for its rotation.
    long fileBytes = 0;
};

/// The log file is rotated past this size, in bytes, keeping one older file beside it: a run that
/// fails the same way for hours must not fill the disk it cannot save to.
constexpr long kRotateBytes = 1L << 20;

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}

/// The bytes written, or a negative number on failure.
int WriteLine(std::FILE* out, LogLevel level, std::string_view channel, std::string_view text) {
    if (level == LogLevel::Info) return std::fprintf(out, "%.*s\n", int(text.size()), text.data());
    if (level == LogLevel::Debug) {
        return std::fprintf(out, "[%.*s] %.*s\n", int(channel.size()), channel.data(), int(text.size()), text.data());
    }
    return std::fprintf(out, "%s: %.*s\n", LevelName(level), int(text.size()), text.data());
}

void OpenForAppending(LogState& state) {
    state.file = std::fopen(state.filePath.c_str(), "a");
    state.fileBytes = state.file && std::fseek(state.file, 0, SEEK_END) == 0 ? std::ftell(state.file) : 0;
}

/// Moves a full log to "<path>.1", replacing the older one, and starts the file again.
void RotateIfFull(LogState& state) {
    if (state.fileBytes < kRotateBytes) return;
    std::fclose(state.file);
    std::rename(state.filePath.c_str(), (state.filePath + ".1").c_str());
    OpenForAppending(state);
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, {}, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, {}, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, {}, text); }

void Log::Debug(std::string_view channel, std::string_view text) {
    if (IsChannelEnabled(channel)) Write(LogLevel::Debug, channel, text);
}

void Log::EnableChannel(std::string_view channel) { State().channels.emplace(channel); }

bool Log::IsChannelEnabled(std::string_view channel) {
    const auto& channels = State().channels;
    return !channels.empty() && channels.find(channel) != channels.end();
}

void Log::DisableAllChannels() { State().channels.clear(); }

int Log::AddSink(Sink sink) {
    auto& state = State();
    state.sinks.emplace_back(state.nextSinkId, std::move(sink));
    return state.nextSinkId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStandardErrorEnabled(bool enabled) { State().toStandardError = enabled; }

void Log::SetVerbose(bool verbose) { State().verbose = verbose; }

bool Log::OpenFile(const std::string& path) {
    auto& state = State();
    if (state.file) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    state.filePath = path;
    if (path.empty()) return true;
    OpenForAppending(state);
    if (state.file) RotateIfFull(state);
    return state.file != nullptr;
}

void Log::Write(LogLevel level, std::string_view channel, std::string_view text) {
    auto& state = State();
    // Debug lines reach here only from a channel someone switched on, so they are wanted on screen.
    const bool echo = level != LogLevel::Info || state.verbose;
    if (state.toStandardError && echo) WriteLine(stderr, level, channel, text);
    if (state.file) {
        const int written = WriteLine(state.file, level, channel, text);
        std::fflush(state.file);
        if (written > 0) state.fileBytes += written;
        RotateIfFull(state);
    }
    // A sink may remove itself while it runs, so walk a copy.
    const auto sinks = state.sinks;
    for (const auto& [id, sink] : sinks) sink(level, channel, text);
}

}  // namespace engine
