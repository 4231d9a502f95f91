/*
 * Starts programs for the tests and collects their exit code and output, and reads and writes
 * encrypted save files through the openssl command. RunArcfall adds the offline account address
 * and hands over to RunProgram, which redirects both output streams into files in a temporary
 * folder, waits for the end and reads them back.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestHost.h"

extern char** environ;

namespace {
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The OpenSSL command that runs the save file's cipher with the shipped key setting's first 16 bytes.
std::string SaveCipherCommand(const std::string& direction) {
    const std::string key = "copperlanterns7391";
    std::string hex;
    static const char* kDigits = "0123456789abcdef";
    for (char c : key.substr(0, 16)) {
        hex += kDigits[(unsigned char)c >> 4];
        hex += kDigits[(unsigned char)c & 15];
    }
    return "openssl enc " + direction + " -aes-128-ecb -K " + hex + " -a -A";
}
}  // namespace

std::string ReadSaveXml(const std::string& path) {
    std::string xml;
    if (FILE* pipe = ::popen((SaveCipherCommand("-d") + " -in '" + path + "'").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) xml.append(buffer, n);
        ::pclose(pipe);
    }
    return xml;
}

bool WriteSaveXml(const std::string& path, const std::string& xml) {
    FILE* pipe = ::popen((SaveCipherCommand("-e") + " -out '" + path + "'").c_str(), "w");
    if (!pipe) return false;
    const bool written = std::fwrite(xml.data(), 1, xml.size(), pipe) == xml.size();
    // Closing the pipe comes first so that it happens even after a short write. It also waits for
    // openssl to finish, so the file is complete on return.
    return ::pclose(pipe) == 0 && written;
}

std::string FreshDataDir() {
    char pattern[] = "/tmp/arcfall-run-XXXXXX";
    // mkdtemp replaces the X's in this local array and creates the folder; the returned string is
    // a copy that outlives the array.
    return ::mkdtemp(pattern);
}

std::vector<std::string> Offline(std::vector<std::string> args) {
    if (std::find(args.begin(), args.end(), "--account-url") == args.end()) {
        // In front, so that a test's own last flag stays last (a flag missing its value, say).
        args.insert(args.begin(), {"--account-url", TestHost::ClosedLoopbackUrl("/api/v1")});
    }
    return args;
}

std::string LogText(const std::string& dataDir) { return Slurp(dataDir + "/arcfall.log"); }

ProgramRun RunArcfall(const std::vector<std::string>& args) {
    return RunProgram(std::string(ARCFALL_BINARY_DIR) + "/arcfall", Offline(args));
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir) {
    const std::string dir = FreshDataDir();
    const std::string outPath = dir + "/stdout", errPath = dir + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files instead of pipes: the child can write any amount without blocking while this process
    // only waits.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // These pointers refer into argv, which must not change from here until the spawn. The list
    // has to end with a null pointer.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = 0;
    ProgramRun run;
    // A name without a slash is searched on the PATH. If the start fails, exitCode keeps its -1.
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, raw.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A program ended by a signal is reported as a shell does it: signal 11 gives 139.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    std::filesystem::remove_all(dir);
    return run;
}
