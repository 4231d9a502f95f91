#pragma once

#include <string>

namespace engine {

// What an exchange may reach and what counts as its success, shared by both carriers of HTTP (libcurl
// on the desktop, the page's fetch in a browser) so that the two never judge a URL or a reply apart.

/// Whether host, in lower case as a URL gives it, is this machine: localhost, 127.0.0.0/8 or [::1]
/// in any of its spellings.
bool IsThisMachine(const std::string& host);

/// Why a URL of this scheme and host (both in lower case) may not be requested; empty when it may:
/// https anywhere, plain http only to this machine.
std::string RefusalOfSchemeAndHost(const std::string& scheme, const std::string& host);

/// Why a reply with this HTTP status is a failure; empty for a success (2xx). Redirects fail, since
/// none is followed.
std::string FailureOfStatus(long status);

/// The failure of a reply longer than the exchange allows.
std::string FailureOfSize(long long maxBytes);

}  // namespace engine
