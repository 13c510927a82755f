#include "cli/pairs_file.h"

#include "cli/command.h"

namespace rotalyx::cli {

std::vector<Pair> readPairs(const std::string& path) {
  try {
    return ReadPairsFile(path);
  } catch (const PairsFileError& e) {
    throw UsageError{e.what()};
  }
}

}  // namespace rotalyx::cli
