#pragma once
#include <string>
#include <sys/types.h>

#include <nlohmann/json.hpp>

/// The local account service (arcfall_account_sim) started on a free loopback port for one test,
/// and stopped when the test ends.
class AccountSimProcess {
public:
    explicit AccountSimProcess(const nlohmann::json& fixture);
    ~AccountSimProcess();
    AccountSimProcess(const AccountSimProcess&) = delete;
    AccountSimProcess& operator=(const AccountSimProcess&) = delete;

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    /// The base URL the game is configured with to reach it.
    std::string BaseUrl() const;
    /// Every request it received so far, oldest first: {method, path, headers: [[name, value]...], body}.
    nlohmann::json Requests() const;
    /// Requests received for this path (e.g. "/api/v1/getAccountInfo").
    int CountRequests(const std::string& path) const;
    /// Replaces the fault table: path to fault mode.
    void SetFaults(const nlohmann::json& faults) const;
    /// Stops it now, so the port refuses connections.
    void Stop();

private:
    std::string m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

/// A fixture holding one linked account: wallet "CODE-7" gives account "acc-7" (user "ann"), whose
/// NFT lists are the ones given.
nlohmann::json AccountFixture(const nlohmann::json& data = nlohmann::json::object());
