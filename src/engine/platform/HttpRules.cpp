/*
 * Judges hosts, URLs and reply statuses from their text and numbers alone, with no traffic and no
 * name look-up. The refusal and failure functions answer with the reason as text, and an empty
 * string means acceptable.
 */
#include "engine/platform/HttpRules.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace engine {
namespace {

/// Whether host is an address literal of this machine.
bool IsLoopbackAddress(const std::string& host) {
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    // inet_pton takes no brackets, so they are cut off first; a bare ::1 does not match here.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']' &&
        inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1) {
        return IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

}  // namespace

bool IsThisMachine(const std::string& host) { return host == "localhost" || IsLoopbackAddress(host); }

std::string RefusalOfSchemeAndHost(const std::string& scheme, const std::string& host) {
    if (host.empty()) return "not a URL with a host";
    if (scheme == "https") return {};
    if (scheme == "http" && IsThisMachine(host)) return {};
    return scheme == "http" ? "plain http is only allowed to a loopback host" : "only https URLs are allowed";
}

std::string FailureOfStatus(long status) {
    if (status >= 300 && status < 400) return "HTTP status " + std::to_string(status) + " (redirects are not followed)";
    // Status 0, when no reply arrived, is below 200 and so fails too.
    if (status >= 400 || status < 200) return "HTTP error " + std::to_string(status);
    return {};
}

std::string FailureOfSize(long long maxBytes) { return "reply larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace engine
