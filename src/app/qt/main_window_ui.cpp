// Main's controls: menus, the five tabs and their frames, each with its
// established name as objectName.

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/options_messages.h"
#include "app/qt/main_window.h"
#include "app/shell_messages.h"
#include "base/twips.h"
#include "dyno/dyno_messages.h"
#include "dyno/qt/live_values_frame.h"
#include "files/qt/files_tab.h"

namespace rotalyx {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString indexed(const char* name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

// The frames of the first and last tabs are as wide as the tab at the main
// window's width of 7335 twips, less 360 for the tab's border and 480 for
// the frame's margin; a wider window centres them rather than spreading
// their buttons apart.
constexpr double kTabFrameWidthTwips = 7335 - 360 - 480;

void keepTabFrameWidth(QWidget* frame) {
  frame->setMinimumWidth(
      std::max(frame->minimumWidth(), twipsToPixels(kTabFrameWidthTwips, frame->logicalDpiX())));
  frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(QLatin1String(name));
  return f;
}

}  // namespace

void Main::buildMenus() {
  mnuFile_ = menuBar()->addMenu(q(shell::kMenuFile));
  mnuFile_->setObjectName(QStringLiteral("mnuFile"));
  mnuFile_->menuAction()->setObjectName(QStringLiteral("mnuFile"));
  QAction* refiler = mnuFile_->addAction(q(shell::kMenuRefiler));
  refiler->setObjectName(QStringLiteral("mnuRefiler"));
  connect(refiler, &QAction::triggered, this, &Main::onRefiler);
  QAction* exit = mnuFile_->addAction(q(shell::kMenuExit));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &Main::exitProgram);

  mnuOptions_ = menuBar()->addMenu(q(shell::kMenuOptions));
  mnuOptions_->setObjectName(QStringLiteral("mnuOptions"));
  mnuOptions_->menuAction()->setObjectName(QStringLiteral("mnuOptions"));
  mnuViewVoltage_ = mnuOptions_->addAction(QString::fromLatin1(options_text::kVoltageCaption));
  mnuViewVoltage_->setObjectName(QStringLiteral("mnuViewVoltage"));
  connect(mnuViewVoltage_, &QAction::triggered, this, &Main::onViewVoltage);
  mnuCompSetAmpPoints_ = mnuOptions_->addAction(QString::fromLatin1(options_text::kAmpPointCaption));
  mnuCompSetAmpPoints_->setObjectName(QStringLiteral("mnuCompSetAmpPoints"));
  connect(mnuCompSetAmpPoints_, &QAction::triggered, this, &Main::onAmpPoint);

  QMenu* go = mnuOptions_->addMenu(q(shell::kMenuGoto));
  go->setObjectName(QStringLiteral("mnuMenu_No_Menu"));
  go->menuAction()->setObjectName(QStringLiteral("mnuMenu_No_Menu"));
  for (int i = 0; i < 5; ++i) {
    QAction* a = go->addAction(q(shell::kGotoItems[i]));
    a->setObjectName(indexed("mnuGotoSelector", i));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { onGotoSelector(i); });
    mnuGotoSelector_[i] = a;
  }

  mnuPostExcel_ = mnuOptions_->addAction(q(shell::kMenuPostExcel));
  mnuPostExcel_->setObjectName(QStringLiteral("mnuPostExcel"));
  mnuPostExcel_->setCheckable(true);
  connect(mnuPostExcel_, &QAction::triggered, this, &Main::onPostExcel);

  QMenu* torque = mnuOptions_->addMenu(q(shell::kMenuTorque));
  torque->setObjectName(QStringLiteral("mnuTorque"));
  torque->menuAction()->setObjectName(QStringLiteral("mnuTorque"));
  for (int i = 0; i < 2; ++i) {
    QAction* a = torque->addAction(q(shell::kTorqueItems[i]));
    a->setObjectName(indexed("mnuTorqueValue", i));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { onTorque(i); });
    mnuTorqueValue_[i] = a;
  }

  mnuMaxDataSetsAllowed_ = mnuOptions_->addAction(QString::fromLatin1(options_text::kMaxDataSetsCaption));
  mnuMaxDataSetsAllowed_->setObjectName(QStringLiteral("mnuMaxDataSetsAllowed"));
  connect(mnuMaxDataSetsAllowed_, &QAction::triggered, this, &Main::onMaxDataSets);

  mnuOptions_->addSeparator();
  QAction* user = mnuOptions_->addAction(q(shell::kMenuUserName));
  user->setObjectName(QStringLiteral("mnuUserName"));
  connect(user, &QAction::triggered, this, &Main::onUserName);
}

