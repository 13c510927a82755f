// rotalyx-data dos FILE [--json]: the fields of one DOS test file (.dyn).
#include <nlohmann/json.hpp>
#include <ostream>

#include "base/numeric.h"
#include "base/text_field.h"
#include "cli/command.h"
#include "cli/run_report.h"
#include "cli/text_output.h"
#include "converter/source_files.h"

namespace rotalyx::cli {
namespace {

template <std::size_t N>
std::string textOf(const std::array<uint8_t, N>& bytes) {
  return decodeTextField(bytes.data(), N);
}

int runDos(const Args& args, std::ostream& out, std::ostream&) {
  std::string path;
  bool json = false;
  for (const std::string& a : args) {
    if (a == "--json") {
      json = true;
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError{"unknown option " + a};
    } else if (path.empty()) {
      path = a;
    } else {
      throw UsageError{"one FILE only"};
    }
  }
  if (path.empty()) throw UsageError{"FILE is missing"};
  std::string reason;
  auto dos = ReadDosFile(path, reason);
  if (!dos) throw UsageError{path + ": " + reason};

  const std::string description = textOf(dos->description);
  const std::string track = textOf(dos->trackName);
  if (json) {
    nlohmann::json coefficients = nlohmann::json::array(), amps = nlohmann::json::array();
    for (std::size_t k = 1; k <= 7; ++k) coefficients.push_back(number9(dos->rpmCoefficients[k]));
    for (std::size_t i = 1; i <= 76; ++i) amps.push_back(number9(dos->ampsCurve[i]));
    // The texts as stored (Windows-1252, NULs kept), and the track name as the
    // lists show it.
    nlohmann::json j{{"file", path},
                     {"rpmCoefficients", coefficients},
                     {"mark", number9(dos->mark)},
                     {"converted", dos->converted()},
                     {"description", description},
                     {"trackName", track},
                     {"cleanTrackName", CleanTrackName(track)},
                     {"ampsCurve", amps}};
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
  }
  out << "file\t" << visibleText(path) << "\n";
  for (std::size_t k = 1; k <= 7; ++k)
    out << "rpmCoefficient" << k << "\t" << numberText(dos->rpmCoefficients[k]) << "\n";
  out << "mark\t" << numberText(dos->mark) << (dos->converted() ? "\tconverted" : "\tnot converted") << "\n";
  out << "description\t" << visibleText(trimSpaces(description)) << "\n";
  out << "trackName\t" << visibleText(CleanTrackName(track)) << "\n";
  out << "ampsCurve";
  for (std::size_t i = 1; i <= 76; ++i) out << (i == 1 ? "\t" : ",") << numberText(dos->ampsCurve[i]);
  out << "\n";
  return 0;
}

const Registrar dosCommand{
    "dos", "FILE [--json]   the fields of one DOS test file (.dyn)", runDos,
    "Reads FILE, which must be a regular file of exactly 425 bytes, as the converter\n"
    "reads a DOS test file, and prints its fields as stored (--json: one object). Nothing\n"
    "is written."};

}  // namespace
}  // namespace rotalyx::cli
