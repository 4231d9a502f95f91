/*
 * Steps the overlay's alpha once per update, with enabling restarting the fade-in and disabling
 * marking the change as done.
 */
#include "ui/Loading.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "ui/TheUiManager.h"

void Loading::Awake() {
    imaLoading = GetComponent<engine::Image>();
    if (imaLoading) _color = imaLoading->color;
}

void Loading::OnEnable() {
    bFadeIn = true;
    bDone = false;
}

void Loading::OnDisable() { bDone = true; }

void Loading::Update() {
    // The alpha carries over between showings on purpose: a quick second change starts dark.
    if (bFadeIn) {
        // With the default speed a step adds 0.21, so from 0 the overlay is opaque at the fifth
        // step, at 1.05.
        _color.a += fSpeed * 3.5f * engine::Time::unscaledFrameSteps;
        if (_color.a >= 1.0f) {
            bFadeIn = false;
            if (TheUiManager::Instance) TheUiManager::Instance->HideAll();
        }
    } else {
        // From 1.05, losing 0.06 a step, it takes 18 steps to reach zero.
        _color.a -= fSpeed * engine::Time::unscaledFrameSteps;
        if (_color.a <= 0.0f && TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::loading);
    }
    if (imaLoading) imaLoading->color = _color;
}
