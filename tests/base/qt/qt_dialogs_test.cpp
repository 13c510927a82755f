// The real message box: the two Apply messages of the gearing frame use lone
// carriage returns, which a Qt message box would show on one line.
#include "base/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace rotalyx {
namespace {

TEST(QtDialogs, AMessageShowsItsCarriageReturnsAsLineBreaks) {
  QtDialogs dialogs;
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    shown = box->text();
    box->accept();
  });
  dialogs.inform(MessageIcon::Critical, "Quorvel SoftWare",
                 "The settings are out of range.\r\rCan't compute!");
  EXPECT_EQ(shown, QString("The settings are out of range.\n\nCan't compute!"));
}

TEST(QtDialogs, AMessageQuotingMarkupShowsItAsTyped) {
  QtDialogs dialogs;
  Qt::TextFormat format = Qt::AutoText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    format = box->textFormat();
    box->accept();
  });
  dialogs.inform(MessageIcon::Exclamation, "Measured Supply", "not \"<b>4.80</b><img src=x>\"");
  EXPECT_EQ(format, Qt::PlainText);
}

TEST(QtDialogs, AShortMessageIsWideEnoughForItsTitle) {
  QtDialogs dialogs;
  int width = 0, need = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    width = box->width();
    need = titleRoomPixels(*box);
    box->accept();
  });
  dialogs.inform(MessageIcon::Information, "Quorvel SoftWare - The Rotalyx Machine II", "Version 2.0");
  EXPECT_GT(need, 140);
  EXPECT_GE(width, need);
}

}  // namespace
}  // namespace rotalyx
