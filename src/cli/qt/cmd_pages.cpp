// rotalyx-data pages DATAFILE N --view performance|time|sheets (--pdf OUT.pdf |
// --png OUTPREFIX): a stored data set's graph or result sheets, drawn as the
// analysis window draws them, to a PDF or to one PNG per page. Runs without a
// display.
#include <QGuiApplication>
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

namespace rotalyx::cli {
namespace {

PageView ViewArg(const std::string& v) {
  if (v == "performance") return PageView::Performance;
  if (v == "time") return PageView::Time;
  if (v == "sheets") return PageView::Sheets;
  throw UsageError{"--view must be performance, time or sheets, not \"" + v + "\""};
}

int runPages(const Args& args, std::ostream& out, std::ostream& err) {
  PageArgs p = ParsePageArgs(args, {"--view", "--pdf", "--png"});
  if (!p.extra.count("--view")) throw UsageError{"--view performance|time|sheets is needed"};
  const PageView view = ViewArg(p.extra["--view"]);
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
  const ViewOutcome outcome = DrawView(view, surface, p.context, a);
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

const Registrar reg{
    "pages",
    "DATAFILE N --view performance|time|sheets [--voltage V] [--torque grams|Nmm] [--user NAME] "
    "(--pdf OUT.pdf | --png OUTPREFIX)   a graph or the result sheets",
    runPages,
    "Draws record N of DATAFILE as the analysis window draws it: the performance graph,\n"
    "the time graph or the result sheets (--view), into one PDF (--pdf) or one PNG per page\n"
    "named OUTPREFIX-1.png, OUTPREFIX-2.png ... (--png). Needs no display. Every output is\n"
    "checked before drawing and written whole or not at all; a data sets file or a track\n"
    "settings file is never written over."};

}  // namespace
}  // namespace rotalyx::cli
