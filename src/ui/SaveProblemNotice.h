#pragma once
#include "engine/core/Component.h"

/// Tells the player, through the notice popup, the first time in a run that their files cannot be
/// saved. It lives on the popup manager's object for the whole run and waits for a moment when the
/// notice is free: never during a scene change, never over another notice that still has to act.
class SaveProblemNotice : public engine::Component {
public:
    void Update() override;
};
