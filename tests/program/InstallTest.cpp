/*
 * Installs the build into a temporary prefix with CMake and checks the result in two ways: the
 * expected files are in place, and the installed program runs from there on its own assets. The
 * Installed fixture does the installing when it is constructed and removes the prefix when it
 * goes, so each test starts from a fresh installation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

/// An installation of this build into a fresh prefix, removed afterwards.
struct Installed {
    // Must stay declared before install, whose initialiser passes this path to CMake; members are
    // initialised in the order of declaration.
    std::string prefix = FreshDataDir();
    ProgramRun install = RunProgram(ARCFALL_CMAKE_COMMAND, {"--install", ARCFALL_BINARY_DIR, "--prefix", prefix});

    ~Installed() { fs::remove_all(prefix); }
    std::string program() const { return prefix + "/bin/arcfall"; }
    std::string path(const std::string& relative) const { return prefix + "/" + relative; }
};

}  // namespace

TEST(Install, PutsProgramAssetsDesktopEntryAndIconUnderThePrefix) {
    const Installed installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.out << installed.install.err;
    for (const char* file : {"bin/arcfall", "share/arcfall/config.json", "share/arcfall/items.json",
                             "share/arcfall/levels/Level_Defaul.json", "share/arcfall/sprites/ui/logo.svg",
                             "share/applications/arcfall.desktop", "share/icons/hicolor/scalable/apps/arcfall.svg",
                             "share/arcfall/THIRD-PARTY.md", "share/doc/arcfall/THIRD-PARTY.md"}) {
        EXPECT_TRUE(fs::is_regular_file(installed.path(file))) << file;
    }
    // The entry and the icon are the desktop's, not the game's data.
    EXPECT_FALSE(fs::exists(installed.path("share/arcfall/desktop")));

    // The validator is looked up on the PATH, so it has to be present on the machine running the
    // tests.
    const ProgramRun validate = RunProgram("desktop-file-validate", {installed.path("share/applications/arcfall.desktop")});
    EXPECT_EQ(validate.exitCode, 0) << validate.out << validate.err;
    // Warnings count as failures too, even when the validator exits with 0.
    EXPECT_EQ(validate.out + validate.err, "");
}

TEST(Install, InstalledProgramRunsHeadlessFromAnotherFolderOnItsOwnAssets) {
    const Installed installed;
    ASSERT_EQ(installed.install.exitCode, 0) << installed.install.err;
    const std::string elsewhere = FreshDataDir();
    const std::string data = FreshDataDir();
    const std::string picture = data + "/menu.png";
    // RunProgram adds no account flag of its own, so Offline is called here. The picture goes to
    // the data folder because the working folder has to stay empty for the check below.
    const ProgramRun run = RunProgram(installed.program(),
                                      Offline({"--headless", "--frames", "30", "--data-dir", data, "--screenshot", picture}), elsewhere);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(data + "/PlayerData.xml"));
    ASSERT_TRUE(fs::is_regular_file(picture));
    EXPECT_GT(fs::file_size(picture), 10000u) << "the menu drew next to nothing: its sprites were not found";
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "the program wrote into its working folder";

    // Its configuration is the installed copy, not the source tree it was built from: damaged, the
    // program refuses to start and names that file.
    std::ofstream(installed.path("share/arcfall/config.json")) << "{ damaged";
    const ProgramRun damaged = RunProgram(installed.program(), Offline({"--headless", "--frames", "1", "--data-dir", data}), elsewhere);
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find(installed.path("share/arcfall/config.json")), std::string::npos) << damaged.err;
    fs::remove_all(elsewhere);
    fs::remove_all(data);
}
