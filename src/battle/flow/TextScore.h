#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextMesh;
}

/// The text of a pooled floating number (damage shown over the battlefield).
class TextScore : public engine::Component {
public:
    engine::Ref<engine::TextMesh> m_textmesh;

    void ShowText(const std::string& _Text);
};
