#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "app/qt/greeting.h"
#include "app/qt/qt_font_platform.h"
#include "base/clock.h"
#include "support/fake_fonts.h"

namespace rotalyx {
namespace {

TEST(Greeting, RunsItsWorkWhileShownAndCountsItsTimeFromAppearing) {
  ManualClock clock;
  Greeting greeting;
  bool ran = false;
  bool shownWhileRunning = false;
  // The work itself takes the whole 2.1 s: no further wait.
  greeting.showFor(2.1, clock, [&] {
    ran = true;
    shownWhileRunning = greeting.isVisible();
    clock.advance(2.1);
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(shownWhileRunning);
  EXPECT_FALSE(greeting.isVisible());
}

// Each line in the display fonts, where only their stand-ins are installed;
// the version line in the program's own font, not the platform's default.
TEST(Greeting, ItsLinesAreInTheDisplayFontsOrTheirStandIns) {
  testing::FakeFonts fonts;
  fonts.families = {"Comic Neue", "DejaVu Sans"};
  Greeting greeting(nullptr, &fonts);
  const struct {
    const char* label;
    const char* family;
    int points;
    bool bold;
  } lines[] = {{"lblProductName", "Comic Neue", 24, true},
               {"lblCompany", "DejaVu Sans", 12, false},
               {"lblVersion", "DejaVu Sans", 9, false}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.label);
    const auto* label = greeting.findChild<QLabel*>(QLatin1String(line.label));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font().family(), QLatin1String(line.family));
    EXPECT_EQ(label->font().pointSize(), line.points);
    EXPECT_EQ(label->font().bold(), line.bold);
  }
}

// A pale blue card inside a 2-pixel dark blue border, on every side.
TEST(Greeting, IsAPaleCardWithATwoPixelDarkBorder) {
  Greeting greeting;
  greeting.adjustSize();
  const QImage image = greeting.grab().toImage();
  ASSERT_GT(image.width(), 10);
  const QColor border(0x30, 0x40, 0x70), card(0xf4, 0xf6, 0xff);
  const int w = image.width(), h = image.height();
  for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(w - 1, h - 1), QPoint(w - 2, h / 2),
                         QPoint(w / 2, h - 2), QPoint(w / 2, 0), QPoint(0, h / 2)})
    EXPECT_EQ(image.pixelColor(p), border) << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(2, 2), QPoint(w - 3, h - 3), QPoint(5, h / 2), QPoint(w - 3, 2)})
    EXPECT_EQ(image.pixelColor(p), card) << p.x() << "," << p.y();
}

TEST(QtFontPlatform, AnInstalledFileIsCopiedForTheUserAndUsableAtOnce) {
  const QString source = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (!QFile::exists(source)) GTEST_SKIP() << "no DejaVu Sans file to install";
  QTemporaryDir tools, fonts;
  const QString file = QDir(tools.path()).filePath("Verdana.ttf");
  ASSERT_TRUE(QFile::copy(source, file));
  QtFontPlatform platform(fonts.path());
  EXPECT_FALSE(platform.hasFamily("No Such Family Anywhere"));
  ASSERT_TRUE(platform.installFontFile(file.toStdString()));
  EXPECT_TRUE(QFile::exists(QDir(fonts.path()).filePath("Verdana.ttf")));
  // Not a font: refused, nothing registered.
  const QString bad = QDir(tools.path()).filePath("comic.ttf");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a font");
  f.close();
  EXPECT_FALSE(platform.installFontFile(bad.toStdString()));
  EXPECT_FALSE(QFile::exists(QDir(fonts.path()).filePath("comic.ttf")));  // no broken file left behind
}

TEST(QtFontPlatform, AFamilyInstalledAfterTheListWasReadIsFound) {
  // A font file fontconfig does not list: the icon font of Qt's documentation.
  const QString source = QStringLiteral("/usr/share/qt6/doc/global/template/style/icomoon.ttf");
  if (!QFile::exists(source)) GTEST_SKIP() << "no unlisted font file to install";
  QTemporaryDir fonts;
  QtFontPlatform platform(fonts.path());
  if (platform.hasFamily("icomoon")) GTEST_SKIP() << "the font is listed already";
  ASSERT_TRUE(platform.installFontFile(source.toStdString()));
  EXPECT_TRUE(platform.hasFamily("icomoon"));
  EXPECT_TRUE(platform.hasFamily("IcoMoon"));
}

}  // namespace
}  // namespace rotalyx
