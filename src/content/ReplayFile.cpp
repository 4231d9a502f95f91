/*
 * Turns a ReplayFile into a compact string of bytes and back. WriteReplay and ReadReplay go
 * through the same sequence: mark, format version, start state, frame count, frame records,
 * checksums. Few fields are tagged, so each write function and its read function must change
 * together. The Reader remembers its first failure and then hands out harmless values, which lets
 * the parsing code run straight on and test for errors at a few points. Pointer places and
 * measured steps are stored relative to earlier ones, so both sides must update the Carried state
 * at the same moments.
 */
#include "content/ReplayFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/app/HeadlessRunner.h"
#include "engine/platform/Application.h"

namespace {

// Written without a length in front, so the reader takes exactly kMagic.size() bytes and compares
// them.
constexpr std::string_view kMagic = "ARCFALLR";
/// The fixed headless frame, stored as a code of its own: it is not a whole number of microseconds.
constexpr double kFixedFrameSeconds = engine::HeadlessRunner::kFrameSeconds;
/// Measured steps are kept in tenths of a millisecond, up to 10 s.
constexpr double kStepUnitsPerSecond = 1e4;
constexpr std::int64_t kMaxStepUnits = 100'000;
/// The first measured step is stored against one of 16.7 ms, a 60 Hz display's.
constexpr std::int64_t kUsualStepUnits = 167;
constexpr std::int32_t kMaxScreenSide = 16384;
constexpr float kMaxPointerPixels = 1.0e6f;
// Valid button numbers are 0 to one less than this; ReadHeld also uses it as the largest number of
// held buttons.
constexpr int kPadButtonCount = SDL_CONTROLLER_BUTTON_MAX;

// The flags fill the low four bits of a frame record's first number and say which fields follow.
// kFlagBits is not a flag but the shift that puts the index change above them, so a fifth flag
// would need a larger shift and a wider mask in ReadFrame.
enum FrameFlag : unsigned { kStep = 1, kFocus = 2, kScreen = 4, kEvents = 8, kFlagBits = 4 };
// Kept in the low three bits of an event's first byte, which leaves five bits for the event's own
// flags. The numbers are part of the format; 5 to 7 are refused.
enum EventType : unsigned { kPointer = 0, kKey = 1, kText = 2, kPadButton = 3, kPadAxis = 4 };

class Writer {
public:
    void Bytes(std::string_view bytes) { out += bytes; }
    // Keeps the low eight bits only; Varint and Fixed rely on that when they pass wider values.
    void Byte(unsigned value) { out += char(value & 0xffu); }
    // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
    // A full 64-bit value takes ten bytes.
    void Varint(std::uint64_t value) {
        while (value >= 0x80) {
            Byte(unsigned(value) | 0x80u);
            value >>= 7;
        }
        Byte(unsigned(value));
    }
    // Lowest byte first whatever the machine's own byte order, so 1 in two bytes is 01 00.
    void Fixed(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(unsigned(value >> (8 * i)));
    }
    // Stores the exact bits, so playback gets the same value without any rounding through text.
    void Float(float value) { Fixed(std::bit_cast<std::uint32_t>(value), 4); }
    void Text(std::string_view text) {
        Varint(text.size());
        Bytes(text);
    }
    std::string out;
};

/// Reads in order; the first failure is kept (naming the field) and every later read fails too.
class Reader {
public:
    // Only a view is kept: the bytes must outlive the Reader.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    bool atEnd() const { return m_at == m_bytes.size(); }
    // The position is where reading stands: at the start of a field that is cut short, but after
    // one that was read and found out of range.
    bool Fail(const std::string& what) {
        if (m_error.empty()) m_error = what + " (at byte " + std::to_string(m_at) + ")";
        return false;
    }

