#include "FuzzTargets.h"

#include <string>

#include "online/GameApi.h"

namespace fuzz {

void ApiReply(Input input) {
    QuietLog();
    if (input.empty()) return;
    const std::string body(TextOf(input.subspan(1)));
    switch (input[0] % 3) {
        case 0: GameApi::ParseWalletResponse(body); break;
        case 1: GameApi::ParseMarketLinkResponse(body); break;
        default: GameApi::ParseAccountResponse(body); break;
    }
}

void PostData(Input input) {
    QuietLog();
    const std::string body(TextOf(input));
    const std::string cleaned = GameApi::HandlePostData(body);
    // Each rewrite only removes text or swaps a placeholder for a shorter code.
    Require(cleaned.size() <= body.size(), "cleaning a request body never lengthens it");
}

}  // namespace fuzz
