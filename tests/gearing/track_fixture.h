#pragma once
// Small helpers for the track file tests: a temporary program folder, raw
// file bytes and a record as stored.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gearing/track_stats.h"
#include "support/temp_folder.h"

namespace rotalyx::track_testing {

using rotalyx::testing::TempFolder;

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One record's 192 bytes as the track file stores them.
inline std::string recordBytes(const TrackStats& t) {
  const TrackStatsBytes b = encodeTrackStats(t);
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

}  // namespace rotalyx::track_testing
