#pragma once
#include <optional>
#include <string>

namespace engine {

/// Replaces the file at path with content so that a crash at any moment leaves either the old file or
/// the new one, never a mix: write a temporary beside it, fsync, rename over, fsync the folder.
/// On failure the old file is untouched, the temporary is removed, and error says why.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error = nullptr);
/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
/// Makes the folder and its parents; true if it exists afterwards.
bool EnsureDirectory(const std::string& path);
bool FileExists(const std::string& path);
/// Copies (replacing) a file; used to keep a damaged file aside before it is overwritten.
bool CopyFileReplacing(const std::string& from, const std::string& to, std::string* error = nullptr);

}  // namespace engine
