// The keyboard as on the desktop the program comes from: Return and Enter
// press the focused push button in every window; a dialog keeps its default
// button.
#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "analysis/qt/motor_data_menu.h"
#include "analysis/qt/page_preview.h"
#include "base/qt/enter_presses_button.h"
#include "main_harness.h"

namespace rotalyx::testing {
namespace {

TEST(Keyboard, EnterPressesTheFocusedButtonInEveryWindow) {
  MainHarness h;
  ASSERT_TRUE(h.startWithPortChosen());
  const std::string data = h.main->dataSetsPath();
  DataSetRecord r;
  r.setTrackName("Oval");
  r.setShortDescription("kept");
  AppendDataSet(data, r);

  // The Files tab's start page: Return on "Recall" opens the list.
  auto* tabs = h.find<QTabWidget>("SSTab");
  tabs->setCurrentIndex(1);
  auto* recall = h.find<QPushButton>("cmdFileRecall");
  recall->setFocus();
  QTest::keyClick(recall, Qt::Key_Return);
  EXPECT_TRUE(h.find<QListView>("lstShortDescription")->isVisible());
  auto* back = h.find<QPushButton>("cmdBack");
  QTest::keyClick(back, Qt::Key_Return);
  EXPECT_TRUE(recall->isVisible());

  // Test Motors: the keypad's Enter on the run button starts a run.
  tabs->setCurrentIndex(0);
  auto* run = h.find<QPushButton>("cmdRunMotor");
  QTest::keyClick(run, Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_TRUE(h.main->testRun());
  h.runToTheEnd();

  // The results window: a picture button, then the view's Close, then Close.
  MotorDataMenu* menu = h.main->motorDataMenu();
  ASSERT_TRUE(menu);
  auto* powerGraph = menu->findChild<QPushButton*>(QStringLiteral("cmdMtrInfo_0"));
  QTest::keyClick(powerGraph, Qt::Key_Return);
  EXPECT_TRUE(menu->preview()->isVisibleTo(menu));
  QTest::keyClick(menu->findChild<QPushButton*>(QStringLiteral("cmdCloseButton")), Qt::Key_Return);
  EXPECT_FALSE(menu->preview()->isVisibleTo(menu));
  // A modifier makes it another key; a disabled button stays unpressed.
  auto* close = menu->findChild<QPushButton*>(QStringLiteral("cmdClose"));
  QTest::keyClick(close, Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(h.main->motorDataMenu());
  QTest::keyClick(close, Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(h.main->motorDataMenu());

  run->setEnabled(false);
  QTest::keyClick(run, Qt::Key_Return);
  EXPECT_FALSE(h.main->testRun());
}

// In a dialog Enter keeps going to the default button when the focused one
// is not an auto-default one (a question's safe answer stays the default).
TEST(Keyboard, ADialogKeepsItsDefaultButton) {
  EnterPressesButton::install();
  QDialog dialog;
  auto* row = new QHBoxLayout(&dialog);
  auto* yes = new QPushButton(QStringLiteral("Yes"), &dialog);
  auto* no = new QPushButton(QStringLiteral("No"), &dialog);
  row->addWidget(yes);
  row->addWidget(no);
  yes->setAutoDefault(false);
  no->setDefault(true);
  int yesClicks = 0, noClicks = 0;
  QObject::connect(yes, &QPushButton::clicked, [&] { ++yesClicks; });
  QObject::connect(no, &QPushButton::clicked, [&] { ++noClicks; });
  dialog.show();
  yes->setFocus();
  QTest::keyClick(yes, Qt::Key_Return);
  EXPECT_EQ(yesClicks, 0);
  EXPECT_EQ(noClicks, 1);
}

}  // namespace
}  // namespace rotalyx::testing
