// The Qt side of the pages: real fonts and their sizes in twips, the
// renderer's images and PDF, the preview widget and the clipboard.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "analysis/page_fixtures.h"
#include "analysis/page_views.h"
#include "analysis/qt/page_fonts.h"
#include "analysis/qt/page_output.h"
#include "analysis/qt/page_preview.h"
#include "analysis/qt/page_renderer.h"
#include "analysis/qt/print_document.h"
#include "analysis/qt/qt_output.h"
#include "analysis/qt/qt_text_metrics.h"
#include "support/fake_dialogs.h"

namespace rotalyx {
namespace {

TEST(PageFonts, PageFontsResolveToTheRealFontsOrTheirSubstitutes) {
  const QString comic = ResolvedFamily({"comic sans ms", 10, false});
  const QString verdana = ResolvedFamily({"verdana", 10, false});
  EXPECT_TRUE(comic == "Comic Sans MS" || comic == "Comic Neue") << comic.toStdString();
  EXPECT_TRUE(verdana == "Verdana" || verdana == "DejaVu Sans") << verdana.toStdString();
  EXPECT_TRUE(PageQFont({"verdana", 8, true}).bold());
  EXPECT_EQ(PageQFont({"verdana", 8, false}).pixelSize(), 160);  // 20 twips a point
}

TEST(QtTextMetrics, SizesAreInTwips) {
  QtTextMetrics m;
  const FontSpec ten{"verdana", 10, false}, twenty{"verdana", 20, false};
  // A 10-point line is a little more than 200 twips.
  EXPECT_GT(m.height(ten), 200);
  EXPECT_LT(m.height(ten), 300);
  EXPECT_NEAR(m.height(twenty), 2 * m.height(ten), 2);
  EXPECT_NEAR(m.width("Legend", twenty), 2 * m.width("Legend", ten), 2);
  EXPECT_GT(m.width("WWW", ten), m.width("iii", ten));
  EXPECT_GT(m.width("RPM", {"verdana", 10, true}), m.width("RPM", ten));
  EXPECT_EQ(m.width("", ten), 0);
}

PageDocument OneLineDocument(Rgb colour, double y) {
  PageDocument doc;
  doc.pages.emplace_back();
  doc.pages[0].items.push_back(LineItem{1440, y, 10800, y, colour, 0});
  doc.pages[0].items.push_back(TextItem{1440, 7200, "Legend", {"verdana", 20, true}, kBlack});
  return doc;
}

TEST(PageRenderer, ImageShowsLinesInTheirColourAndText) {
  // At 144 dpi one pixel is 10 twips; y = 1445 is the middle of pixel row 144.
  const QImage image = RenderPageImage(OneLineDocument(Rgb{200, 200, 200}, 1445), 0, 144);
  EXPECT_EQ(image.width(), 1224);
  EXPECT_EQ(image.height(), 1584);
  EXPECT_EQ(image.pixelColor(500, 144), QColor(200, 200, 200));
  EXPECT_EQ(image.pixelColor(500, 160), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(50, 144), QColor(Qt::white));  // the line starts at 1 inch
  int dark = 0;
  for (int y = 720; y < 760; ++y)
    for (int x = 144; x < 400; ++x) dark += image.pixelColor(x, y).lightness() < 100;
  EXPECT_GT(dark, 100);  // the text is there, below its top
  int above = 0;
  for (int y = 700; y < 718; ++y)
    for (int x = 144; x < 400; ++x) above += image.pixelColor(x, y).lightness() < 100;
  EXPECT_EQ(above, 0);
}

TEST(PageRenderer, PdfAndPngFilesForEveryPage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtTextMetrics metrics;
  Surface s(metrics);
  PageContext context;
  ASSERT_TRUE(DrawSheetsView(s, context, testing::MotorArrays(70)).twoPages);
  const QString pdf = dir.filePath("sheets.pdf");
  QString error;
  ASSERT_TRUE(WritePdf(s.document(), pdf, &error)) << error.toStdString();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612.000000 792.000000]"));  // US Letter in points

  QStringList written;
  ASSERT_TRUE(WritePng(s.document(), dir.filePath("sheets"), 100, &written, &error));
  EXPECT_EQ(written, (QStringList{dir.filePath("sheets-1.png"), dir.filePath("sheets-2.png")}));
  QImage page2(written[1]);
  EXPECT_EQ(page2.size(), QSize(850, 1100));

