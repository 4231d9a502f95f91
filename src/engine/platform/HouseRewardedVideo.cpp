#include "engine/platform/HouseRewardedVideo.h"

#include <memory>

namespace engine {

HouseRewardedVideo::HouseRewardedVideo(Poster post) : m_post(std::move(post)) {}

void HouseRewardedVideo::SetPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

void HouseRewardedVideo::Initialize(std::string gameId) {
    m_gameId = std::move(gameId);
    m_initialized = true;
}

bool HouseRewardedVideo::IsReady(std::string_view) const { return m_initialized && m_presenter && !m_showing; }

void HouseRewardedVideo::Show(std::string_view placementId, ShowCallback done) {
    if (!IsReady(placementId)) {
        if (done) m_post([done] { done(ShowResult::Failed); });
        return;
    }
    m_showing = true;
    // The presenter may answer more than once by mistake (a close pressed as the count ends); only
    // the first answer counts.
    auto answered = std::make_shared<bool>(false);
    m_presenter([this, done, answered](ShowResult result) {
        if (*answered) return;
        *answered = true;
        m_showing = false;
        if (done) m_post([done, result] { done(result); });
    });
}

}  // namespace engine