void Main::buildTabs() {
  SSTab_ = new QTabWidget(this);
  SSTab_->setObjectName(QStringLiteral("SSTab"));
  SSTab_->addTab(buildTestMotorsTab(), q(shell::kTabCaptions[0]));
  SSTab_->addTab(buildFilesTab(), q(shell::kTabCaptions[1]));
  for (int i : {2, 3}) {
    auto* empty = new QWidget(SSTab_);
    empty->setObjectName(indexed("tab", i));
    SSTab_->addTab(empty, q(shell::kTabCaptions[i]));
  }
  SSTab_->addTab(buildSetUpTab(), q(shell::kTabCaptions[4]));
  // Every tab's caption shows, however narrow the window.
  SSTab_->setUsesScrollButtons(false);
  setCentralWidget(SSTab_);
  connect(SSTab_, &QTabWidget::currentChanged, this, &Main::onTabChanged);
}

QWidget* Main::buildTestMotorsTab() {
  auto* tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("tab_0"));
  auto* layout = new QVBoxLayout(tab);

  frmPitchSelect_ = frame(tab, "frmPitchSelect", q(shell::kPitchFrame));
  auto* pitchLayout = new QHBoxLayout(frmPitchSelect_);
  auto* pitchGroup = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    optGearPitch_[i] = new QRadioButton(q(shell::kPitchCaptions[i]), frmPitchSelect_);
    optGearPitch_[i]->setObjectName(indexed("optGearPitch", i));
    pitchGroup->addButton(optGearPitch_[i], i);
    pitchLayout->addWidget(optGearPitch_[i]);
    connect(optGearPitch_[i], &QRadioButton::clicked, this, [this, i] { onGearPitch(i); });
  }
  keepTabFrameWidth(frmPitchSelect_);
  layout->addWidget(frmPitchSelect_, 0, Qt::AlignHCenter);

  frmFlywheelType_ = frame(tab, "frmFlywheelType", q(shell::kFlywheelFrame));
  auto* flyLayout = new QHBoxLayout(frmFlywheelType_);
  auto* flyGroup = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    // The caption is the button's own text, so clicking the word selects it.
    optFlywheel_[i] = new QRadioButton(q(shell::kFlywheelCaptions[i]), frmFlywheelType_);
    optFlywheel_[i]->setObjectName(indexed("optFlywheel", i));
    QFont bold = optFlywheel_[i]->font();
    bold.setBold(true);
    optFlywheel_[i]->setFont(bold);
    flyGroup->addButton(optFlywheel_[i], i);
    flyLayout->addStretch(1);
    flyLayout->addWidget(optFlywheel_[i]);
    connect(optFlywheel_[i], &QRadioButton::clicked, this, [this, i] { onFlywheel(i); });
  }
  flyLayout->addStretch(1);
  keepTabFrameWidth(frmFlywheelType_);
  layout->addWidget(frmFlywheelType_, 0, Qt::AlignHCenter);

  Label1_ = new QLabel(q(shell::kLabel1), tab);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setAlignment(Qt::AlignCenter);
  Label1_->setWordWrap(true);
  layout->addWidget(Label1_);

  cmdRunMotor_ = new QPushButton(q(shell::kRunMotor), tab);
  cmdRunMotor_->setObjectName(QStringLiteral("cmdRunMotor"));
  cmdRunMotor_->setMinimumHeight(36);
  connect(cmdRunMotor_, &QPushButton::clicked, this, &Main::onRunMotor);
  layout->addWidget(cmdRunMotor_, 0, Qt::AlignHCenter);

  auto* running = new LiveValuesFrame(tab);
  running->setObjectName(QStringLiteral("frmTestRunning"));
  running->setTitle(q(dyno::kTestRunningCaption));
  frmTestRunning_ = running;
  auto* runLayout = new QGridLayout(frmTestRunning_);
  // Each value stands under its own heading of the caption.
  auto* valueRow = new QWidget(frmTestRunning_);
  valueRow->setObjectName(QStringLiteral("liveValues"));
  for (int i = 1; i <= 3; ++i) {
    lblTestResults_[i] = new QLabel(valueRow);
    lblTestResults_[i]->setObjectName(indexed("lblTestResults", i));
    lblTestResults_[i]->setAlignment(Qt::AlignCenter);
    lblTestResults_[i]->setMinimumWidth(90);
    QFont big = lblTestResults_[i]->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTestResults_[i]->setFont(big);
  }
  running->setValueRow(valueRow, {lblTestResults_[1], lblTestResults_[2], lblTestResults_[3]});
  running->setMinimumWidth(running->captionWidth());
  runLayout->addWidget(valueRow, 0, 0, 1, 3);
  ProgressBar1_ = new QProgressBar(frmTestRunning_);
  ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1_->setTextVisible(false);
  // Tenths of a second, so the bar moves smoothly over the 7 seconds.
  ProgressBar1_->setRange(0, runSeconds * 10);
  runLayout->addWidget(ProgressBar1_, 1, 0, 1, 3);
  cmdCancelMotorTest_ = new QPushButton(q(shell::kCancelMotorTest), frmTestRunning_);
  cmdCancelMotorTest_->setObjectName(QStringLiteral("cmdCancelMotorTest"));
  connect(cmdCancelMotorTest_, &QPushButton::clicked, this, &Main::onCancelMotorTest);
  runLayout->addWidget(cmdCancelMotorTest_, 2, 1);
  cmdCancelMotorTest_->hide();
  cmdCancelMotorTest_->setEnabled(false);
  frmTestRunning_->hide();
  keepTabFrameWidth(frmTestRunning_);
  layout->addWidget(frmTestRunning_, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return tab;
}