  EXPECT_FALSE(WritePdf(s.document(), dir.filePath("no/such/folder/x.pdf"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(WritePng(s.document(), dir.filePath("no/such/folder/x"), 100, nullptr, &error));
}

TEST(PageRenderer, PrinterGetsEveryPage) {
  QTemporaryDir dir;
  QtTextMetrics metrics;
  Surface s(metrics);
  PageContext context;
  ASSERT_TRUE(DrawSheetsView(s, context, testing::MotorArrays(40)).twoPages);
  // A printer that prints to a file stands in for a real one.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("printed.pdf"));
  ASSERT_TRUE(PrintDocument(s.document(), printer));
  QFile file(dir.filePath("printed.pdf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612.000000 792.000000]"));
}

TEST(PageRenderer, PicturePagesKeepTheirBackgroundDashesAndShape) {
  // A picture of its own size (wider than high) on a grey background, with
  // a dashed line across it.
  PageDocument doc;
  doc.width = 14400;
  doc.height = 7200;
  doc.background = Rgb{240, 240, 240};
  doc.pages.emplace_back();
  doc.pages[0].items.push_back(LineItem{0, 3605, 14400, 3605, Rgb{100, 100, 100}, 0, LineStyle::Dashed});
  const QImage image = RenderPageImage(doc, 0, 144);
  ASSERT_EQ(image.size(), QSize(1440, 720));
  EXPECT_EQ(image.pixelColor(10, 10), QColor(240, 240, 240));
  int drawn = 0;
  for (int x = 0; x < image.width(); ++x) drawn += image.pixelColor(x, 360).lightness() < 200;
  EXPECT_GT(drawn, image.width() / 4);       // a line ...
  EXPECT_LT(drawn, image.width() * 9 / 10);  // ... with gaps

  // Printed and written to PDF in landscape, the picture's shape kept.
  const QRectF fit = FitOnPaper(doc, 15840, 12240);
  EXPECT_DOUBLE_EQ(fit.width(), 15840);
  EXPECT_DOUBLE_EQ(fit.height(), 7920);
  EXPECT_DOUBLE_EQ(fit.top(), (12240 - 7920) / 2.0);
  const PageDocument letter = OneLineDocument(Rgb{0, 0, 0}, 1445);
  EXPECT_EQ(FitOnPaper(letter, 12240, 15840), QRectF(0, 0, 12240, 15840));
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("picture.pdf"));
  ASSERT_TRUE(PrintDocument(doc, printer));
  QFile file(dir.filePath("picture.pdf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("/MediaBox [0 0 792.000000 612.000000]"));
}

TEST(PagePreview, ZoomAndPageChange) {
  PagePreview preview;
  PageDocument doc;
  doc.pages.resize(2);
  preview.setDocument(doc);
  EXPECT_EQ(preview.objectName(), "vsPrinter1");
  EXPECT_EQ(preview.page(), 1);
  EXPECT_EQ(preview.pageCount(), 2);
  QSignalSpy pages(&preview, &PagePreview::pageChanged);
  QSignalSpy zooms(&preview, &PagePreview::zoomChanged);
  preview.setPage(2);
  preview.setPage(9);  // stays on the last page
  EXPECT_EQ(preview.page(), 2);
  ASSERT_EQ(pages.count(), 1);
  EXPECT_EQ(pages.at(0).at(0).toInt(), 2);
  preview.setPage(1);
  EXPECT_EQ(preview.page(), 1);

  preview.setZoom(50);
  const QSize half = preview.widget()->size();
  preview.setZoom(100);
  const QSize full = preview.widget()->size();
  EXPECT_NEAR(full.width() - 24, 2 * (half.width() - 24), 2);
  EXPECT_NEAR(full.height() - 24, 2 * (half.height() - 24), 2);
  preview.setZoom(0);
  EXPECT_EQ(preview.zoom(), PagePreview::kMinZoom);
  ASSERT_EQ(zooms.count(), 3);
  EXPECT_EQ(zooms.at(2).at(0).toInt(), PagePreview::kMinZoom);
}

TEST(PagePreview, ShowsThePageOnWhitePaper) {
  PagePreview preview;
  preview.resize(900, 1200);
  preview.setDocument(OneLineDocument(kBlack, 1445));
  preview.setZoom(100);
  const QImage shot = preview.widget()->grab().toImage();
  const double pixelsPerTwip = preview.logicalDpiX() / 1440.0;
  // Paper inside the 12-pixel margin, the black line one inch down.
  const int lineY = 12 + static_cast<int>(1445 * pixelsPerTwip);
  const int x = 12 + static_cast<int>(3000 * pixelsPerTwip);
  EXPECT_EQ(shot.pixelColor(x, lineY + 20), QColor(Qt::white));
  int dark = 0;
  for (int y = lineY - 2; y <= lineY + 2; ++y) dark += shot.pixelColor(x, y).lightness() < 160;
  EXPECT_GE(dark, 1);
}

TEST(QtOutputSeam, ClipboardGetsTheText) {
  testing::FakeDialogs dialogs;
  QtOutput output(dialogs);
  EXPECT_EQ(output.postText("ID: x\r\nTime\tRpm\r\n").result, OutputResult::Done);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("ID: x\r\nTime\tRpm\r\n"));
  EXPECT_FALSE(SystemDateTimeText().empty());
}

TEST(QtOutputSeam, PdfIsWrittenWholeOverAnOldFileOrNotAtAll) {
  testing::FakeDialogs dialogs;
  QtOutput output(dialogs);
  QTemporaryDir dir;
  const QString path = dir.filePath("sheet.pdf");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  const OutputOutcome done = output.writePdf(OneLineDocument(kBlack, 1445), path.toStdString());
  ASSERT_EQ(done.result, OutputResult::Done) << done.error;
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left

  const OutputOutcome refused =
      output.writePdf(OneLineDocument(kBlack, 1445), dir.filePath("missing/folder/x.pdf").toStdString());
  EXPECT_EQ(refused.result, OutputResult::Failed);
  EXPECT_FALSE(refused.error.empty());
}

// A PDF named over the racer's data sets file (or any file of that name) is
// refused before anything is written.
TEST(QtOutputSeam, APdfIsNeverWrittenOverTheDataFiles) {
  testing::FakeDialogs dialogs;
  QtOutput output(dialogs);
  QTemporaryDir dir;
  const std::string data = dir.filePath("allData.abc").toStdString();
  output.setProtectedFiles(ProgramFolderFiles(dir.path().toStdString()));
  {
    QFile f(QString::fromStdString(data));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x'));
  }
  const OutputOutcome refused = output.writePdf(OneLineDocument(kBlack, 1445), data);
  EXPECT_EQ(refused.result, OutputResult::Failed);
  EXPECT_NE(refused.error.find("Nothing was written"), std::string::npos) << refused.error;
  QFile f(QString::fromStdString(data));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray(2048, 'x'));
  // A symbolic link to it counts as the file.
  const QString link = dir.filePath("graph.pdf");
  ASSERT_TRUE(QFile::link(QString::fromStdString(data), link));
  EXPECT_EQ(output.writePdf(OneLineDocument(kBlack, 1445), link.toStdString()).result, OutputResult::Failed);
}

TEST(QtOutputSeam, WithoutAPrinterPrintOffersAPdfFile) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  testing::FakeDialogs dialogs;
  QtOutput output(dialogs);
  QTemporaryDir dir;
  dialogs.paths.push_back(dir.filePath("graph").toStdString());  // the suffix is added
  const OutputOutcome done = output.print(OneLineDocument(kBlack, 1445), "Graph.pdf");
  ASSERT_EQ(done.result, OutputResult::Done) << done.error;
  EXPECT_EQ(done.path, dir.filePath("graph.pdf").toStdString());
  EXPECT_TRUE(QFileInfo(dir.filePath("graph.pdf")).size() > 0);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, "saveFile");
  EXPECT_EQ(dialogs.calls[0].defaultText, "Graph.pdf");
  // The first dialog opens in the documents folder (the home folder when
  // there is none), never in the folder the program was started from.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString first = QFileInfo(documents).isDir() ? documents : QDir::homePath();
  EXPECT_EQ(dialogs.calls[0].prompt, first.toStdString());
  // A new PDF may be read by others, as any document.
  EXPECT_TRUE(QFileInfo(dir.filePath("graph.pdf")).permissions() & QFileDevice::ReadOther);

