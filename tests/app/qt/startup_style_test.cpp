#include "app/qt/startup_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <memory>

namespace rotalyx {
namespace {

QImage drawn(const QIcon& icon, const QSize& size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, image.rect());
  return image;
}

TEST(StartupStyle, DrawsTheSeldomShownIconsAsItsStyleDoesOnceAsked) {
  const QString name = QApplication::style()->name();
  StartupStyle style(name);
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
  ASSERT_TRUE(plain);
  for (const auto which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    SCOPED_TRACE(which);
    const QIcon deferred = style.standardIcon(which);
    const QIcon made = plain->standardIcon(which);
    EXPECT_FALSE(deferred.isNull());
    EXPECT_EQ(deferred.availableSizes(), made.availableSizes());
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(20, 20)}) {
      SCOPED_TRACE(size.width());
      EXPECT_EQ(deferred.actualSize(size), made.actualSize(size));
      EXPECT_EQ(deferred.pixmap(size).toImage(), made.pixmap(size).toImage());
      EXPECT_EQ(deferred.pixmap(size, QIcon::Disabled).toImage(),
                made.pixmap(size, QIcon::Disabled).toImage());
      EXPECT_EQ(drawn(deferred, size), drawn(made, size));
    }
  }
  // Every other icon is the style's own.
  EXPECT_EQ(style.standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage(),
            plain->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage());
}

// A menu bar too narrow for its menus, as the application's style draws it.
QImage narrowMenuBar(bool* arrowShown) {
  QMenuBar bar;
  for (const char* title : {"First menu", "Second menu", "Third menu", "Fourth menu"}) bar.addMenu(title);
  bar.resize(80, bar.sizeHint().height());
  bar.show();
  QApplication::processEvents();
  const auto arrows = bar.findChildren<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
  *arrowShown = arrows.size() == 1 && arrows.front()->isVisible();
  return bar.grab().toImage();
}

TEST(StartupStyle, AMenuBarTooNarrowForItsMenusShowsItsOverflowArrowAsBefore) {
  const QString name = QApplication::style()->name();
  bool plainArrow = false, startupArrow = false;
  const QImage plain = narrowMenuBar(&plainArrow);
  QApplication::setStyle(new StartupStyle(name));
  const QImage startup = narrowMenuBar(&startupArrow);
  QApplication::setStyle(name);
  EXPECT_TRUE(plainArrow);
  EXPECT_TRUE(startupArrow);
  EXPECT_EQ(startup, plain);
}

}  // namespace
}  // namespace rotalyx
