#pragma once
// The pairs file: a captured run's sample pairs as text, the input of
// `rotalyx-data raw` and what `capture --save-pairs` writes. One pair a
// line: two whole numbers 0..255 (RPM byte, AMPS byte) separated by spaces,
// a tab or one comma; empty lines and lines starting with '#' are skipped.
//
// Reading is bounded by the format: it stops at the first pair past the 75 a
// run holds, at a line longer than any pair or note needs, and it refuses
// anything but a regular file (a FIFO, a device, a folder) before reading.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rotalyx {

inline constexpr int kMostPairs = 75;
inline constexpr std::size_t kLongestPairsLine = 1024;
// Fewer pairs than this are no run to calculate: a degree-5 fit over
// five-point averages needs more points than that to mean anything.
inline constexpr int kFewestPairs = 8;

struct SamplePair {
  int16_t rpm = 0;
  int16_t amps = 0;
};

// What is wrong with a pairs file, naming the file and the line.
struct PairsFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Takes a pairs file's bytes in pieces of any size; throws as soon as they
// are known to be bad.
class PairsReader {
 public:
  explicit PairsReader(std::string name) : name_(std::move(name)) {}
  void add(std::string_view bytes);
  // The pairs, once every byte has been added.
  std::vector<SamplePair> finish();

 private:
  void line(std::string_view text);
  std::string name_;
  std::string partial_;
  int lineNo_ = 0;
  std::vector<SamplePair> pairs_;
};

std::vector<SamplePair> ParsePairs(std::string_view text, const std::string& name);
// Throws PairsFileError when the file cannot be read or is not a pairs file.
std::vector<SamplePair> ReadPairsFile(const std::string& path);

}  // namespace rotalyx