  dialogs.paths.push_back(std::nullopt);  // the dialog cancelled: no message, nothing written
  EXPECT_EQ(output.print(OneLineDocument(kBlack, 1445), "Graph.pdf").result, OutputResult::Cancelled);
  // The next one opens where the last PDF went.
  EXPECT_EQ(dialogs.calls.back().prompt, dir.path().toStdString());
}

// A window's picture printed without a printer goes to a PDF by the same
// rule: written whole, and never over the program's data files.
TEST(QtOutputSeam, AWindowPicturePrintedToAPdfIsNeverWrittenOverTheDataFiles) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  testing::FakeDialogs dialogs;
  QtOutput output(dialogs);
  QTemporaryDir dir;
  output.setProtectedFiles(ProgramFolderFiles(dir.path().toStdString()));
  QImage picture(120, 80, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
  const WindowImage image{{png.begin(), png.end()}, 120, 80, 96};

  const QString data = dir.filePath("allData.abc");
  {
    QFile f(data);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x'));
  }
  // A PDF name chosen in the dialog that is a link to the data sets file.
  ASSERT_TRUE(QFile::link(data, dir.filePath("compare.pdf")));
  dialogs.paths.push_back(dir.filePath("compare.pdf").toStdString());
  const OutputOutcome refused = output.printImage(image, "Compare.pdf");
  EXPECT_EQ(refused.result, OutputResult::Failed);
  EXPECT_NE(refused.error.find("Nothing was written"), std::string::npos) << refused.error;
  QFile f(data);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray(2048, 'x'));

  dialogs.paths.push_back(dir.filePath("picture.pdf").toStdString());
  const OutputOutcome done = output.printImage(image, "Compare.pdf");
  ASSERT_EQ(done.result, OutputResult::Done) << done.error;
  EXPECT_GT(QFileInfo(dir.filePath("picture.pdf")).size(), 0);
}

}  // namespace
}  // namespace rotalyx
