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
#include "base/qt/qt_text.h"
#include "base/twips.h"
#include "dyno/dyno_messages.h"
#include "dyno/qt/live_values_frame.h"
#include "dyno/qt/port_device_box.h"
#include "files/qt/files_tab.h"

namespace rotalyx {
namespace {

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
  fileMenu_ = menuBar()->addMenu(q(shell::kMenuFile));
  fileMenu_->setObjectName(QStringLiteral("mnuFile"));
  fileMenu_->menuAction()->setObjectName(QStringLiteral("mnuFile"));
  QAction* refiler = fileMenu_->addAction(q(shell::kMenuRefiler));
  refiler->setObjectName(QStringLiteral("mnuRefiler"));
  connect(refiler, &QAction::triggered, this, &Main::onRefiler);
  QAction* exit = fileMenu_->addAction(q(shell::kMenuExit));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &Main::exitProgram);

  optionsMenu_ = menuBar()->addMenu(q(shell::kMenuOptions));
  optionsMenu_->setObjectName(QStringLiteral("mnuOptions"));
  optionsMenu_->menuAction()->setObjectName(QStringLiteral("mnuOptions"));
  voltageAction_ = optionsMenu_->addAction(QString::fromLatin1(options_text::kVoltageCaption));
  voltageAction_->setObjectName(QStringLiteral("mnuViewVoltage"));
  connect(voltageAction_, &QAction::triggered, this, &Main::onViewVoltage);
  ampPointAction_ = optionsMenu_->addAction(QString::fromLatin1(options_text::kAmpPointCaption));
  ampPointAction_->setObjectName(QStringLiteral("mnuCompSetAmpPoints"));
  connect(ampPointAction_, &QAction::triggered, this, &Main::onAmpPoint);

  QMenu* go = optionsMenu_->addMenu(q(shell::kMenuGoto));
  go->setObjectName(QStringLiteral("mnuMenu_No_Menu"));
  go->menuAction()->setObjectName(QStringLiteral("mnuMenu_No_Menu"));
  for (int i = 0; i < 5; ++i) {
    QAction* a = go->addAction(q(shell::kGotoItems[i]));
    a->setObjectName(indexed("mnuGotoSelector", i));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { onGotoSelector(i); });
    gotoActions_[i] = a;
  }

  postExcelAction_ = optionsMenu_->addAction(q(shell::kMenuPostExcel));
  postExcelAction_->setObjectName(QStringLiteral("mnuPostExcel"));
  postExcelAction_->setCheckable(true);
  connect(postExcelAction_, &QAction::triggered, this, &Main::onPostExcel);

  QMenu* torque = optionsMenu_->addMenu(q(shell::kMenuTorque));
  torque->setObjectName(QStringLiteral("mnuTorque"));
  torque->menuAction()->setObjectName(QStringLiteral("mnuTorque"));
  for (int i = 0; i < 2; ++i) {
    QAction* a = torque->addAction(q(shell::kTorqueItems[i]));
    a->setObjectName(indexed("mnuTorqueValue", i));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { onTorque(i); });
    torqueActions_[i] = a;
  }

  maxDataSetsAction_ = optionsMenu_->addAction(QString::fromLatin1(options_text::kMaxDataSetsCaption));
  maxDataSetsAction_->setObjectName(QStringLiteral("mnuMaxDataSetsAllowed"));
  connect(maxDataSetsAction_, &QAction::triggered, this, &Main::onMaxDataSets);

  optionsMenu_->addSeparator();
  QAction* user = optionsMenu_->addAction(q(shell::kMenuUserName));
  user->setObjectName(QStringLiteral("mnuUserName"));
  connect(user, &QAction::triggered, this, &Main::onUserName);
}

void Main::buildTabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab"));
  tabs_->addTab(buildTestMotorsTab(), q(shell::kTabCaptions[0]));
  // The Files and Set up tabs start as empty pages: most starts show only
  // the run tab, so their controls are built when first shown (buildTab).
  filesPage_ = new QWidget(tabs_);
  auto* filesLayout = new QVBoxLayout(filesPage_);
  filesLayout->setContentsMargins(0, 0, 0, 0);
  tabs_->addTab(filesPage_, q(shell::kTabCaptions[1]));
  for (int i : {2, 3}) {
    auto* empty = new QWidget(tabs_);
    empty->setObjectName(indexed("tab", i));
    tabs_->addTab(empty, q(shell::kTabCaptions[i]));
  }
  setUpPage_ = new QWidget(tabs_);
  setUpPage_->setObjectName(QStringLiteral("tab_4"));
  tabs_->addTab(setUpPage_, q(shell::kTabCaptions[4]));
  // Every tab's caption shows, however narrow the window.
  tabs_->setUsesScrollButtons(false);
  setCentralWidget(tabs_);
  // Built before the tab change is handled, which prepares the tab.
  connect(tabs_, &QTabWidget::currentChanged, this, &Main::buildTab);
  connect(tabs_, &QTabWidget::currentChanged, this, &Main::onTabChanged);
}

