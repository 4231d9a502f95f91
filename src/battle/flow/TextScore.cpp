/*
 * Passes a string to the text mesh, or drops it when none is set.
 */
#include "battle/flow/TextScore.h"

#include "engine/render/TextMesh.h"

void TextScore::ShowText(const std::string& _Text) {
    if (m_textmesh) m_textmesh->text = _Text;
}
