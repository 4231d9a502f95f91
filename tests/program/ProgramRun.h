#pragma once
#include <string>
#include <vector>

/// The outcome of running the built program once.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs build/arcfall with these arguments (headless drivers set) and waits for it to end.
ProgramRun RunArcfall(const std::vector<std::string>& args);
/// The same for another program of the build, by its path inside the build folder.
ProgramRun RunBuiltProgram(const std::string& pathInBuild, const std::vector<std::string>& args);
/// A fresh empty folder under /tmp for one run's data.
std::string FreshDataDir();
