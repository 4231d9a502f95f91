#pragma once
#include <string>
#include <vector>

/// The outcome of running the built program once.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// The arguments with the account service moved to a loopback port nothing listens on, unless they
/// name a service themselves: a run never reaches the network.
std::vector<std::string> Offline(std::vector<std::string> args);
/// Runs build/arcfall with these arguments, Offline (headless drivers set), and waits for it to end.
ProgramRun RunArcfall(const std::vector<std::string>& args);
/// Runs any program the same way, in workingDir when one is given.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir = {});
/// A fresh empty folder under /tmp for one run's data.
std::string FreshDataDir();
/// What the runs in this data folder wrote to their log file; empty without one.
std::string LogText(const std::string& dataDir);

/// The XML of a save file, decrypted with the OpenSSL command line and the shipped key setting;
/// empty when it cannot be read.
std::string ReadSaveXml(const std::string& path);
/// Encrypts the XML into a save file as the game writes it; false when that failed.
bool WriteSaveXml(const std::string& path, const std::string& xml);
