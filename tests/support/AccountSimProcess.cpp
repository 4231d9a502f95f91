/*
 * Runs the account simulator as a child process and deals with it through files in a temporary
 * folder and over loopback HTTP. The constructor writes the fixture, spawns the program and waits
 * for its port file; after that a test can read the request log or post new faults. The destructor
 * stops the child before it removes the folder, so the child is no longer writing there.
 */
#include "AccountSimProcess.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

AccountSimProcess::AccountSimProcess(const nlohmann::json& fixture) {
    char pattern[] = "/tmp/arcfall-sim-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable
    // array.
    m_dir = ::mkdtemp(pattern);
    std::ofstream(m_dir + "/fixture.json") << fixture.dump();
    const std::string program = std::string(ARCFALL_BINARY_DIR) + "/arcfall_account_sim";
    std::vector<std::string> args = {program, "--fixture", m_dir + "/fixture.json", "--request-log", m_dir + "/requests.log",
                                     "--port-file", m_dir + "/port"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // null marks the end of the list.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (m_dir + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looks every 5 ms for up to 10 seconds. Without a port file m_port stays 0 and running() is
    // false, and a failed spawn skips the wait altogether.
    while (m_pid > 0 && std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(m_dir + "/port")) {
            m_port = std::stoi(Slurp(m_dir + "/port"));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

AccountSimProcess::~AccountSimProcess() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

// A second call does nothing, because m_pid is -1 by then; the destructor relies on this after an
// early stop. m_port is kept, so BaseUrl still gives the old address.
void AccountSimProcess::Stop() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

std::string AccountSimProcess::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/api/v1"; }

nlohmann::json AccountSimProcess::Requests() const {
    nlohmann::json requests = nlohmann::json::array();
    std::istringstream lines(Slurp(m_dir + "/requests.log"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) requests.push_back(nlohmann::json::parse(line));
    }
    return requests;
}

int AccountSimProcess::CountRequests(const std::string& path) const {
    int count = 0;
    for (const auto& request : Requests()) count += request["path"] == path;
    return count;
}

void AccountSimProcess::SetFaults(const nlohmann::json& faults) const {
    CURL* easy = curl_easy_init();
    const std::string url = "http://127.0.0.1:" + std::to_string(m_port) + "/sim/faults";
    const std::string body = faults.dump();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // libcurl does not copy this text, so body has to live until the transfer is over.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    // The simulator is on this machine: never through a proxy the environment may name.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    // Without this function libcurl would print the reply to standard output. The plus sign turns
    // the lambda into a plain function pointer, which a variadic call needs.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
}

nlohmann::json AccountFixture(const nlohmann::json& data) {
    nlohmann::json account = data;
    account["username"] = "ann";
    return {{"marketplaceLink", "https://market.example/arcfall"},
            {"wallets", {{"CODE-7", "acc-7"}}},
            {"accounts", {{"acc-7", account}}},
            {"slowReplySeconds", 40}};
}
