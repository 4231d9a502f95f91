#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/TheEnumManager.h"
#include "engine/input/Input.h"

/// One battle as a file: how it started and what the devices did in each frame, enough for the
/// engine to play it again exactly; docs/replay-format.md describes the bytes. Files come from
/// strangers, so Read checks every field and bounds every size before it trusts it.
struct ReplayFile {
    static constexpr std::uint16_t kFormatVersion = 1;
    /// A battle state checksum is kept every this many frames, and for the last frame.
    static constexpr std::int64_t kChecksumEvery = 60;
    /// An hour of frames: far longer than any battle, small enough to hold in memory.
    static constexpr std::int64_t kMaxFrames = 60 * 60 * 60;
    static constexpr std::size_t kMaxEventsPerFrame = 256;
    static constexpr std::size_t kMaxTextBytes = 64;
    static constexpr std::size_t kMaxNameBytes = 64;
    static constexpr std::size_t kMaxHeldKeys = 32;
    static constexpr std::int32_t kMaxLevel = 100000;
    static constexpr std::int32_t kMaxCount = INT32_MAX;
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    /// What the battle started from.
    struct Start {
        std::string gameVersion;
        std::uint64_t seed = 0;
        TheEnumManager::GAME_MODE mode = TheEnumManager::GAME_MODE::campain;
        std::int32_t level = 1;
        /// The selected mode's best score and the coins: the victory popup books against them.
        std::int32_t highScore = 0;
        std::int32_t coins = 0;
        TheEnumManager::WEAPON weapon = TheEnumManager::WEAPON::weapon_defaul;
        TheEnumManager::HAT hat = TheEnumManager::HAT::none;
        TheEnumManager::SHIELD shield = TheEnumManager::SHIELD::none;
        TheEnumManager::ARMOR armor = TheEnumManager::ARMOR::none;
        /// The worn weapon's proficiency (an account's NFT weapon hits harder).
        std::int32_t weaponProficiency = 0;
        /// Units in stock of each support, in the order of TheEnumManager::SUPPORT.
        std::array<std::int32_t, 4> supports{};
        /// Settings that change play: the data root's test mode and the advert and store stand-ins.
        bool debugMode = false;
        std::string rewardedVideoProvider;
        std::string storeProvider;
        /// The drawing surface in pixels and the window's focus: pointer positions are read against them.
        std::int32_t screenWidth = 1280;
        std::int32_t screenHeight = 720;
        bool focused = true;
        /// The battle was entered through the loading overlay, which is still fading out over it.
        bool loadingShown = false;
        /// Music was playing: a battle that starts without draws a random track.
        bool musicPlaying = true;
        /// The devices as they were held when the battle began.
        engine::HeldInput held;
    };

    /// One frame that differs from the one before it: a new real step, focus or screen size, or events.
    struct Frame {
        /// Counted from 1, the frame the battle scene was built in.
        std::int64_t index = 0;
        std::optional<double> step;
        std::optional<bool> focused;
        std::optional<std::array<std::int32_t, 2>> screen;
        std::vector<engine::InputEvent> events;
    };

    Start start;
    /// Frames of the battle in all; the last is the one the result popup showed in.
    std::int64_t frameCount = 0;
    /// In ascending order of index, each within 1..frameCount.
    std::vector<Frame> frames;
    /// The checksum after frames kChecksumEvery, 2 × kChecksumEvery, … and after the last frame.
    std::vector<std::uint32_t> checksums;

    /// The frames that carry a checksum, in order.
    static std::vector<std::int64_t> ChecksumFrames(std::int64_t frameCount);
};

/// The file's bytes.
std::string WriteReplay(const ReplayFile& replay);
/// The replay in these bytes; none with error naming the field at fault (a file of another game
/// version names both versions).
std::optional<ReplayFile> ReadReplay(std::string_view bytes, std::string* error);