void Main::buildTab(int tab) {
  if (tab == 1) filesTab();
  if (tab == 4) buildSetUpTab();
}

QWidget* Main::buildTestMotorsTab() {
  auto* tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("tab_0"));
  auto* layout = new QVBoxLayout(tab);

  pitchFrame_ = frame(tab, "frmPitchSelect", q(shell::kPitchFrame));
  auto* pitchLayout = new QHBoxLayout(pitchFrame_);
  auto* pitchGroup = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    pitchButtons_[i] = new QRadioButton(q(shell::kPitchCaptions[i]), pitchFrame_);
    pitchButtons_[i]->setObjectName(indexed("optGearPitch", i));
    pitchGroup->addButton(pitchButtons_[i], i);
    pitchLayout->addWidget(pitchButtons_[i]);
    connect(pitchButtons_[i], &QRadioButton::clicked, this, [this, i] { onGearPitch(i); });
  }
  keepTabFrameWidth(pitchFrame_);
  // Hidden from the start: the program never shows it, so it is not laid out.
  pitchFrame_->hide();
  layout->addWidget(pitchFrame_, 0, Qt::AlignHCenter);

  flywheelFrame_ = frame(tab, "frmFlywheelType", q(shell::kFlywheelFrame));
  auto* flyLayout = new QHBoxLayout(flywheelFrame_);
  auto* flyGroup = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    // The caption is the button's own text, so clicking the word selects it.
    flywheelButtons_[i] = new QRadioButton(q(shell::kFlywheelCaptions[i]), flywheelFrame_);
    flywheelButtons_[i]->setObjectName(indexed("optFlywheel", i));
    QFont bold = flywheelButtons_[i]->font();
    bold.setBold(true);
    flywheelButtons_[i]->setFont(bold);
    flyGroup->addButton(flywheelButtons_[i], i);
    flyLayout->addStretch(1);
    flyLayout->addWidget(flywheelButtons_[i]);
    connect(flywheelButtons_[i], &QRadioButton::clicked, this, [this, i] { onFlywheel(i); });
  }
  flyLayout->addStretch(1);
  keepTabFrameWidth(flywheelFrame_);
  layout->addWidget(flywheelFrame_, 0, Qt::AlignHCenter);

  runHint_ = new QLabel(q(shell::kLabel1), tab);
  runHint_->setObjectName(QStringLiteral("Label1"));
  runHint_->setAlignment(Qt::AlignCenter);
  runHint_->setWordWrap(true);
  layout->addWidget(runHint_);

  runButton_ = new QPushButton(q(shell::kRunMotor), tab);
  runButton_->setObjectName(QStringLiteral("cmdRunMotor"));
  runButton_->setMinimumHeight(36);
  connect(runButton_, &QPushButton::clicked, this, &Main::onRunMotor);
  layout->addWidget(runButton_, 0, Qt::AlignHCenter);

  auto* running = new LiveValuesFrame(tab);
  running->setObjectName(QStringLiteral("frmTestRunning"));
  running->setTitle(q(dyno::kTestRunningCaption));
  runningFrame_ = running;
  auto* runLayout = new QGridLayout(runningFrame_);
  // Each value stands under its own heading of the caption.
  auto* valueRow = new QWidget(runningFrame_);
  valueRow->setObjectName(QStringLiteral("liveValues"));
  for (int i = 1; i <= 3; ++i) {
    liveValues_[i] = new QLabel(valueRow);
    liveValues_[i]->setObjectName(indexed("lblTestResults", i));
    liveValues_[i]->setAlignment(Qt::AlignCenter);
    liveValues_[i]->setMinimumWidth(90);
    QFont big = liveValues_[i]->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    liveValues_[i]->setFont(big);
  }
  // It fits itself to its values and its whole caption when first shown.
  running->setValueRow(valueRow, {liveValues_[1], liveValues_[2], liveValues_[3]});
  runLayout->addWidget(valueRow, 0, 0, 1, 3);
  runProgress_ = new QProgressBar(runningFrame_);
  runProgress_->setObjectName(QStringLiteral("ProgressBar1"));
  runProgress_->setTextVisible(false);
  // Tenths of a second, so the bar moves smoothly over the 7 seconds.
  runProgress_->setRange(0, runSeconds * 10);
  runLayout->addWidget(runProgress_, 1, 0, 1, 3);
  cancelButton_ = new QPushButton(q(shell::kCancelMotorTest), runningFrame_);
  cancelButton_->setObjectName(QStringLiteral("cmdCancelMotorTest"));
  connect(cancelButton_, &QPushButton::clicked, this, &Main::onCancelMotorTest);
  runLayout->addWidget(cancelButton_, 2, 1);
  cancelButton_->hide();
  cancelButton_->setEnabled(false);
  runningFrame_->hide();
  keepTabFrameWidth(runningFrame_);
  layout->addWidget(runningFrame_, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return tab;
}

