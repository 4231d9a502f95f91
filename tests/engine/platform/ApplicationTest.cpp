/*
 * Covers two process-wide parts of Application: opening links and switching full screen. OpenURL
 * checks a link and then passes an argument list to a launcher, which LaunchRecorder replaces so
 * that no program starts. Full screen is a remembered flag that an optional hook may refuse to
 * change.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "engine/platform/Application.h"

using engine::Application;

namespace {

/// Records what OpenURL would start instead of starting it.
struct LaunchRecorder {
    std::vector<std::vector<std::string>> launches;
    LaunchRecorder() {
        // The launcher captures this, so the recorder must stay in place while installed, and its
        // destructor puts the real launcher back before the list goes.
        Application::SetLauncher([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return true;
        });
    }
    ~LaunchRecorder() { Application::ResetLauncher(); }
};

}  // namespace

TEST(OpenURL, RefusesAnythingButWebAndMailLinksWithoutStartingAProgram) {
    TestHost host;
    LaunchRecorder recorder;
    // The list includes schemes without a target, option-like words and a leading space, which is
    // not trimmed away.
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", "http://",
                            "mailto:", "--help", "xdg-open", " https://example.invalid", "ftp://example.invalid"}) {
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    }
    EXPECT_TRUE(recorder.launches.empty());
    EXPECT_TRUE(host.LogContains("OpenURL refused"));
    // The log tells of the refusal without repeating the refused link.
    EXPECT_FALSE(host.LogContains("passwd"));
}

TEST(OpenURL, PassesAnAllowedUrlAsOneUnchangedArgument) {
    TestHost host;
    LaunchRecorder recorder;
    const std::string awkward = "https://example.invalid/a path?x=1&y=$(rm -rf ~);z\nnext line";
    const std::string mail = "mailto:help@arcfall.invalid?subject=Problem report&body=Hello there";
    EXPECT_TRUE(Application::OpenURL(awkward));
    EXPECT_TRUE(Application::OpenURL(mail));
    // Schemes are matched without regard to case, so the upper-case form counts as a launch too.
    EXPECT_TRUE(Application::OpenURL("HTTP://EXAMPLE.INVALID"));
    ASSERT_EQ(recorder.launches.size(), 3u);
    EXPECT_EQ(recorder.launches[0], (std::vector<std::string>{"xdg-open", awkward}));
    EXPECT_EQ(recorder.launches[1], (std::vector<std::string>{"xdg-open", mail}));
}

TEST(OpenURL, RealLauncherReportsAMissingHandlerInsteadOfPretending) {
    TestHost host;
    const char* path = std::getenv("PATH");
    // Copied before PATH is changed, because setenv may invalidate the pointer that getenv
    // returned.
    const std::string saved = path ? path : "";
    ::setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(Application::OpenURL("https://example.invalid"));
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(host.LogContains("cannot start xdg-open"));
}

TEST(Fullscreen, IsRecordedWithoutAWindowAndKeptWhenTheWindowRefuses) {
    TestHost host;
    Application::SetFullscreen(true);
    EXPECT_TRUE(Application::IsFullscreen());
    std::vector<bool> asked;
    Application::SetFullscreenHook([&asked](bool on) {
        asked.push_back(on);
        // Returning false means the window did not switch, so the flag must stay at true.
        return false;
    });
    Application::SetFullscreen(false);
    EXPECT_TRUE(Application::IsFullscreen());
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_TRUE(host.LogContains("cannot switch full screen off"));
    // The hook refers to the local list, so it has to be removed before the test returns. Without
    // it the flag simply follows the request again.
    Application::SetFullscreenHook({});
    Application::SetFullscreen(false);
    EXPECT_FALSE(Application::IsFullscreen());
}
