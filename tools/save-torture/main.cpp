// save-torture [--kills N] [--dir DIR] [--seed S] [--max-delay-ms T]
//
// A child process loads the record through the data root and then saves it for ever, each save a
// new content derived from one counter n. Before each save it tells the parent n through a pipe.
// The parent kills it with SIGKILL after a random delay, reads what the child announced, and checks
// that the save file decrypts, parses and holds exactly the content of the last announced n (the
// new one) or of the one before it (the previous one). Then the next child starts from that file.
// Exit 0 when every one of the N files was readable and held one of those two contents.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "data/PlayerDataSerializer.h"
#include "data/StoredNames.h"
#include "data/TheDataManager.h"
#include "data/TheEncryptionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using E = TheEnumManager;

struct Options {
    int kills = 1000;
    std::string dir;
    unsigned seed = std::random_device{}();
    int maxDelayMs = 20;
};

/// The record the n-th save writes. Lists grow and shrink with n, so that a torn write of one
/// content over another would show as a length, padding or parse failure.
ThePlayerData RecordNumber(std::int32_t n) {
    ThePlayerData record;
    record.iCoin = n;
    record.iCampaint_CurrentLevel = 1 + n % 97;
    record.iCampaint_HighScore = n * 10;
    const auto& weapons = E::InfoOf<E::WEAPON>().members;
    for (std::int32_t i = 0; i < n % 12 && i < std::int32_t(weapons.size()); ++i) record.SetItemActive(weapons[size_t(i)].value, i % 3 != 0);
    const auto& supports = E::InfoOf<E::SUPPORT>().members;
    for (std::int32_t i = 0; i < n % 5 && i < std::int32_t(supports.size()); ++i) record.SetSupport(supports[size_t(i)].value, n % 100);
    return record;
}

std::string DocumentOf(std::int32_t n) { return PlayerDataSerializer::ToXml(RecordNumber(n)).value(); }

/// The counter of the content the save file holds; none when the file is unreadable or holds
/// something that no save of this tool wrote.
std::optional<std::int32_t> ReadSaveFile(const std::string& path, std::string* why) {
    const auto text = engine::ReadWholeFile(path);
    if (!text) {
        *why = "cannot be read";
        return std::nullopt;
    }
    const auto xml = TheEncryptionManager::DecryptData(*text, why);
    if (!xml) return std::nullopt;
    const auto record = PlayerDataSerializer::FromXml(*xml, why);
    if (!record) return std::nullopt;
    if (*xml != DocumentOf(record->iCoin)) {
        *why = "holds a record no save wrote (coins " + std::to_string(record->iCoin) + ")";
        return std::nullopt;
    }
    return record->iCoin;
}

/// The child: load through the data root as the game does, then save contents n+1, n+2, ... for
/// ever, announcing each n before its save begins.
[[noreturn]] void SaveForEver(const std::string& dir, int announce) {
    engine::Log::SetStandardErrorEnabled(false);
    engine::Paths::SetDataDirOverride(dir);
    engine::Scene scene;
    TheDataManager& root = scene.CreateObject("TheDataManager").AddComponent<TheDataManager>(TheDataManager::Def{});
    for (std::int32_t n = root.THE_DATA_PLAYER.iCoin + 1;; ++n) {
        root.THE_DATA_PLAYER = RecordNumber(n);
        if (::write(announce, &n, sizeof n) != sizeof n) std::_Exit(3);
        if (!root.SaveDataPlayer()) std::_Exit(4);
    }
}

/// Every counter the child announced, the last one kept; false when it announced none.
bool LastAnnounced(int fd, std::int32_t& last) {
    bool any = false;
    std::int32_t n = 0;
    while (::read(fd, &n, sizeof n) == sizeof n) {
        last = n;
        any = true;
    }
    return any;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--kills") options.kills = std::atoi(value.c_str());
        else if (flag == "--dir") options.dir = value;
        else if (flag == "--seed") options.seed = unsigned(std::strtoul(value.c_str(), nullptr, 10));
        else if (flag == "--max-delay-ms") options.maxDelayMs = std::atoi(value.c_str());
        else return false;
    }
    return argc % 2 == 1 && options.kills > 0 && options.maxDelayMs > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: save-torture [--kills N] [--dir DIR] [--seed S] [--max-delay-ms T]\n");
        return 2;
    }
    const bool ownDir = options.dir.empty();
    if (ownDir) {
        char pattern[] = "/tmp/arcfall-save-torture-XXXXXX";
        options.dir = ::mkdtemp(pattern);
    }
    engine::Log::SetStandardErrorEnabled(false);
    const std::string path = options.dir + "/" + StoredNames::kSaveFile;
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int> delayUs(0, options.maxDelayMs * 1000);

    // The run starts from a file of content 0, past the first launch, as a player's machine is.
    engine::Paths::SetDataDirOverride(options.dir);
    engine::PlayerPrefs::SetInt(StoredNames::kFirstTime, 1);
    std::string error;
    if (!engine::PlayerPrefs::Save() || !engine::WriteFileAtomically(path, *TheEncryptionManager::EncryptData(DocumentOf(0)), &error)) {
        std::fprintf(stderr, "save-torture: cannot prepare %s: %s\n", options.dir.c_str(), error.c_str());
        return 1;
    }

    int wrong = 0, killedMidSave = 0, saves = 0;
    std::int32_t held = 0;  // the content the file held after the previous kill
    for (int kill = 1; kill <= options.kills; ++kill) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return 1;
        const pid_t child = ::fork();
        if (child < 0) return 1;
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForEver(options.dir, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::int32_t announced = held;
        const bool saving = LastAnnounced(pipeFds[0], announced);
        ::close(pipeFds[0]);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "save-torture: the saving child ended by itself (status %d)\n", status);
            return 1;
        }

        std::string why;
        const auto now = ReadSaveFile(path, &why);
        // Each announcement follows the end of the save before it, so the previous content is the
        // one announced before the last.
        const std::int32_t previous = saving ? announced - 1 : held;
        if (!now || (*now != previous && *now != announced)) {
            ++wrong;
            std::fprintf(stderr, "save-torture: kill %d: the save file %s\n", kill,
                         now ? ("holds content " + std::to_string(*now) + ", not " + std::to_string(previous) + " or " +
                                std::to_string(announced)).c_str()
                             : why.c_str());
            continue;
        }
        saves += int(*now - held);
        killedMidSave += saving && *now == previous;
        held = *now;
    }
    if (ownDir) std::filesystem::remove_all(options.dir);
    std::printf("save-torture: %d kills, %d unreadable or wrong files, %d saves completed, %d kills during a save "
                "(the file kept the previous content)\n",
                options.kills, wrong, saves, killedMidSave);
    return wrong == 0 ? 0 : 1;
}
