#pragma once
#include <initializer_list>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

/// Makes each button's click call owner.SetButton(button), as every popup wires its buttons.
template <class Owner>
void WireButtons(Owner& owner, std::initializer_list<engine::Ref<engine::Button>> buttons) {
    for (const auto& button : buttons) {
        if (!button) continue;
        engine::Ref<engine::Button> handle = button;
        engine::Ref<Owner> self(owner);
        button->onClick.AddListener([self, handle] {
            if (self && handle) self->SetButton(*handle);
        });
    }
}
