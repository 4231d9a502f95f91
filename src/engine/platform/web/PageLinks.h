#pragma once
#include <string>
#include <vector>

namespace engine {

/// Application's launcher in a browser: opens the URL (the last argument, after the desktop's opener
/// program) in a new tab. A tab a pop-up blocker stopped cannot be told from one that opened, so it
/// returns true once the page has been asked.
bool OpenInNewTab(const std::vector<std::string>& argv);

}  // namespace engine
