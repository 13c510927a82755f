// rotalyx-data pages DATAFILE N --view performance|time|sheets (--pdf OUT.pdf |
// --png OUTPREFIX): a stored data set's graph or result sheets, drawn as the
// analysis window draws them, to a PDF or to one PNG per page. Runs without a
// display.
#include <ostream>

#include "analysis/page_views.h"
#include "analysis/qt/page_output.h"
#include "analysis/qt/page_renderer.h"
#include "analysis/qt/qt_text_metrics.h"
#include "cli/command.h"
#include "cli/page_args.h"
#include "cli/qt/gui_application.h"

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
    "DATAFILE N --view performance|time|sheets [--voltage V] [--torque grams|Nmm] [--user NAME] "
    "(--pdf OUT.pdf | --png OUTPREFIX)   a graph or the result sheets",
    runPages};

}  // namespace
}  // namespace rotalyx::cli
