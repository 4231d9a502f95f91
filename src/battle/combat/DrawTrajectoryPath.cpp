/*
 * Creates the preview dots once and from then on only moves them: aiming spreads them along the
 * computed flight, and hiding parks them far away instead of deactivating them. Init has to run
 * first, because the other two methods just walk the list and do nothing while it is empty.
 */
#include "battle/combat/DrawTrajectoryPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

void DrawTrajectoryPath::Init(engine::Scene& scene) {
    LIST_BALL.clear();
    if (!objprefabBall) {
        engine::Log::Warning("AIM: no preview-dot template: aiming shows no dots");
        return;
    }
    for (std::int32_t i = 0; i < iTotalPoint; ++i) LIST_BALL.emplace_back(scene.Instantiate(*objprefabBall));
    HidePoint();
}

void DrawTrajectoryPath::Draw(engine::Vec2 _originalPos, float _orignalAngle, float _vectoryOriginal) {
    for (std::size_t i = 0; i < LIST_BALL.size(); ++i) {
        // With the default five dots the sampled flight times run from 0.002 s for dot 0 to 0.082
        // s for dot 4.
        _vBallPos = m_trajectoryPath.GetTrajectoryPos(_originalPos, _orignalAngle, _vectoryOriginal, DotTime(int(i)));
        if (LIST_BALL[i]) LIST_BALL[i]->transform.SetPosition(engine::Vec3(_vBallPos, 0.0f));
    }
}

void DrawTrajectoryPath::HidePoint() {
    for (const auto& ball : LIST_BALL) {
        if (ball) ball->transform.SetPosition(engine::Vec3(vHidePos, 0.0f));
    }
}
