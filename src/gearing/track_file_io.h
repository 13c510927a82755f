#pragma once
// Whole-file reads and safe whole-file replacement for the track file: the
// new contents go to a temporary file in the same folder, which is flushed to
// disk and then renamed over the old file in one step, so a crash or a full
// disk leaves either the old file or the new one, never a torn one.

#include <filesystem>
#include <string>

namespace rotalyx::track_io {

// The whole file; throws TrackFileError when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Writes `bytes` to `temp`, flushes it to disk and renames it over `target`.
// Throws TrackFileError (and removes the temporary file) on failure.
void replaceFile(const std::filesystem::path& target, const std::filesystem::path& temp,
                 const std::string& bytes);

}  // namespace rotalyx::track_io
