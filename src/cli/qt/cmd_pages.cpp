// rotalyx-data pages DATAFILE N --view performance|time|sheets|motor
// [--model-curve on|off] (--pdf OUT.pdf | --png OUTPREFIX): a stored data
// set's graph, result sheets or motor constants, drawn as the analysis window
// draws them, to a PDF or to one PNG per page. Runs without a display.
#include <map>
#include <ostream>

#include "analysis/page_views.h"
#include "analysis/qt/page_output.h"
#include "analysis/qt/page_renderer.h"
#include "analysis/qt/qt_text_metrics.h"
#include "cli/command.h"
#include "cli/page_args.h"
#include "cli/qt/gui_application.h"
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
  PageArgs p = ParsePageArgs(args, {"--view", "--pdf", "--png", "--model-curve"});
  if (!p.extra.count("--view")) throw UsageError{"--view performance|time|sheets|motor is needed"};
  const PageView view = ViewArg(p.extra["--view"]);
  const bool modelCurve = ModelCurveArg(p.extra);
  const bool pdf = p.extra.count("--pdf") != 0, png = p.extra.count("--png") != 0;
  if (pdf == png) throw UsageError{"give one of --pdf OUT.pdf or --png OUTPREFIX"};
  EnsureGuiApplication();
  p.context.dateTime = SystemDateTimeText();
  const TestArrays a = LoadPageData(p);

  QtTextMetrics metrics;
  Surface surface(metrics);
  // The stored data set keeps only its curves: the motor is fitted to them.
  const motor::MotorFit fit = motor::fitLoadedTest(a, motor::FitOptions{a.flywheelFactor});
  const ViewOutcome outcome = DrawView(view, surface, p.context, a, TimeDisplay::Normal, {&fit, modelCurve});
  if (outcome.resultCode == 99 && outcome.refusal) {
    err << outcome.refusal->title << ": " << outcome.refusal->text << "\n";
    return 3;
  }
  const PageDocument& doc = surface.document();
  QString error;
  if (pdf) {
    const QString path = QString::fromStdString(p.extra["--pdf"]);
    if (!WritePdf(doc, path, &error)) throw UsageError{error.toStdString()};
    out << path.toStdString() << "\n";
  } else {
    QStringList written;
    if (!WritePng(doc, QString::fromStdString(p.extra["--png"]), 150, &written, &error))
      throw UsageError{error.toStdString()};
    for (const auto& f : written) out << f.toStdString() << "\n";
  }
  return 0;
}

const Registrar reg{
    "pages",
    "DATAFILE N --view performance|time|sheets|motor [--model-curve on|off] [--voltage V] "
    "[--torque grams|Nmm] [--user NAME] (--pdf OUT.pdf | --png OUTPREFIX)   a graph, the result sheets "
    "or the motor constants",
    runPages};

}  // namespace
}  // namespace rotalyx::cli
