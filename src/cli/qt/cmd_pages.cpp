// rotalyx-data pages DATAFILE N --view performance|time|sheets|motor
// [--model-curve on|off] [--supply V | --fit-supply] (--pdf OUT.pdf |
// --png OUTPREFIX): a stored data set's graph, result sheets or motor
// constants, drawn as the analysis window draws them, to a PDF or to one PNG
// per page. Runs without a display.
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/page_views.h"
#include "analysis/qt/page_output.h"
#include "analysis/qt/qt_text_metrics.h"
#include "cli/command.h"
#include "cli/output_args.h"
#include "cli/page_args.h"
#include "cli/qt/gui_application.h"
#include "cli/qt/page_files.h"
#include "cli/supply_args.h"
#include "motor/motor_view.h"

namespace rotalyx::cli {
namespace {

PageView ViewArg(const std::string& v) {
  if (v == "performance") return PageView::Performance;
  if (v == "time") return PageView::Time;
  if (v == "sheets") return PageView::Sheets;
  if (v == "motor") return PageView::MotorConstants;
  throw UsageError{"--view must be performance, time, sheets or motor, not \"" + v + "\""};
}

// --model-curve: the model's power curve dashed over the performance graph.
bool ModelCurveArg(const std::map<std::string, std::string>& extra) {
  const auto it = extra.find("--model-curve");
  if (it == extra.end() || it->second == "off") return false;
  if (it->second == "on") return true;
  throw UsageError{"--model-curve must be on or off, not \"" + it->second + "\""};
}

int runPages(const Args& args, std::ostream& out, std::ostream& err) {
  PageArgs p =
      ParsePageArgs(args, {"--view", "--pdf", "--png", "--model-curve", "--supply"}, {"--fit-supply"});
  if (!p.extra.count("--view")) throw UsageError{"--view performance|time|sheets|motor is needed"};
  const PageView view = ViewArg(p.extra["--view"]);
  const bool modelCurve = ModelCurveArg(p.extra);
  // The flywheel is the data set's own, known once it is read.
  const auto supply = p.extra.find("--supply");
  motor::FitOptions fitOptions =
      supplyFitOptions(kAluminumFlywheel, supply == p.extra.end() ? nullptr : &supply->second,
                       p.flags.count("--fit-supply") != 0);
  const bool pdf = p.extra.count("--pdf") != 0, png = p.extra.count("--png") != 0;
  if (pdf == png) throw UsageError{"give one of --pdf OUT.pdf or --png OUTPREFIX"};
  const std::vector<ProtectedFile> inputs{{p.path, ProtectedKind::DataSets}};
  // Before any other work: the PDF, or the first page's PNG (the others are
  // checked once the page count is known, still before any is written).
  requireOutputPath(pdf ? p.extra["--pdf"] : p.extra["--png"] + "-1.png", inputs);
  EnsureGuiApplication();
  p.context.dateTime = SystemDateTimeText();
  const TestArrays a = LoadPageData(p);

  QtTextMetrics metrics;
  Surface surface(metrics);
  // The stored data set keeps only its curves: the motor is fitted to them.
  fitOptions.flywheelGcm2 = a.flywheelFactor;
  const motor::MotorFit fit = motor::fitLoadedTest(a, fitOptions);
  const ViewOutcome outcome = DrawView(view, surface, p.context, a, TimeDisplay::Normal, {&fit, modelCurve});
  if (outcome.resultCode == 99 && outcome.refusal) {
    err << outcome.refusal->title << ": " << outcome.refusal->text << "\n";
    return 3;
  }
  const PageDocument& doc = surface.document();
  const std::vector<std::string> written =
      pdf ? std::vector<std::string>{WritePagesPdf(doc, p.extra["--pdf"])}
          : WritePagesPng(doc, p.extra["--png"], 150, inputs);
  for (const std::string& f : written) out << f << "\n";
  return 0;
}

const Registrar pagesCommand{
    "pages",
    "DATAFILE N --view performance|time|sheets|motor [--model-curve on|off] [--supply V | --fit-supply] "
    "[--voltage V] [--torque grams|Nmm] [--user NAME] (--pdf OUT.pdf | --png OUTPREFIX)   a graph, the "
    "result sheets or the motor constants",
    runPages,
    "Draws record N of DATAFILE as the analysis window draws it: the performance graph\n"
    "(--model-curve on adds the motor model's power curve, dashed), the time graph, the\n"
    "result sheets or the motor constants (--view), into one PDF (--pdf) or one PNG per\n"
    "page named OUTPREFIX-1.png, OUTPREFIX-2.png ... (--png). The motor is fitted at the\n"
    "dyno's 5.00 V reference supply, at the measured one (--supply V, 3.00 to 7.25) or with\n"
    "the supply fitted too (--fit-supply). Needs no display. Every output is checked before\n"
    "drawing and written whole or not at all; a data sets file or a track settings file is\n"
    "never written over."};

}  // namespace
}  // namespace rotalyx::cli
