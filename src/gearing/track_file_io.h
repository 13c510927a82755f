#pragma once
// Reading and replacing the track file with the data sets file's
// discipline. Every read holds a shared lock on the file and every change an
// exclusive one for the whole read-change-write, so two programs (or two
// commands) changing the file at once take turns and neither change is lost.
//
// A change goes to a temporary file of a name no other writer can share, in
// the folder of the file, with the file's permissions; it is flushed to disk
// and renamed over the file in one step, so a crash or a full disk leaves
// either the old file or the new one, never a torn one. A lock taken on a
// file that was replaced meanwhile is dropped and taken again on the new one.
// A track file that is a symbolic link is written through to the file it
// names; the link stays.
//
// Reads are bounded: only a regular file is read (a FIFO or a device is
// refused without waiting on it), and never more than the largest track file
// there can be.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rotalyx::track_io {

// Record numbers are 16-bit: no track file holds more records than this.
inline constexpr std::size_t kMostTrackRecords = 32767;

// The whole file; throws TrackFileError when it cannot be read, is not a
// regular file or is longer than any track file.
std::string readFile(const std::filesystem::path& path);

// One change of the file under its exclusive lock. `change` gets the bytes
// now on file and returns the new contents, or nullopt to leave the file as
// it is. A missing file is created (empty, then changed) only when
// createIfMissing; otherwise a missing file is left alone and change is not
// called (false is returned). Throws TrackFileError (the file as it was) on
// any failure.
using Change = std::function<std::optional<std::string>(const std::string& bytes)>;
bool updateFile(const std::filesystem::path& path, bool createIfMissing, const Change& change);

}  // namespace rotalyx::track_io
