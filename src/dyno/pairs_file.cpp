#include "dyno/pairs_file.h"

#include <cerrno>
#include <cstring>

#include "base/platform_file.h"

namespace rotalyx {

namespace {

bool wholeByte(std::string_view token, int16_t& value) {
  if (token.empty() || token.size() > 3) return false;
  int v = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 255) return false;
  value = static_cast<int16_t>(v);
  return true;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void PairsReader::line(std::string_view text) {
  ++lineNo_;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  if (start == text.size() || text[start] == '#') return;
  std::vector<std::string_view> tokens;
  std::size_t commas = 0;
  for (std::size_t i = start; i < text.size();) {
    if (blank(text[i]) || text[i] == ',') {
      commas += text[i] == ',';
      ++i;
      continue;
    }
    std::size_t from = i;
    while (i < text.size() && !blank(text[i]) && text[i] != ',') ++i;
    tokens.push_back(text.substr(from, i - from));
  }
  SamplePair p;
  if (commas > 1 || tokens.size() != 2 || !wholeByte(tokens[0], p.rpm) || !wholeByte(tokens[1], p.amps))
    throw PairsFileError(name_ + ": line " + std::to_string(lineNo_) + ": \"" + std::string(text) +
                         "\" is not a sample pair (two whole numbers 0..255: RPM byte, AMPS byte)");
  if (pairs_.size() == static_cast<std::size_t>(kMostPairs))
    throw PairsFileError(name_ + ": line " + std::to_string(lineNo_) + " holds sample pair " +
                         std::to_string(kMostPairs + 1) + "; a run holds at most " +
                         std::to_string(kMostPairs));
  pairs_.push_back(p);
}

void PairsReader::add(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view piece = bytes.substr(0, end);
    if (partial_.size() + piece.size() > kLongestPairsLine)
      throw PairsFileError(name_ + ": line " + std::to_string(lineNo_ + 1) + " is longer than " +
                           std::to_string(kLongestPairsLine) + " characters; this is not a pairs file");
    if (end == std::string_view::npos) {
      partial_.append(piece);
      return;
    }
    if (partial_.empty()) {
      line(piece);
    } else {
      partial_.append(piece);
      std::string whole = std::move(partial_);
      partial_.clear();
      line(whole);
    }
    bytes.remove_prefix(end + 1);
  }
}

std::vector<SamplePair> PairsReader::finish() {
  if (!partial_.empty()) {
    std::string last = std::move(partial_);
    partial_.clear();
    line(last);
  }
  return std::move(pairs_);
}

std::vector<SamplePair> ParsePairs(std::string_view text, const std::string& name) {
  PairsReader reader(name);
  reader.add(text);
  return reader.finish();
}

std::vector<SamplePair> ReadPairsFile(const std::string& path) {
  // Opened without waiting, so that a FIFO in its place is refused at once.
  int fd = platform::openFile(path, platform::OpenMode::Read);
  if (fd < 0) throw PairsFileError("cannot read the pairs file \"" + path + "\": " + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { platform::closeFile(fd); }
  } closer{fd};
  if (!platform::isRegularFile(fd))
    throw PairsFileError("\"" + path + "\" is not a pairs file (not a regular file)");
  PairsReader reader(path);
  char buffer[16 * 1024];
  std::uint64_t offset = 0;
  for (;;) {
    const std::int64_t got = platform::readAt(fd, buffer, sizeof buffer, offset);
    if (got < 0) throw PairsFileError("cannot read the pairs file \"" + path + "\": " + std::strerror(errno));
    if (got == 0) break;
    reader.add(std::string_view(buffer, static_cast<std::size_t>(got)));
    offset += static_cast<std::uint64_t>(got);
  }
  return reader.finish();
}

}  // namespace rotalyx
