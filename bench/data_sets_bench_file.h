#pragma once
// The data sets file the store benchmarks read: records of ordinary texts on
// 40 tracks, written in large chunks (building is not measured), and the
// baseline every list is held against, a plain read of the same bytes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "store/data_sets_file.h"
#include "store/store_messages.h"

namespace rotalyx::bench {

inline constexpr std::size_t kChunk = 64 * 1024;

// Written in large chunks through one fixed buffer; building is not measured.
inline void buildFile(const std::string& path, int records) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::exit(1);
  std::vector<uint8_t> chunk;
  chunk.reserve(kChunk);
  for (int n = 1; n <= records; ++n) {
    DataSetRecord r;
    r.flywheelType = static_cast<int16_t>(n % 2);
    r.referenceNumber = static_cast<float>(n % 5000 + 1);
    for (int k = 1; k <= 6; ++k) r.rpmCoefficients[k] = static_cast<float>(n + k);
    r.setTrackName("Track " + std::to_string(n % 40));
    r.setShortDescription("Motor test " + std::to_string(n) + " with a short description of ordinary length");
    r.setNoticeText(store_text::kMainNoticeText);
    r.setLongDescription("Notes on the motor, the brushes, the timing and the gearing used on the day.");
    for (int i = 1; i <= 76; ++i) r.ampsCurve[i] = 30.0f - 0.2f * static_cast<float>(i);
    RecordBytes b = r.toBytes();
    chunk.insert(chunk.end(), b.begin(), b.end());
    if (chunk.size() >= kChunk || n == records) {
      if (::write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) std::exit(1);
      chunk.clear();
    }
  }
  ::close(fd);
}

// The baselines: what reading or copying the same bytes costs at all.
inline uint64_t plainRead(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  std::unique_ptr<uint8_t[]> buf(new uint8_t[kChunk]);
  uint64_t sum = 0;
  ssize_t got;
  while ((got = ::read(fd, buf.get(), kChunk)) > 0)
    for (ssize_t i = 0; i < got; i += 2048) sum += buf[static_cast<std::size_t>(i)];
  ::close(fd);
  return sum;
}

}  // namespace rotalyx::bench