FilesTab* Main::filesTab() {
  if (filesTab_) return filesTab_;
  // The data set list; its frames and the usher buttons are reached here by
  // the start-up and the tab changes.
  filesTab_ = new FilesTab(state_, filesPage_);
  recallListFrame_ = filesTab_->selectRecallFrame();
  compareFrame_ = filesTab_->compareFrame();
  filesTab_->usherButton(usherButtonAtStart_)->setChecked(true);
  connect(filesTab_, &FilesTab::windowSizeWanted, this,
          [this](double width, double height) { sizeWindowTwips(width, height); });
  filesPage_->layout()->addWidget(filesTab_);
  filesTab_->show();
  return filesTab_;
}

void Main::buildSetUpTab() {
  if (portFrame_) return;
  QWidget* tab = setUpPage_;
  auto* layout = new QVBoxLayout(tab);
  portFrame_ = frame(tab, "frmSetComm", {});
  auto* grid = new QGridLayout(portFrame_);
  auto* commGroup = new QButtonGroup(this);
  for (int port = 1; port <= kCommPortCount; ++port) {
    portButtons_[port] = new QRadioButton(QString::fromStdString(dyno::commOptionCaption(port)), portFrame_);
    portButtons_[port]->setObjectName(indexed("optComm", port));
    commGroup->addButton(portButtons_[port], port);
    connect(portButtons_[port], &QRadioButton::clicked, this, [this, port] {
      // A device typed but not yet confirmed is kept as typed.
      for (int p = 1; p <= kCommPortCount; ++p) emit portDevices_[p]->editingFinished();
      portSetup_.selectOption(port);
      mirrorPortSetup();
    });
    // The device the port number stands for on this computer.
    // Typed, or chosen from the computer's serial ports.
    portDeviceBoxes_[port] = new PortDeviceBox(port, portFrame_);
    portDevices_[port] = portDeviceBoxes_[port]->lineEdit();
    // Held until Set, dropped by Cancel.
    connect(portDevices_[port], &QLineEdit::editingFinished, this, [this, port] {
      portSetup_.editDevice(port, portDevices_[port]->text().trimmed().toStdString());
      if (portDevices_[port]->text().trimmed().isEmpty())
        portDevices_[port]->setText(QString::fromStdString(portSetup_.device(port)));
    });
    grid->addWidget(portButtons_[port], port - 1, 0);
    grid->addWidget(portDeviceBoxes_[port], port - 1, 1);
    portDevices_[port]->setText(QString::fromStdString(portSetup_.device(port)));
  }
  setPortButton_ = new QPushButton(QStringLiteral("&Set"), portFrame_);
  setPortButton_->setObjectName(QStringLiteral("btnSetComm"));
  cancelPortButton_ = new QPushButton(QStringLiteral("&Cancel"), portFrame_);
  cancelPortButton_->setObjectName(QStringLiteral("btnCancelSetComm"));
  grid->addWidget(setPortButton_, 0, 2);
  grid->addWidget(cancelPortButton_, 1, 2);
  grid->setColumnStretch(1, 1);
  connect(setPortButton_, &QPushButton::clicked, this, [this] {
    // A device typed but not yet confirmed counts.
    for (int port = 1; port <= kCommPortCount; ++port) emit portDevices_[port]->editingFinished();
    const auto result = portSetup_.btnSetComm();
    if (result.message) show(*result.message);
    mirrorPortSetup();
  });
  connect(cancelPortButton_, &QPushButton::clicked, this, [this] {
    portSetup_.btnCancelSetComm();
    mirrorPortSetup();
  });
  portFrame_->hide();
  keepTabFrameWidth(portFrame_);
  layout->addWidget(portFrame_, 0, Qt::AlignHCenter);
  layout->addStretch(1);
}

}  // namespace rotalyx
