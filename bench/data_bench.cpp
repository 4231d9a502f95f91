// Save and load of a full player record: every item owned, every support in stock. The goal is at most
// 2 ms for each. Serialising and encrypting is the game's own cost; the atomic write (temp file, fsync,
// rename, folder fsync) depends on the disk and is measured apart.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/PlayerDataSerializer.h"
#include "data/TheDataManager.h"
#include "data/TheEncryptionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace {

using E = TheEnumManager;

// Walks the member tables of the enumerations instead of naming items one by one, so a member
// added to one of those tables joins the measured record without a change here.
ThePlayerData FullRecord() {
    ThePlayerData r;
    r.iCampaint_CurrentLevel = 120;
    r.iNightmare_CurrentLevel = 64;
    r.iCampaint_HighScore = 987654;
    r.iCoin = 1234567;
    for (const auto& m : E::InfoOf<E::WEAPON>().members) r.SetItemActive(m.value, true);
    for (const auto& m : E::InfoOf<E::SHIELD>().members) r.SetItemActive(m.value, true);
    for (const auto& m : E::InfoOf<E::HAT>().members) r.SetItemActive(m.value, true);
    for (const auto& m : E::InfoOf<E::ARMOR>().members) r.SetItemActive(m.value, true);
    for (const auto& m : E::InfoOf<E::SUPPORT>().members) r.SetSupport(m.value, 99);
    r.WEAPON_IN_USE = E::WEAPON::weapon_14;
    r.HAT_N_USE = E::HAT::hat_8;
    return r;
}

// Both results are dereferenced unchecked, so serialising and encrypting must succeed for this
// record. It is the common input of the write, decrypt and load benchmarks.
std::string EncryptedFullRecord() { return *TheEncryptionManager::EncryptData(*PlayerDataSerializer::ToXml(FullRecord())); }

/// A scratch data folder, removed at the end of the run.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/arcfall-bench-XXXXXX";
        path = ::mkdtemp(pattern);
        engine::Paths::SetDataDirOverride(path);
        engine::Log::SetStandardErrorEnabled(false);
    }
    ~ScratchFolder() {
        // The error_code overload reports a failed removal through ec; the throwing one could end
        // the program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The folder is made on the first call and shared by every benchmark that touches the disk. Being
// a function-local static, it outlasts the repeated calls the library makes to a benchmark
// function and goes when the process exits.
ScratchFolder& Scratch() {
    static ScratchFolder folder;
    return folder;
}

void BM_SerialiseAndEncrypt(benchmark::State& state) {
    // Built once outside the loop, so filling the record is not part of the time.
    const ThePlayerData record = FullRecord();
    for (auto _ : state) {
        auto text = TheEncryptionManager::EncryptData(*PlayerDataSerializer::ToXml(record));
        benchmark::DoNotOptimize(text);
    }
    // Encrypts once more just to learn the size; this runs after the timed loop and costs the
    // result nothing.
    state.SetLabel(std::to_string(EncryptedFullRecord().size()) + " bytes on disk");
}
BENCHMARK(BM_SerialiseAndEncrypt)->Unit(benchmark::kMicrosecond);

// The text is prepared beforehand and each iteration replaces the same file, which leaves the
// atomic write as the timed work.
void BM_WriteFsyncRename(benchmark::State& state) {
    const std::string text = EncryptedFullRecord();
    const std::string path = Scratch().path + "/written.xml";
    for (auto _ : state) benchmark::DoNotOptimize(engine::WriteFileAtomically(path, text));
}
BENCHMARK(BM_WriteFsyncRename)->Unit(benchmark::kMicrosecond);

void BM_SaveDataPlayer(benchmark::State& state) {
    // Called for its side effect: the data folder override must be in place before the manager
    // exists and saves.
    Scratch();
    auto scene = std::make_unique<engine::Scene>();
    TheDataManager& root = scene->CreateObject("TheDataManager").AddComponent<TheDataManager>(TheDataManager::Def{});
    // Assigned after the component is added, so the full record replaces whatever the manager
    // started with.
    root.THE_DATA_PLAYER = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(root.SaveDataPlayer());
    // root refers to a component owned by the scene and must not be used after this point.
    scene.reset();
}
BENCHMARK(BM_SaveDataPlayer)->Unit(benchmark::kMicrosecond);

void BM_DecryptAndParse(benchmark::State& state) {
    const std::string text = EncryptedFullRecord();
    for (auto _ : state) {
        auto record = PlayerDataSerializer::FromXml(*TheEncryptionManager::DecryptData(text));
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_DecryptAndParse)->Unit(benchmark::kMicrosecond);

void BM_LoadFromFile(benchmark::State& state) {
    const std::string path = Scratch().path + "/load.xml";
    // Written once before timing; each iteration reads it afresh, so the difference from
    // BM_DecryptAndParse is the cost of reading the file.
    engine::WriteFileAtomically(path, EncryptedFullRecord());
    for (auto _ : state) {
        auto record = PlayerDataSerializer::FromXml(*TheEncryptionManager::DecryptData(*engine::ReadWholeFile(path)));
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
