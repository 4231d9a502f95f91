#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// A rewarded-video advertising service (or a stand-in) as a game sees it: initialise it with the
/// game's id, ask whether a placement has a video ready, show it and hear how the show ended.
class RewardedVideoService {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    using ShowCallback = std::function<void(ShowResult)>;

    virtual ~RewardedVideoService() = default;
    virtual void Initialize(std::string gameId) = 0;
    virtual bool IsInitialized() const = 0;
    /// Whether the placement (empty: the default one) can show a video now.
    virtual bool IsReady(std::string_view placementId = {}) const = 0;
    /// Shows the placement's video; done, when given, hears the result on the main thread.
    virtual void Show(std::string_view placementId, ShowCallback done = nullptr) = 0;
};

}  // namespace engine
