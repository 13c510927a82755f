// The pairs file reader: the same pairs whatever pieces the bytes come in,
// and each limit of the format stopping the reading where it is met.
#include "dyno/pairs_file.h"

#include <gtest/gtest.h>

#include <string>

namespace rotalyx {
namespace {

std::vector<std::pair<int, int>> flat(const std::vector<SamplePair>& pairs) {
  std::vector<std::pair<int, int>> out;
  for (const SamplePair& p : pairs) out.emplace_back(p.rpm, p.amps);
  return out;
}

TEST(PairsReader, PiecesOfAnySizeGiveTheSamePairs) {
  const std::string text = "# run\r\n10 20\r\n\n  12\t22\n# note\n14,24\n255 0";  // no newline at the end
  const std::vector<std::pair<int, int>> expected{{10, 20}, {12, 22}, {14, 24}, {255, 0}};
  EXPECT_EQ(flat(ParsePairs(text, "t")), expected);
  for (std::size_t piece = 1; piece <= text.size(); ++piece) {
    PairsReader reader("t");
    for (std::size_t at = 0; at < text.size(); at += piece)
      reader.add(std::string_view(text).substr(at, piece));
    EXPECT_EQ(flat(reader.finish()), expected) << "pieces of " << piece;
  }
}

TEST(PairsReader, ReadingStopsAtTheFirstByteKnownToBeTooMuch) {
  std::string pairs;
  for (int i = 0; i < kMostPairs; ++i) pairs += "1 2\n";
  EXPECT_EQ(ParsePairs(pairs, "t").size(), static_cast<std::size_t>(kMostPairs));
  PairsReader reader("t");
  reader.add(pairs);
  try {
    reader.add("3 4\n");
    FAIL() << "the 76th pair was taken";
  } catch (const PairsFileError& e) {
    EXPECT_NE(std::string(e.what()).find("line 76 holds sample pair 76"), std::string::npos) << e.what();
  }
  // A line that outgrows the limit fails while it is still arriving.
  PairsReader longLine("t");
  longLine.add(std::string(kLongestPairsLine, ' '));
  EXPECT_THROW(longLine.add(" "), PairsFileError);
  EXPECT_NO_THROW(ParsePairs("#" + std::string(kLongestPairsLine - 1, 'x') + "\n1 2\n", "t"));
}

TEST(PairsReader, LinesThatAreNotPairsAreNamed) {
  for (const char* bad : {"1 2 3", "256 1", "1,,2", "-1 2", "1.5 2", "x 1", "1"}) {
    try {
      ParsePairs(std::string("1 2\n") + bad + "\n", "p.txt");
      FAIL() << bad;
    } catch (const PairsFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("p.txt: line 2: \"" + std::string(bad) + "\"", 0), 0u)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace rotalyx
