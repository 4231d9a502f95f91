#include "battle/flow/TheLevel.h"

void TheLevel::Awake() {
    if (!Instance) Instance = this;
    LIST_ARROW_IN_GAMEPLAY.clear();
}

void TheLevel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
