#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/RewardedVideoService.h"

namespace engine {

/// The stand-in rewarded-video service: a "video" is whatever the program's presenter shows (an
/// in-house card), and the presenter reports how it ended. Ready once initialised, while a
/// presenter is installed and nothing is showing.
class HouseRewardedVideo : public RewardedVideoService {
public:
    /// Shows one video and calls finish exactly once with the result.
    using Presenter = std::function<void(std::function<void(ShowResult)> finish)>;
    /// Queues a notification for delivery on the main thread at the next frame.
    using Poster = std::function<void(std::function<void()> notification)>;

    explicit HouseRewardedVideo(Poster post);

    void SetPresenter(Presenter presenter);
    bool isShowing() const { return m_showing; }

    void Initialize(std::string gameId) override;
    bool IsInitialized() const override { return m_initialized; }
    bool IsReady(std::string_view placementId = {}) const override;
    void Show(std::string_view placementId, ShowCallback done = nullptr) override;

private:
    Poster m_post;
    Presenter m_presenter;
    std::string m_gameId;
    bool m_initialized = false;
    bool m_showing = false;
};

}  // namespace engine
