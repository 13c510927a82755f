// rotalyx-data pages DATAFILE N --view performance|time|sheets (--pdf OUT.pdf |
// --png OUTPREFIX): a stored data set's graph or result sheets, drawn as the
// analysis window draws them, to a PDF or to one PNG per page. Runs without a
// display.
#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/page_views.h"
#include "analysis/qt/page_output.h"
#include "analysis/qt/page_renderer.h"
#include "analysis/qt/qt_text_metrics.h"
#include "base/product_texts.h"
#include "cli/command.h"
#include "cli/output_args.h"
#include "cli/page_args.h"
#include "store/data_sets_file.h"
#include "store/output_file.h"

namespace rotalyx::cli {
namespace {

// The pages need a QGuiApplication for their fonts; without a display the
// offscreen platform serves.
void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "rotalyx-data";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

// The whole PDF in memory, painted as the analysis window's "to PDF" paints
// it (one device pixel per twip, US Letter, no margins), so that it can be
// written whole or not at all. False when the painter fails.
bool PdfBytes(const PageDocument& doc, QByteArray& bytes) {
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  QPdfWriter writer(&buffer);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                   QPageLayout::Inch));
  writer.setResolution(static_cast<int>(kTwipsPerInch));
  writer.setCreator(QString::fromUtf8(product::kProgram));
  writer.setTitle(QString::fromUtf8(product::kDynoTestResultsTitle));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const int pages = std::max<int>(1, static_cast<int>(doc.pages.size()));
  for (int i = 0; i < pages; ++i) {
    if (i > 0 && !writer.newPage()) return false;
    RenderPage(painter, doc, i, QRectF(0, 0, writer.width(), writer.height()));
  }
  return painter.end() && !bytes.isEmpty();
}

std::string PngBytes(const PageDocument& doc, int page) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !RenderPageImage(doc, page, 150).save(&buffer, "PNG"))
    throw UsageError{"cannot draw page " + std::to_string(page + 1) + " as PNG"};
  return bytes.toStdString();
}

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
  if (pdf) {
    const std::string& path = p.extra["--pdf"];
    QByteArray bytes;
    if (!PdfBytes(doc, bytes)) throw UsageError{"cannot draw the pages as PDF for " + path};
    writeOutputFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    out << path << "\n";
  } else {
    // Every page's file is checked before any is drawn, and all are written
    // together: a failure leaves every earlier file as it was.
    const std::string& prefix = p.extra["--png"];
    const int pages = std::max<int>(1, static_cast<int>(doc.pages.size()));
    std::vector<std::string> paths;
    for (int i = 0; i < pages; ++i) {
      paths.push_back(prefix + "-" + std::to_string(i + 1) + ".png");
      requireOutputPath(paths.back(), inputs);
    }
    WholeFiles files;
    for (int i = 0; i < pages; ++i) files.add(paths[static_cast<std::size_t>(i)], PngBytes(doc, i));
    try {
      files.commit();
    } catch (const StoreError& e) {
      throw UsageError{e.what()};
    }
    for (const auto& f : paths) out << f << "\n";
  }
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
