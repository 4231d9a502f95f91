// arcfall_account_sim --fixture FILE --request-log FILE [--port N] [--port-file FILE]
//
// Serves the account service's endpoints on 127.0.0.1 from the fixture (see AccountSim.h). With
// port 0 (the default) it takes a free port; the port it listens on is written to --port-file (for
// the tests that start it) and to standard output. It runs until it is stopped by a signal.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <httplib.h>

#include "AccountSim.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: arcfall_account_sim --fixture FILE --request-log FILE [--port N] [--port-file FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string fixturePath, logPath, portFile;
    int port = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--fixture") fixturePath = argv[i + 1];
        else if (flag == "--request-log") logPath = argv[i + 1];
        else if (flag == "--port-file") portFile = argv[i + 1];
        else if (flag == "--port") port = std::atoi(argv[i + 1]);
        else return Usage();
    }
    if (fixturePath.empty() || logPath.empty() || argc % 2 == 0) return Usage();

    std::ifstream fixtureFile(fixturePath);
    std::stringstream text;
    text << fixtureFile.rdbuf();
    nlohmann::json fixture = nlohmann::json::parse(text.str(), nullptr, false);
    if (!fixtureFile || !fixture.is_object()) {
        std::fprintf(stderr, "arcfall_account_sim: %s is not a JSON object\n", fixturePath.c_str());
        return 1;
    }
    AccountSim sim(std::move(fixture), logPath);
    if (!sim.logOpen()) {
        std::fprintf(stderr, "arcfall_account_sim: cannot write %s\n", logPath.c_str());
        return 1;
    }
    httplib::Server server;
    sim.Mount(server);
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "arcfall_account_sim: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (!portFile.empty()) {
        // Written whole under another name and renamed, so a reader never sees half a number.
        const std::string partial = portFile + ".part";
        std::ofstream(partial) << bound << '\n';
        std::rename(partial.c_str(), portFile.c_str());
    }
    std::printf("listening on 127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
