/*
 * Starts a wait at each activation, then deactivates or destroys the object.
 */
#include "battle/flow/TimeLife.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

void TimeLife::Awake() {
    _wait = fTimelife;
    // With fTimelife 2 at time scale 0.5 this is 1 game second, which takes 2 real seconds.
    _waitScale = fTimelife * engine::Time::timeScale;
}

void TimeLife::OnEnable() { StartCoroutine(IeLife()); }

engine::Sequence TimeLife::IeLife() {
    co_await engine::WaitForSeconds(bUnscaleTime ? _waitScale : _wait);
    if (eActive == ACTIVE::ACTIVE) {
        gameObject().SetActive(false);
    } else {
        scene().Destroy(gameObject());
    }
}
