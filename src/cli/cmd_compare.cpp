// rotalyx-data compare DATAFILE N1 N2 [N3 ...] [--voltage V] [--torque grams|Nmm]
// [--amp-point A] [--graph power|amps] [--size WxH] [--colour-each] (--table |
// --constants | --json | --pdf OUT.pdf | --png PREFIX): 2 to 12 stored data
// sets compared as the comparison window shows them: its numerical table,
// the sets' motor constants and their real changes, the sets' figures as
// JSON, or its picture as a PDF or a PNG. Only the chosen records are read.
// Runs without a display.
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/output_args.h"
#include "cli/store_args.h"
#include "compare/compare_messages.h"
#include "compare/compare_model.h"
#include "store/data_sets_file.h"

#if ROTALYX_WITH_QT
#include "analysis/qt/qt_text_metrics.h"
#include "cli/qt/gui_application.h"
#include "cli/qt/page_files.h"
#endif

namespace rotalyx::cli {
namespace {

// The picture size as pixels of a 96 dpi screen, 15 twips each; the default
// is the 12000-twip picture the graphs are laid out for.
constexpr double kTwipsPerPixel = 15;

struct PictureSize {
  double width = 12000, height = 9090;
};

PictureSize SizeOption(const std::string& text) {
  const auto x = text.find('x');
  double w = 0, h = 0;
  if (x == std::string::npos || !parseDecimal(text.substr(0, x), w) || !parseDecimal(text.substr(x + 1), h) ||
      w < 200 || h < 150 || w > 10000 || h > 10000)
    throw UsageError{"--size must be WIDTHxHEIGHT in pixels, 200x150 to 10000x10000, not \"" + text + "\""};
  return {w * kTwipsPerPixel, h * kTwipsPerPixel};
}

int32_t AmpPointOption(const std::string& text) {
  double a = 0;
  if (!parseDecimal(text, a) || a < 0 || a > 99 || a != static_cast<int32_t>(a))
    throw UsageError{"--amp-point must be a whole number of amperes, 0 to 99, not \"" + text + "\""};
  return static_cast<int32_t>(a);
}

// A number, or null where it is not one (JSON has no NaN).
nlohmann::json Number(double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); }

nlohmann::json ConstantsJson(const std::vector<ConstantsRow>& rows) {
  nlohmann::json out = nlohmann::json::array();
  for (const ConstantsRow& r : rows) {
    nlohmann::json row{{"record", r.record}};
    if (r.ok) {
      row["kv"] = Number(r.value.kv);
      row["kvSd"] = Number(r.sigma.kv);
      row["resistance"] = Number(r.value.resistance);
      row["resistanceSd"] = Number(r.sigma.resistance);
      row["noLoadCurrent"] = Number(r.value.noLoadCurrent);
      row["noLoadCurrentSd"] = Number(r.sigma.noLoadCurrent);
    } else {
      for (const char* key : {"kv", "kvSd", "resistance", "resistanceSd", "noLoadCurrent", "noLoadCurrentSd"})
        row[key] = nullptr;
      row["refusal"] = r.refusal;
    }
    row["reference"] = r.reference;
    row["changeMarks"] = {
        {"kv", r.marks.kv}, {"resistance", r.marks.resistance}, {"noLoadCurrent", r.marks.noLoadCurrent}};
    if (r.hasChange)
      row["change"] = {{"kv", Number(r.change.kv)},
                       {"resistance", Number(r.change.resistance)},
                       {"noLoadCurrent", Number(r.change.noLoadCurrent)}};
    out.push_back(row);
  }
  return out;
}

nlohmann::json SetsJson(const CompareModel& model, const std::string& table) {
  nlohmann::json sets = nlohmann::json::array();
  for (const CompareSet& s : model.sets())
    sets.push_back({{"record", s.recordNumber},
                    {"name", s.name},
                    {"maxPower", s.maxPower},
                    {"rpmAtMaxPower", s.rpmAtMaxPower},
                    {"timeAtMaxPower", s.timeAtMaxPower},
                    {"maxRpm", s.maxRpm},
                    {"maxRpmTime", s.maxRpmTime},
                    {"maxTorque", s.maxTorque},
                    {"maxEfficiency", s.maxEfficiency},
                    {"rpmAtMaxEfficiency", s.rpmAtMaxEfficiency}});
  return {{"voltage", model.options().voltage},
          {"sets", sets},
          {"table", table},
          {"constants", ConstantsJson(model.constants())}};
}

int runCompare(const Args& args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed =
      parseArgs(args, {"--voltage", "--torque", "--amp-point", "--graph", "--size", "--pdf", "--png"},
                {"--table", "--json", "--constants", "--colour-each"});
  const int outputs = static_cast<int>(parsed.has("--table")) + static_cast<int>(parsed.has("--json")) +
                      static_cast<int>(parsed.has("--constants")) +
                      static_cast<int>(parsed.value("--pdf") != nullptr) +
                      static_cast<int>(parsed.value("--png") != nullptr);
  if (outputs != 1)
    throw UsageError{"give one of --table, --constants, --json, --pdf OUT.pdf or --png PREFIX"};
  const auto& positional = parsed.positional;
  if (positional.size() < 3 || positional.size() > 1 + kMaxComparedSets)
    throw UsageError{"expects DATAFILE and 2 to 12 record numbers"};
  const std::string& path = positional[0];
  const std::vector<ProtectedFile> inputs{{path, ProtectedKind::DataSets}};
  if (const std::string* pdf = parsed.value("--pdf")) requireOutputPath(*pdf, inputs);
  if (const std::string* png = parsed.value("--png")) requireOutputPath(*png + "-1.png", inputs);
  const int32_t count = requireDataSetsFile(path);
  std::vector<int32_t> records;
  for (std::size_t i = 1; i < positional.size(); ++i)
    records.push_back(requireRecordNumber(positional[i], count, path));

  CompareOptions options;
  options.voltage = parsed.voltage();
  options.torqueUnit = parsed.torque();
  if (const std::string* a = parsed.value("--amp-point")) options.ampPoint = AmpPointOption(*a);
  if (const std::string* g = parsed.value("--graph")) {
    if (*g != "power" && *g != "amps") throw UsageError{"--graph must be power or amps, not \"" + *g + "\""};
    options.powerFirst = *g == "power";
  }
  const PictureSize size = parsed.value("--size") ? SizeOption(*parsed.value("--size")) : PictureSize{};
  options.colourEach = parsed.has("--colour-each");

#if ROTALYX_WITH_QT
  // The table's name column is measured in the window's own font.
  EnsureGuiApplication();
  QtTextMetrics metrics;
#else
  FixedTextMetrics metrics;
#endif
  CompareModel model(metrics, options);
  model.setPictureSize(size.width, size.height);
  LoadedSets loaded;
  try {
    FileDataSetSource source(path);
    loaded = loadCompareSets(source, records, options.voltage);
  } catch (const std::exception& e) {
    throw UsageError{e.what()};
  }
  // Every set left out is named, with its reason: gone from the file,
  // damaged, or figures that cannot be a motor's. With none left there is
  // nothing to show.
  for (int32_t n : loaded.missing)
    err << "rotalyx-data compare: record " << n << " is left out: it is no longer in the file\n";
  for (const RefusedSet& r : loaded.refused)
    err << "rotalyx-data compare: record " << r.recordNumber << " is left out: " << r.reason << "\n";
  const OpenOutcome opened = model.openSets(std::move(loaded.sets));
  for (const Message& m : opened.messages) err << m.title << ": " << m.text << "\n";
  if (opened.closeWindow || model.sets().empty()) {
    err << "rotalyx-data compare: no data set is left to compare.\n";
    return 3;
  }

  if (parsed.has("--table")) {
    out << model.buildTable();
    return 0;
  }
  if (parsed.has("--constants")) {
    out << constantsText(model.constants());
    return 0;
  }
  if (parsed.has("--json")) {
    out << SetsJson(model, model.buildTable()).dump(2) << "\n";
    return 0;
  }
  if (!options.powerFirst && !model.drawn()) model.showAmpsRpmGraph();
  if (!model.drawn()) return 3;
#if ROTALYX_WITH_QT
  const PageDocument& doc = model.document();
  const std::vector<std::string> written =
      parsed.value("--pdf") ? std::vector<std::string>{WritePagesPdf(doc, *parsed.value("--pdf"))}
                            : WritePagesPng(doc, *parsed.value("--png"), 96, inputs);
  for (const std::string& f : written) out << f << "\n";
  return 0;
#else
  throw UsageError{"--pdf and --png need the program built with Qt"};
#endif
}

const Registrar compareCommand{
    "compare",
    "DATAFILE N1 N2 [N3 ...] [--voltage V] [--torque grams|Nmm] [--amp-point A] [--graph power|amps] "
    "[--size WxH] [--colour-each] (--table | --constants | --json | --pdf OUT.pdf | --png PREFIX)   2 to 12 "
    "data sets as the comparison window shows them",
    runCompare,
    "Loads records N1 N2 ... of DATAFILE through the comparison chain at --voltage and shows\n"
    "them as the comparison window does: its numerical table (--table), the sets' motor\n"
    "constants with their uncertainties and the changes from the first set that are more\n"
    "than twice the combined uncertainty (--constants), the sets' figures and constants\n"
    "(--json), or its graph (power or amps, --graph; --colour-each: a colour for each set) as\n"
    "a PDF or PNG pages of --size. Only the chosen records are read. The\n"
    "PDF and PNG files are checked before any work and written whole or not at all; a data\n"
    "sets file or a track settings file is never written over."};

}  // namespace
}  // namespace rotalyx::cli
