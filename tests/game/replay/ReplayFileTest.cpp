/*
 * Checks that a replay tape survives being written to bytes and read back, and that bytes which
 * form no valid tape are refused with a message naming the trouble. EveryKind builds one valid
 * tape, and WriteReplay turns it into the bytes the tests start from. One test compares what comes
 * back, one cuts the bytes short at each length, and one damages a single thing per case, either
 * in the tape before writing or in the bytes afterwards. Read passes them to ReadReplay and hands
 * its message on.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "content/ReplayFile.h"
#include "engine/platform/Application.h"

namespace {

using engine::InputEvent;
using engine::PointerEvent;

/// A short battle with every kind of event, step, focus change and screen change the tape keeps.
ReplayFile EveryKind() {
    ReplayFile replay;
    ReplayFile::Start& s = replay.start;
    s.gameVersion = engine::Application::version();
    s.seed = 0x0123456789abcdefull;
    s.mode = TheEnumManager::GAME_MODE::nightmare;
    s.level = 12;
    s.highScore = 4200;
    s.coins = 77;
    s.weapon = TheEnumManager::WEAPON::weapon_2;
    s.hat = TheEnumManager::HAT::hat_1;
    s.supports = {1, 0, 3, 9};
    s.debugMode = true;
    s.rewardedVideoProvider = "house";
    s.storeProvider = "sandbox";
    s.held.pointer = {640.5f, 360.25f};
    s.held.buttons = {true, false, false};
    s.held.keys = {engine::KeyCode::LeftShift};
    s.held.pad = {engine::GamepadButton::LeftShoulder};
    s.held.axes[0] = -0.5f;
    replay.frameCount = 130;
    replay.frames.push_back({1, 1.0 / 60.0, std::nullopt, std::nullopt, {InputEvent(PointerEvent{PointerEvent::Kind::Press, {10.5f, 20.75f}, 0})}});
    // The release lies where the move before it ended, which covers a pointer event whose position
    // does not change. Button 2 shows that the button number is kept too.
    replay.frames.push_back({2, std::nullopt, std::nullopt, std::nullopt,
                             {InputEvent(PointerEvent{PointerEvent::Kind::Move, {11.0f, 19.0f}, 0}),
                              InputEvent(PointerEvent{PointerEvent::Kind::Release, {11.0f, 19.0f}, 2})}});
    replay.frames.push_back({61, 0.0167, false, std::array<std::int32_t, 2>{1600, 900},
                             {InputEvent(engine::KeyEvent{engine::KeyCode::Space, true, false}),
                              InputEvent(engine::KeyEvent{engine::KeyCode::Space, true, true}), InputEvent(engine::TextEvent{"é!"}),
                              InputEvent(engine::PadButtonEvent{engine::GamepadButton::A, true}),
                              InputEvent(engine::PadAxisEvent{engine::GamepadAxis::RightTrigger, 1.0f})}});
    // A focus change alone is enough for a frame to be kept, even with no events in it. The record
    // sits on frame 130, the last one, and 130 frames need three checksums: for frames 60, 120 and
    // 130.
    replay.frames.push_back({130, std::nullopt, true, std::nullopt, {}});
    replay.checksums = {0x11111111u, 0x22222222u, 0xdeadbeefu};
    return replay;
}

std::optional<ReplayFile> Read(std::string_view bytes, std::string* error = nullptr) {
    std::string ignored;
    return ReadReplay(bytes, error ? error : &ignored);
}

}  // namespace

TEST(ReplayFile, EveryFieldAndEventKindReadsBackAsWritten) {
    const ReplayFile replay = EveryKind();
    const std::string bytes = WriteReplay(replay);
    std::string error;
    const auto read = Read(bytes, &error);
    ASSERT_TRUE(read) << error;
    // Writing the tape again compares the written fields all at once. The separate checks below
    // are still needed, because a field that writer and reader both got wrong in the same way
    // could give equal bytes.
    EXPECT_EQ(WriteReplay(*read), bytes);
    EXPECT_EQ(read->start.seed, replay.start.seed);
    EXPECT_EQ(read->start.mode, TheEnumManager::GAME_MODE::nightmare);
    EXPECT_EQ(read->start.supports, replay.start.supports);
    EXPECT_EQ(read->start.held.keys, replay.start.held.keys);
    ASSERT_EQ(read->frames.size(), 4u);
    EXPECT_EQ(read->frames[0].step, 1.0 / 60.0) << "the fixed frame is kept exactly";
    EXPECT_EQ(read->frames[2].step, 0.0167) << "a measured step keeps its tenths of a millisecond";
    EXPECT_EQ(read->frames[2].screen, (std::array<std::int32_t, 2>{1600, 900}));
    // An empty optional does not equal false, so this also proves that the focus change was
    // recorded.
    EXPECT_EQ(read->frames[2].focused, false);
    const auto& release = std::get<PointerEvent>(read->frames[1].events[1]);
    EXPECT_EQ(release.kind, PointerEvent::Kind::Release);
    EXPECT_EQ(release.button, 2);
    EXPECT_EQ(release.position.y, 19.0f) << "an event where the one before it was";
    EXPECT_EQ(std::get<engine::TextEvent>(read->frames[2].events[2]).text, "é!");
    EXPECT_TRUE(std::get<engine::KeyEvent>(read->frames[2].events[1]).repeat);
    EXPECT_EQ(read->checksums, replay.checksums);
    EXPECT_EQ(ReplayFile::ChecksumFrames(130), (std::vector<std::int64_t>{60, 120, 130}));
    // 120 is itself a multiple of 60, so the last frame adds no second mark.
    EXPECT_EQ(ReplayFile::ChecksumFrames(120), (std::vector<std::int64_t>{60, 120}));
}

TEST(ReplayFile, EveryCutShortFileIsRefusedSayingWhere) {
    const std::string bytes = WriteReplay(EveryKind());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        EXPECT_FALSE(Read(bytes.substr(0, size), &error)) << size;
        EXPECT_NE(error.find("not a replay this game can play: "), std::string::npos) << size << ": " << error;
    }
}

TEST(ReplayFile, HostileFieldsAreRefusedNamingTheField) {
    // The writer puts out-of-range values into the bytes as they are, so the refusal under test
    // has to come from the reader.
    const auto withFrames = [](auto change) {
        ReplayFile replay = EveryKind();
        change(replay);
        return WriteReplay(replay);
    };
    const auto pointerAt = [](float x) {
        return [x](ReplayFile& r) { std::get<PointerEvent>(r.frames[0].events[0]).position.x = x; };
    };
    const std::string good = WriteReplay(EveryKind());
    std::string badMark = good;
    badMark[0] = 'X';
    std::string otherFormat = good;
    otherFormat[8] = 2;
    const struct Case {
        const char* name;
        // The padded number case relies on the tail of the file: three checksums of 4 bytes make
        // the last 12, and the byte before them is the count, 3. It is replaced by 0x83 0x00,
        // which spells the same 3 in two bytes where one would do. The explicit length of 2 keeps
        // the zero byte in the string. The weapon case swaps 8 characters for 8, so no length
        // stored before the name goes wrong.
        std::string bytes;
        // A part of the expected message. For the frame past the last, 1106 is 69 * 16 + 2, with
        // 69 the distance from frame 61 to frame 130, while the limit 639 is 39 * 16 + 15 for the
        // 39 frames left up to 100. That tape also has a checksum too many, so the expected text
        // depends on frames being read before checksums.
        std::string says;
    } cases[] = {
        {"another mark", badMark, "does not begin with the replay mark"},
        {"another format", otherFormat, "format version 2, this game reads 1"},
        {"another game version", withFrames([](ReplayFile& r) { r.start.gameVersion = "0.0.1-old"; }),
         "recorded by Arcfall 0.0.1-old, this is Arcfall " + engine::Application::version()},
        {"a level of 0", withFrames([](ReplayFile& r) { r.start.level = 0; }), "level 0 is outside 1..100000"},
        {"a pointer off in the distance", withFrames(pointerAt(3.0e7f)), "pointer x is not a number within"},
        {"a pointer at NaN", withFrames(pointerAt(std::numeric_limits<float>::quiet_NaN())), "pointer x is not a number"},
        {"a stick past its end", withFrames([](ReplayFile& r) { std::get<engine::PadAxisEvent>(r.frames[2].events[4]).value = 1.5f; }),
         "pad axis value is not a number within"},
        {"a frame past the last", withFrames([](ReplayFile& r) { r.frameCount = 100; }), "frame record 1106 is outside 16..639"},
        {"a battle longer than a tape holds", withFrames([](ReplayFile& r) { r.frameCount = ReplayFile::kMaxFrames + 1; }),
         "frame count 216001 is outside 1..216000"},
        {"a missing checksum", withFrames([](ReplayFile& r) { r.checksums.pop_back(); }), "checksum count 2 is outside 3..3"},
        {"text longer than typed", withFrames([](ReplayFile& r) { r.start.storeProvider = std::string(65, 'x'); }),
         "store provider 65 is outside 0..64"},
        {"an item the game lacks", std::string(good).replace(good.find("weapon_2"), 8, "weapon_X"), "weapon 'weapon_X' is not one the game knows"},
        {"a padded number", good.substr(0, good.size() - 13) + std::string("\x83\x00", 2) + good.substr(good.size() - 12),
         "checksum count is not a number"},
        {"bytes after the end", good + '\0', "bytes follow the last checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Read(c.bytes, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
