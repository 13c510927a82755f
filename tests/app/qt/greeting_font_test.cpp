#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include "app/qt/greeting.h"
#include "app/qt/qt_font_platform.h"
#include "base/clock.h"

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

}  // namespace
}  // namespace rotalyx
