#include "engine/core/Log.h"

#include <cstdio>
#include <set>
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
};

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

void WriteLine(std::FILE* out, LogLevel level, std::string_view channel, std::string_view text) {
    if (level == LogLevel::Info) {
        std::fprintf(out, "%.*s\n", int(text.size()), text.data());
    } else if (level == LogLevel::Debug) {
        std::fprintf(out, "[%.*s] %.*s\n", int(channel.size()), channel.data(), int(text.size()), text.data());
    } else {
        std::fprintf(out, "%s: %.*s\n", LevelName(level), int(text.size()), text.data());
    }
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
    if (path.empty()) return true;
    state.file = std::fopen(path.c_str(), "a");
    return state.file != nullptr;
}

void Log::Write(LogLevel level, std::string_view channel, std::string_view text) {
    auto& state = State();
    // Debug lines reach here only from a channel someone switched on, so they are wanted on screen.
    const bool echo = level != LogLevel::Info || state.verbose;
    if (state.toStandardError && echo) WriteLine(stderr, level, channel, text);
    if (state.file) {
        WriteLine(state.file, level, channel, text);
        std::fflush(state.file);
    }
    // A sink may remove itself while it runs, so walk a copy.
    const auto sinks = state.sinks;
    for (const auto& [id, sink] : sinks) sink(level, channel, text);
}

}  // namespace engine