    std::string_view Bytes(std::size_t count, const char* field) {
        if (!ok()) return {};
        // Compares against what is left instead of adding count to m_at, so a huge count cannot
        // wrap around.
        if (m_bytes.size() - m_at < count) {
            Fail(std::string("the file ends inside ") + field);
            return {};
        }
        const std::string_view bytes = m_bytes.substr(m_at, count);
        m_at += count;
        return bytes;
    }
    // After a failure Bytes returns an empty view, the loop does not run and the result is 0. The
    // cast through uint8_t keeps bytes of 0x80 and above from spreading their sign into the higher
    // bits.
    std::uint64_t Fixed(int count, const char* field) {
        const std::string_view bytes = Bytes(std::size_t(count), field);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::uint64_t(std::uint8_t(bytes[i])) << (8 * i);
        return value;
    }
    unsigned Byte(const char* field) { return unsigned(Fixed(1, field)); }
    std::uint64_t Varint(const char* field) {
        std::uint64_t value = 0;
        // At most ten bytes are read. The tenth, at shift 63, has room for one bit, so it may only
        // be 0 or 1, and a 0 there counts as padding. 80 00 is refused as a longer way to write 0.
        for (int shift = 0; shift < 64 && ok(); shift += 7) {
            const unsigned byte = Byte(field);
            // One way to write each number: no padding bytes, nothing past 64 bits.
            if ((byte == 0 && shift > 0) || (shift == 63 && byte > 1)) break;
            value |= std::uint64_t(byte & 0x7fu) << shift;
            if ((byte & 0x80u) == 0) return value;
        }
        Fail(std::string(field) + " is not a number");
        return 0;
    }
    /// A count or value in lo..hi.
    std::int64_t Bounded(const char* field, std::int64_t lo, std::int64_t hi) {
        // The comparison is unsigned, so lo and hi must not be negative, and a number too large
        // for int64_t is caught as above hi before the cast. On failure the result is lo, which
        // keeps callers' later arithmetic within range.
        const std::uint64_t value = Varint(field);
        if (ok() && (value < std::uint64_t(lo) || value > std::uint64_t(hi))) {
            Fail(std::string(field) + " " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
            return lo;
        }
        return ok() ? std::int64_t(value) : lo;
    }
    float Float(const char* field, float limit) {
        const float value = std::bit_cast<float>(std::uint32_t(Fixed(4, field)));
        // The test is negated as a whole so that NaN and infinity are refused along with values
        // beyond the limit.
        if (ok() && !(std::isfinite(value) && std::fabs(value) <= limit)) {
            Fail(std::string(field) + " is not a number within ±" + std::to_string(limit));
        }
        return ok() ? value : 0.0f;
    }
    bool Bool(const char* field) {
        const unsigned value = Byte(field);
        if (ok() && value > 1) Fail(std::string(field) + " is neither 0 nor 1");
        return value == 1;
    }
    std::string Text(const char* field, std::size_t limit) {
        // The length is checked against the limit before a string is made, so a false length
        // cannot ask for a large allocation.
        const auto size = std::size_t(Bounded(field, 0, std::int64_t(limit)));
        return std::string(Bytes(size, field));
    }
    // Enums are stored by name, so reordering an enum does not change what a stored value means,
    // while renaming a value does. An unknown name records the failure and yields E{}.
    template <class E>
    E Name(const char* field) {
        const std::string name = Text(field, ReplayFile::kMaxNameBytes);
        const auto value = TheEnumManager::FromName<E>(name);
        if (ok() && !value) Fail(std::string(field) + " '" + name + "' is not one the game knows");
        return value.value_or(E{});
    }

private:
    std::string_view m_bytes;
    // Moved only by Bytes, and only after its length check, so it never passes the end.
    std::size_t m_at = 0;
    // Empty means no failure so far; Fail always adds the position, so a recorded failure is never
    // empty.
    std::string m_error;
};

/// Where the previous pointer event of the file was, bit for bit: a drag holds still for frames
/// and a release lets go where the last move was, so an event at the same place stores one flag
/// instead of two floats.
using PointerPlace = std::optional<std::array<std::uint32_t, 2>>;

/// What the frames before this one leave for it: the last pointer place and measured step.
struct Carried {
    // Empty until the first pointer event, which therefore has to spell out its coordinates.
    PointerPlace place;
    // Changed by measured steps only; a fixed frame in between leaves it as it was.
    std::int64_t stepUnits = kUsualStepUnits;
};
// Bit 7 of a pointer event's first byte, above the type (bits 0-2), kind (3-4) and button (5-6).
constexpr unsigned kSamePlace = 1u << 7;

// Comparing bits rather than floats keeps 0 and -0 apart, so the flag never alters a coordinate.
std::array<std::uint32_t, 2> BitsOf(engine::Vec2 at) { return {std::bit_cast<std::uint32_t>(at.x), std::bit_cast<std::uint32_t>(at.y)}; }

void WriteEvent(Writer& w, const engine::InputEvent& event, PointerPlace& place) {
    using engine::PointerEvent;
    if (const auto* e = std::get_if<PointerEvent>(&event)) {
        const bool same = place == BitsOf(e->position);
        // For example kind 2 with button 1 at an unchanged place gives 16 + 32 + 128 = 176, and
        // the event takes this one byte.
        w.Byte(kPointer | unsigned(e->kind) << 3 | unsigned(e->button) << 5 | (same ? kSamePlace : 0u));
        place = BitsOf(e->position);
        if (same) return;
        w.Float(e->position.x);
        w.Float(e->position.y);
    } else if (const auto* k = std::get_if<engine::KeyEvent>(&event)) {
        w.Byte(kKey | unsigned(k->down) << 3 | unsigned(k->repeat) << 4);
        // Going through uint32_t avoids sign extension to 64 bits, which would stretch the number
        // to ten bytes.
        w.Varint(std::uint32_t(k->key));
    } else if (const auto* t = std::get_if<engine::TextEvent>(&event)) {
        w.Byte(kText);
        // Cut to the limit that ReadEvent enforces, since one longer text would make the whole
        // file unreadable.
        w.Text(std::string_view(t->text).substr(0, ReplayFile::kMaxTextBytes));
    } else if (const auto* b = std::get_if<engine::PadButtonEvent>(&event)) {
        w.Byte(kPadButton | unsigned(b->down) << 3);
        w.Byte(unsigned(b->button));
    } else if (const auto* a = std::get_if<engine::PadAxisEvent>(&event)) {
        w.Byte(kPadAxis);
        w.Byte(unsigned(a->axis));
        w.Float(a->value);
    }
}

// Always returns some event, even after a failure; the caller's loop then stops and ReadReplay
// discards the whole replay. Every pointer event must update place, exactly as WriteEvent does.
engine::InputEvent ReadEvent(Reader& r, PointerPlace& place) {
    const unsigned tag = r.Byte("event kind");
    const unsigned type = tag & 7u;
    const unsigned extra = tag >> 3;
    switch (type) {
        case kPointer: {
            const unsigned kind = extra & 3u, button = (extra >> 2) & 3u;
            const bool same = (tag & kSamePlace) != 0;
            // Two bits can hold 0 to 3, which may be more than the engine has kinds or buttons, so
            // both are checked.
            if (kind > unsigned(engine::PointerEvent::Kind::Release) || button >= unsigned(engine::Input::kButtonCount)) {
                r.Fail("pointer event kind or button out of range");
            }
            // With the failure recorded, the branch below reads its floats as 0 without touching
            // the bytes.
            if (same && !place) r.Fail("the first pointer event is at the place of none before it");
            engine::PointerEvent e{engine::PointerEvent::Kind(kind), {}, int(button)};
            if (same && place) {
                e.position = {std::bit_cast<float>((*place)[0]), std::bit_cast<float>((*place)[1])};
            } else {
                e.position.x = r.Float("pointer x", kMaxPointerPixels);
                e.position.y = r.Float("pointer y", kMaxPointerPixels);
                // One way to write each file: the previous place again is always the flag.
                if (r.ok() && place == BitsOf(e.position)) r.Fail("a pointer event spells out the place of the one before it");
            }
            place = BitsOf(e.position);
            return e;
        }
        case kKey: {
            // Bit 0 is down and bit 1 is repeat; any higher bit is refused.
            if (extra > 3u) r.Fail("key event flags out of range");
            const auto key = r.Bounded("key code", 0, INT32_MAX);
            return engine::KeyEvent{engine::KeyCode(std::int32_t(key)), (extra & 1u) != 0, (extra & 2u) != 0};
        }
        case kText:
            if (extra != 0) r.Fail("text event flags out of range");
            return engine::TextEvent{r.Text("typed text", ReplayFile::kMaxTextBytes)};
        case kPadButton: {
            if (extra > 1u) r.Fail("pad button flags out of range");
            const unsigned button = r.Byte("pad button");
            if (button >= unsigned(kPadButtonCount)) r.Fail("pad button " + std::to_string(button) + " out of range");
            return engine::PadButtonEvent{engine::GamepadButton(button), extra == 1u};
        }
        case kPadAxis: {
            if (extra != 0) r.Fail("pad axis flags out of range");
            const unsigned axis = r.Byte("pad axis");
            if (axis >= unsigned(engine::kGamepadAxisCount)) r.Fail("pad axis " + std::to_string(axis) + " out of range");
            return engine::PadAxisEvent{engine::GamepadAxis(axis), r.Float("pad axis value", 1.0f)};
        }
        default:
            r.Fail("event kind " + std::to_string(type) + " is not one the game knows");
            return engine::PointerEvent{};
    }
}

// Puts small changes of either sign on small numbers: 0, -1, 1, -2, 2 become 0, 1, 2, 3, 4. The
// right shift gives all ones for a negative value, which flips the other bits.
std::uint64_t ZigZag(std::int64_t value) { return (std::uint64_t(value) << 1) ^ std::uint64_t(value >> 63); }
// The inverse: 3 gives 1 xor -1, which is -2.
std::int64_t UnZigZag(std::uint64_t value) { return std::int64_t(value >> 1) ^ -std::int64_t(value & 1); }

/// 0 for the fixed headless frame; else 1 + the change from the last measured step, zigzagged, so
/// a display's steady pace costs a byte a frame.
void WriteStep(Writer& w, double step, std::int64_t& lastUnits) {
    // An exact comparison is meant: only the very constant gets code 0, and a step merely close to
    // it is stored as a measured one.
    if (step == kFixedFrameSeconds) {
        w.Varint(0);
        return;
    }
    // Rounding means that 0.01672 s is stored as 167 units and read back as 0.0167 s. The clamp
    // keeps the result within the range ReadStep accepts.
    const auto units = std::int64_t(std::llround(std::clamp(step * kStepUnitsPerSecond, 0.0, double(kMaxStepUnits))));
    // The added 1 keeps code 0 free for the fixed frame. A first step of 167 units is a change of
    // 0 and gives code 1; 168 after it is a change of 1, zigzagged to 2, and gives code 3.
    w.Varint(ZigZag(units - lastUnits) + 1);
    lastUnits = units;
}

double ReadStep(Reader& r, std::int64_t& lastUnits) {
    const std::uint64_t code = r.Varint("step");
    // Returns before lastUnits is touched, matching WriteStep, or later changes would be added to
    // the wrong base.
    if (!r.ok() || code == 0) return kFixedFrameSeconds;
    const std::int64_t units = lastUnits + UnZigZag(code - 1);
    if (units < 0 || units > kMaxStepUnits) {
        r.Fail("step of " + std::to_string(units) + " tenths of a millisecond is outside 0.." + std::to_string(kMaxStepUnits));
        return kFixedFrameSeconds;
    }
    lastUnits = units;
    return double(units) / kStepUnitsPerSecond;
}

void WriteHeld(Writer& w, const engine::HeldInput& held) {
    w.Float(held.pointer.x);
    w.Float(held.pointer.y);
    // Bit i stands for button i, so the first two held together give 3.
    unsigned buttons = 0;
    for (std::size_t i = 0; i < held.buttons.size(); ++i) buttons |= unsigned(held.buttons[i]) << i;
    w.Byte(buttons);
    // Keys beyond the limit are dropped, and the reduced count is the one written, so the reader
    // stays in step.
    const std::size_t keys = std::min(held.keys.size(), ReplayFile::kMaxHeldKeys);
    w.Varint(keys);
    for (std::size_t i = 0; i < keys; ++i) w.Varint(std::uint32_t(held.keys[i]));
    w.Varint(held.pad.size());
    for (engine::GamepadButton b : held.pad) w.Byte(unsigned(b));
    // No count is stored: both sides loop over held.axes, so its size is part of the format.
    for (float axis : held.axes) w.Float(axis);
}

engine::HeldInput ReadHeld(Reader& r) {
    engine::HeldInput held;
    held.pointer.x = r.Float("held pointer x", kMaxPointerPixels);
    held.pointer.y = r.Float("held pointer y", kMaxPointerPixels);
    const unsigned buttons = r.Byte("held buttons");
    // Refuses any bit above the last button the engine has.
    if (buttons >= 1u << held.buttons.size()) r.Fail("held buttons out of range");
    for (std::size_t i = 0; i < held.buttons.size(); ++i) held.buttons[i] = (buttons >> i & 1u) != 0;
    const auto keys = r.Bounded("held key count", 0, std::int64_t(ReplayFile::kMaxHeldKeys));
    // The test of ok() ends the loop at the first failure instead of filling the list up to the
    // promised count.
    for (std::int64_t i = 0; i < keys && r.ok(); ++i) {
        held.keys.push_back(engine::KeyCode(std::int32_t(r.Bounded("held key", 0, INT32_MAX))));
    }
    const auto pad = r.Bounded("held pad button count", 0, kPadButtonCount);
    for (std::int64_t i = 0; i < pad && r.ok(); ++i) {
        const unsigned button = r.Byte("held pad button");
        if (button >= unsigned(kPadButtonCount)) r.Fail("held pad button out of range");
        held.pad.push_back(engine::GamepadButton(button));
    }
    for (float& axis : held.axes) axis = r.Float("held pad axis", 1.0f);
    return held;
}

// The order of these lines is the format. The game version comes first because ReadReplay reads it
// on its own, before calling ReadStart.
void WriteStart(Writer& w, const ReplayFile::Start& s) {
    w.Text(s.gameVersion);
    // All eight bytes are written, as a seed spread over 64 bits would usually take nine or ten as
    // a varint.
    w.Fixed(s.seed, 8);
    w.Text(TheEnumManager::ToName(s.mode));
    w.Varint(std::uint32_t(s.level));
    w.Varint(std::uint32_t(s.highScore));
    w.Varint(std::uint32_t(s.coins));
    w.Text(TheEnumManager::ToName(s.weapon));
    w.Text(TheEnumManager::ToName(s.hat));
    w.Text(TheEnumManager::ToName(s.shield));
    w.Text(TheEnumManager::ToName(s.armor));
    w.Varint(std::uint32_t(s.weaponProficiency));
    // No count and no names: the position in the array says which support it is.
    for (std::int32_t stock : s.supports) w.Varint(std::uint32_t(stock));
    w.Byte(s.debugMode ? 1 : 0);
    w.Text(s.rewardedVideoProvider);
    w.Text(s.storeProvider);
    w.Varint(std::uint32_t(s.screenWidth));
    w.Varint(std::uint32_t(s.screenHeight));
    w.Byte(s.focused ? 1 : 0);
    w.Byte(s.loadingShown ? 1 : 0);
    w.Byte(s.musicPlaying ? 1 : 0);
    WriteHeld(w, s.held);
}

// Starts after the game version, so the result's gameVersion is left empty for the caller to fill.
ReplayFile::Start ReadStart(Reader& r) {
    using E = TheEnumManager;
    ReplayFile::Start s;
    s.seed = r.Fixed(8, "seed");
    s.mode = r.Name<E::GAME_MODE>("mode");
    s.level = std::int32_t(r.Bounded("level", 1, ReplayFile::kMaxLevel));
    s.highScore = std::int32_t(r.Bounded("best score", 0, ReplayFile::kMaxCount));
    s.coins = std::int32_t(r.Bounded("coins", 0, ReplayFile::kMaxCount));
    s.weapon = r.Name<E::WEAPON>("weapon");
    s.hat = r.Name<E::HAT>("hat");
    s.shield = r.Name<E::SHIELD>("shield");
    s.armor = r.Name<E::ARMOR>("armour");
    s.weaponProficiency = std::int32_t(r.Bounded("weapon proficiency", 0, ReplayFile::kMaxCount));
    for (std::int32_t& stock : s.supports) stock = std::int32_t(r.Bounded("support stock", 0, ReplayFile::kMaxCount));
    s.debugMode = r.Bool("debug mode");
    // Only the length is checked for the provider names, unlike the enum names above, which must
    // be known ones.
    s.rewardedVideoProvider = r.Text("rewarded video provider", ReplayFile::kMaxNameBytes);
    s.storeProvider = r.Text("store provider", ReplayFile::kMaxNameBytes);
    s.screenWidth = std::int32_t(r.Bounded("screen width", 1, kMaxScreenSide));
    s.screenHeight = std::int32_t(r.Bounded("screen height", 1, kMaxScreenSide));
    s.focused = r.Bool("focus");
    s.loadingShown = r.Bool("loading overlay");
    s.musicPlaying = r.Bool("music playing");
    s.held = ReadHeld(r);
    return s;
}

void WriteFrame(Writer& w, const ReplayFile::Frame& frame, std::int64_t previousIndex, Carried& carried) {
    // A frame with nothing set gives flags of 0, which ReadFrame refuses, so such frames must not
    // be in the list.
    const unsigned flags = (frame.step ? kStep : 0u) | (frame.focused ? kFocus : 0u) | (frame.screen ? kScreen : 0u) |
                           (frame.events.empty() ? 0u : kEvents);
    // The index is stored as its distance from the previous record, so it must be larger than that
    // one. Frame 5 after frame 3 with focus and events is 2 << 4 | 10 = 42.
    w.Varint(std::uint64_t(frame.index - previousIndex) << kFlagBits | flags);
    if (frame.step) WriteStep(w, *frame.step, carried.stepUnits);
    if (frame.focused) w.Byte(*frame.focused ? 1 : 0);
    if (frame.screen) {
        w.Varint(std::uint32_t((*frame.screen)[0]));
        w.Varint(std::uint32_t((*frame.screen)[1]));
    }
    if (frame.events.empty()) return;
    // Events past the limit are dropped, keeping the count within what ReadFrame accepts.
    const std::size_t count = std::min(frame.events.size(), ReplayFile::kMaxEventsPerFrame);
    w.Varint(count);
    for (std::size_t i = 0; i < count; ++i) WriteEvent(w, frame.events[i], carried.place);
}

ReplayFile::Frame ReadFrame(Reader& r, std::int64_t previousIndex, std::int64_t frameCount, Carried& carried) {
    ReplayFile::Frame frame;
    // The lower bound demands a step of at least one frame and the upper one stops at the last
    // frame, so indexes rise strictly within 1..frameCount. With 10 frames and the previous record
    // at 8, the range is 16..47. Once previousIndex equals frameCount the range is empty and any
    // further record fails.
    const auto head = r.Bounded("frame record", 1 << kFlagBits, (frameCount - previousIndex) << kFlagBits | 0xf);
    const unsigned flags = unsigned(head) & 0xfu;
    frame.index = previousIndex + (head >> kFlagBits);
    if (r.ok() && flags == 0) r.Fail("frame record of frame " + std::to_string(frame.index) + " carries nothing");
    if (flags & kStep) frame.step = ReadStep(r, carried.stepUnits);
    if (flags & kFocus) frame.focused = r.Bool("focus");
    if (flags & kScreen) {
        const auto width = std::int32_t(r.Bounded("screen width", 1, kMaxScreenSide));
        frame.screen = std::array<std::int32_t, 2>{width, std::int32_t(r.Bounded("screen height", 1, kMaxScreenSide))};
    }
    if (flags & kEvents) {
        // Starts at 1, because a frame without events is written without the flag.
        const auto count = r.Bounded("event count", 1, std::int64_t(ReplayFile::kMaxEventsPerFrame));
        for (std::int64_t i = 0; i < count && r.ok(); ++i) frame.events.push_back(ReadEvent(r, carried.place));
    }
    return frame;
}

}  // namespace

std::vector<std::int64_t> ReplayFile::ChecksumFrames(std::int64_t frameCount) {
    std::vector<std::int64_t> frames;
    // Stops short of frameCount, which is added once below: 150 gives 60, 120, 150, and 120 gives
    // 60, 120 without a repeat. 0 gives an empty list.
    for (std::int64_t f = kChecksumEvery; f < frameCount; f += kChecksumEvery) frames.push_back(f);
    if (frameCount > 0) frames.push_back(frameCount);
    return frames;
}

// Does not validate the replay. To be readable again it needs ascending frame indexes and exactly
// as many checksums as ChecksumFrames lists.
std::string WriteReplay(const ReplayFile& replay) {
    Writer w;
    w.Bytes(kMagic);
    w.Fixed(ReplayFile::kFormatVersion, 2);
    WriteStart(w, replay.start);
    w.Varint(std::uint64_t(replay.frameCount));
    w.Varint(replay.frames.size());
    // Indexes count from 1, so starting at 0 gives the first record a distance of at least 1.
    std::int64_t previous = 0;
    Carried carried;
    for (const ReplayFile::Frame& frame : replay.frames) {
        WriteFrame(w, frame, previous, carried);
        previous = frame.index;
    }
    w.Varint(replay.checksums.size());
    for (std::uint32_t sum : replay.checksums) w.Fixed(sum, 4);
    // A member of a local object is not moved on return by itself; without std::move the whole
    // string would be copied.
    return std::move(w.out);
}

std::optional<ReplayFile> ReadReplay(std::string_view bytes, std::string* error) {
    // The error pointer may be null, in which case only the empty result tells of the refusal.
    const auto refuse = [&](const std::string& why) {
        if (error) *error = "not a replay this game can play: " + why;
        return std::nullopt;
    };
    if (bytes.size() > ReplayFile::kMaxFileBytes) return refuse("larger than " + std::to_string(ReplayFile::kMaxFileBytes) + " bytes");
    Reader r(bytes);
    // A file shorter than the mark yields an empty view and is refused here too.
    if (r.Bytes(kMagic.size(), "the file's mark") != kMagic) return refuse("it does not begin with the replay mark");
    const auto format = r.Fixed(2, "format version");
    // Tested before anything else is read, since the layout of the rest depends on it.
    if (r.ok() && format != ReplayFile::kFormatVersion) {
        return refuse("format version " + std::to_string(format) + ", this game reads " + std::to_string(ReplayFile::kFormatVersion));
    }
    ReplayFile replay;
    replay.start.gameVersion = r.Text("game version", ReplayFile::kMaxNameBytes);
    // Comes before ReadStart so that a file of another version is reported as such, not as some
    // odd field further on.
    if (r.ok() && replay.start.gameVersion != engine::Application::version()) {
        return refuse("recorded by Arcfall " + replay.start.gameVersion + ", this is Arcfall " + engine::Application::version());
    }
    // ReadStart returns a whole new Start, so the version is kept aside and put back after the
    // assignment.
    const std::string version = replay.start.gameVersion;
    replay.start = ReadStart(r);
    replay.start.gameVersion = version;
    replay.frameCount = r.Bounded("frame count", 1, ReplayFile::kMaxFrames);
    // Each record moves on by at least one frame, so there cannot be more records than frames.
    const auto records = r.Bounded("frame record count", 0, replay.frameCount);
    std::int64_t previous = 0;
    Carried carried;
    for (std::int64_t i = 0; i < records && r.ok(); ++i) {
        replay.frames.push_back(ReadFrame(r, previous, replay.frameCount, carried));
        previous = replay.frames.back().index;
    }
    const auto expected = std::int64_t(ReplayFile::ChecksumFrames(replay.frameCount).size());
    // Equal bounds make this an exact match: 150 frames must come with 3 checksums.
    const auto sums = r.Bounded("checksum count", expected, expected);
    for (std::int64_t i = 0; i < sums && r.ok(); ++i) replay.checksums.push_back(std::uint32_t(r.Fixed(4, "checksum")));
    if (r.ok() && !r.atEnd()) r.Fail("bytes follow the last checksum");
    // Failures recorded by the Reader since the version check surface here, so nothing read before
    // this point may be used elsewhere.
    if (!r.ok()) return refuse(r.error());
    return replay;
}