QWidget* Main::buildFilesTab() {
  // The data set list; its frames and the usher buttons are reached here by
  // the start-up and the tab changes.
  filesTab_ = new FilesTab(state_, this);
  frmSelectFileRecall_ = filesTab_->selectRecallFrame();
  frmFileRecall_ = filesTab_->fileRecallFrame();
  frmCompareSaved_ = filesTab_->compareFrame();
  usherFrame_ = filesTab_->usherFrame();
  for (int i = 0; i < 2; ++i) usherButton_[i] = filesTab_->usherButton(i);
  connect(filesTab_, &FilesTab::windowSizeWanted, this,
          [this](double width, double height) { sizeWindowTwips(width, height); });
  return filesTab_;
}

QWidget* Main::buildSetUpTab() {
  auto* tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("tab_4"));
  auto* layout = new QVBoxLayout(tab);
  frmSetComm_ = frame(tab, "frmSetComm", {});
  auto* grid = new QGridLayout(frmSetComm_);
  auto* commGroup = new QButtonGroup(this);
  for (int port = 1; port <= kCommPortCount; ++port) {
    optComm_[port] = new QRadioButton(QString::fromStdString(dyno::commOptionCaption(port)), frmSetComm_);
    optComm_[port]->setObjectName(indexed("optComm", port));
    commGroup->addButton(optComm_[port], port);
    connect(optComm_[port], &QRadioButton::clicked, this, [this, port] {
      // A device typed but not yet confirmed is kept as typed.
      for (int p = 1; p <= kCommPortCount; ++p) emit txtCommDevice_[p]->editingFinished();
      portSetup_.selectOption(port);
      mirrorPortSetup();
    });
    // The device the port number stands for on this computer.
    txtCommDevice_[port] = new QLineEdit(frmSetComm_);
    txtCommDevice_[port]->setObjectName(indexed("txtCommDevice", port));
    txtCommDevice_[port]->setToolTip(QStringLiteral("The device used as Comm %1").arg(port));
    // Held until Set, dropped by Cancel.
    connect(txtCommDevice_[port], &QLineEdit::editingFinished, this, [this, port] {
      portSetup_.editDevice(port, txtCommDevice_[port]->text().trimmed().toStdString());
      if (txtCommDevice_[port]->text().trimmed().isEmpty())
        txtCommDevice_[port]->setText(QString::fromStdString(portSetup_.device(port)));
    });
    grid->addWidget(optComm_[port], port - 1, 0);
    grid->addWidget(txtCommDevice_[port], port - 1, 1);
  }
  btnSetComm_ = new QPushButton(QStringLiteral("&Set"), frmSetComm_);
  btnSetComm_->setObjectName(QStringLiteral("btnSetComm"));
  btnCancelSetComm_ = new QPushButton(QStringLiteral("&Cancel"), frmSetComm_);
  btnCancelSetComm_->setObjectName(QStringLiteral("btnCancelSetComm"));
  grid->addWidget(btnSetComm_, 0, 2);
  grid->addWidget(btnCancelSetComm_, 1, 2);
  grid->setColumnStretch(1, 1);
  connect(btnSetComm_, &QPushButton::clicked, this, [this] {
    // A device typed but not yet confirmed counts.
    for (int port = 1; port <= kCommPortCount; ++port) emit txtCommDevice_[port]->editingFinished();
    const auto result = portSetup_.btnSetComm();
    if (result.message) show(*result.message);
    mirrorPortSetup();
  });
  connect(btnCancelSetComm_, &QPushButton::clicked, this, [this] {
    portSetup_.btnCancelSetComm();
    mirrorPortSetup();
  });
  frmSetComm_->hide();
  keepTabFrameWidth(frmSetComm_);
  layout->addWidget(frmSetComm_, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return tab;
}

}  // namespace rotalyx
