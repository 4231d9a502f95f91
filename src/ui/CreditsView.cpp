#include "ui/CreditsView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "battle/flow/TheSoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopupButtons.h"

std::string CreditsView::PlainText(std::string_view markdown) {
    // The file is wrapped for a text editor; the view wraps to its own width, so the lines of a
    // paragraph are joined again. Headings and numbered points keep lines of their own.
    const auto startsOwnLine = [](const std::string& line) {
        return line.starts_with("#") || (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && line.find(". ") == 1);
    };
    std::istringstream lines{std::string(markdown)};
    std::string plain;
    bool joinable = false;
    for (std::string line; std::getline(lines, line);) {
        const bool heading = line.starts_with("#");
        const bool ownLine = startsOwnLine(line);
        if (heading) line = line.substr(std::min(line.find_first_not_of("# "), line.size()));
        const size_t indent = line.find_first_not_of(' ');
        if (line.empty() || indent == std::string::npos) {
            plain += "\n\n";
            joinable = false;
            continue;
        }
        if (joinable && !ownLine) {
            plain += " " + line.substr(indent);
        } else {
            if (!plain.empty() && plain.back() != '\n') plain += "\n";
            plain += line;
        }
        joinable = !heading;
    }
    // Blank lines collapse to one, and none trails.
    std::string tidy;
    for (char c : plain) {
        if (c == '\n' && tidy.size() >= 2 && tidy[tidy.size() - 1] == '\n' && tidy[tidy.size() - 2] == '\n') continue;
        tidy += c;
    }
    while (!tidy.empty() && tidy.back() == '\n') tidy.pop_back();
    return tidy;
}

void CreditsView::Start() { WireButtons(*this, {buUp, buDown}); }

void CreditsView::Show(const std::string& text) {
    if (!txtCredits) return;
    engine::Text& credits = *txtCredits;
    credits.text = text;
    // Lines longer than the box wrap: count them as the box will show them, with a line to spare
    // for a wrap that falls short of the measured width.
    engine::RectTransform& box = engine::RectTransform::Of(credits.gameObject());
    const float width = std::max(box.rect().width, 1.0f);
    std::istringstream lines(text);
    int shown = 1;
    for (std::string line; std::getline(lines, line);) shown += std::max(1, int(std::ceil(credits.MeasureWidth(line) / width)));
    const float height = float(shown) * credits.CaretAt(0).height;
    box.PinTo({0.5f, 1.0f}, {0, 0}, {width, height});
    m_maxOffset = std::max(0.0f, height - fViewHeight);
    m_offset = 0.0f;
    Place();
}

void CreditsView::ScrollBy(float amount) {
    m_offset = std::clamp(m_offset + amount, 0.0f, m_maxOffset);
    Place();
}

void CreditsView::Place() {
    if (txtCredits) engine::RectTransform::Of(txtCredits->gameObject()).anchoredPosition = {0, m_offset};
}

void CreditsView::SetButton(engine::Button& _bu) {
    const bool up = &_bu == buUp.get();
    if (!up && &_bu != buDown.get()) return;
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
    ScrollBy(up ? -fStep : fStep);
}
