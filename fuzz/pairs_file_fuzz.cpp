// The pairs file: read in pieces of any size, then, when it is one, the run
// through the repair and the live chain to the results.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/live_run.h"
#include "dyno/pairs_file.h"
#include "fuzz_support.h"
#include "motor/motor_fit.h"

using namespace rotalyx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the piece size (how the file arrives in reads)
  // and the run's options.
  const uint8_t choice = data[0];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t piece = 1 + choice % 61;
  std::vector<SamplePair> pairs;
  try {
    PairsReader reader("fuzz");
    for (std::size_t at = 0; at < text.size(); at += piece) reader.add(text.substr(at, piece));
    pairs = reader.finish();
  } catch (const PairsFileError&) {
    return 0;
  }
  if (pairs.size() > static_cast<std::size_t>(kMostPairs)) __builtin_trap();
  for (const SamplePair& p : pairs)
    if (p.rpm < 0 || p.rpm > 255 || p.amps < 0 || p.amps > 255) __builtin_trap();

  TestArrays a =
      LiveRunOfPairs(pairs, (choice & 0x40) ? kSteelFlywheel : kAluminumFlywheel, 3.0 + (choice % 18) * 0.25);
  const TorqueUnit unit = (choice & 0x80) ? TorqueUnit::Nmm : TorqueUnit::Grams;
  (void)ShowResults(a, unit);
  (void)ComputeSheetValues(a);
  (void)ClipboardText(a, "fuzz", unit);

  // The motor constants fitted to the same pairs, as `motor` fits them.
  std::vector<motor::RawPair> raw;
  for (const SamplePair& p : pairs) raw.push_back({p.rpm, p.amps});
  motor::FitOptions options;
  options.supplyMode = static_cast<motor::SupplyMode>(choice % 3);
  (void)motor::fitPairs(raw, options);
  return 0;
}
