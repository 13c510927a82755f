#include "analysis/qt/motor_data_menu.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "analysis/motor_data_menu_model.h"
#include "base/dialogs.h"
#include "base/numeric.h"
#include "base/product_texts.h"
#include "base/twips.h"
#include "base/version.h"
#include "state/program_state.h"

namespace rotalyx {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Captions of this window write "&&" for one "&", as Qt does.
constexpr const char* kMotorInfoLabels[6] = {"Power, Torque, Efficiency && Amps vs. RPM Graph",
                                             "Amps && RPM vs. Time Graph",
                                             "Time Based Motor Data",
                                             "Specific Amp && RPM Data",
                                             "Oval Gearing Calculations Screen",
                                             "Save Data File Options Menu"};
constexpr const char* kGenMotorInfoHeaders[4] = {"Max. Power @ RPM", "Max. RPM @ Seconds", "Max. Torque",
                                                 "Max. Effcy @ RPM"};
constexpr const char* kPowerFactorLabels[3] = {"Low Range: ", "Mid Range: ", "High Range: "};

QLineEdit* readOnlyBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

QString indexed(const char* name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

}  // namespace

MotorDataMenu::MotorDataMenu(ProgramState& state, QWidget* parent)
    : QMainWindow(parent, Qt::Window), state_(state), arrays_(state.testArrays), dialogs_(state.dialogs) {
  setObjectName(QStringLiteral("MotorDataMenu"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The main window waits while this one is open, as with a form shown over it.
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(QString::fromLatin1(kMotorDataMenuCaption));
  setFont(QFont(QStringLiteral("Verdana"), 9));
  buildMenus();
  setCentralWidget(buildPage());
  showDataHeaderLine();
  fitMotorIdLabel();
  placeWindow();
}

void MotorDataMenu::buildMenus() {
  auto action = [this](QMenu* menu, const char* name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  // The save frame and the drawn views come with their own windows' parts.
  action(file, "mnuSaveData", QStringLiteral("Save Data"))->setEnabled(false);
  action(file, "mnuPrint", QStringLiteral("Print"))->setEnabled(false);
  connect(action(file, "mnuClose", QStringLiteral("Close")), &QAction::triggered, this,
          &MotorDataMenu::closeWindow);

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("mnuView"));
  QAction* menu = action(view, "mnuMenu", QStringLiteral("Results Menu"));
  menu->setVisible(false);
  connect(menu, &QAction::triggered, this, &MotorDataMenu::closeWindow);
  for (auto [name, text] :
       {std::pair{"mnuPTEAGraf", "Power Graph"}, std::pair{"mnuAmpsRPMGraf", "Amps && RPM Graph"},
        std::pair{"mnuTimeBase", "Time Based Data"}})
    action(view, name, QString::fromLatin1(text))->setEnabled(false);
  action(view, "mnuAmpRPM", QStringLiteral("Amp && RPM Data"));  // no action, as ever
  action(view, "mnuOvalGearing", QStringLiteral("Oval Gearing"))->setEnabled(false);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  connect(action(help, "mnuAbout", QStringLiteral("About")), &QAction::triggered, this, [this] {
    const ProgramVersion v = kProgramVersion;
    dialogs_.inform(MessageIcon::Information, product::kMaker,
                    std::string(product::kProgram) + "\nVersion " + std::to_string(v.major) + "." +
                        std::to_string(v.minor));
  });
}

QWidget* MotorDataMenu::buildPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("resultsMenuPage"));
  auto* column = new QVBoxLayout(page);
  auto* outer = new QHBoxLayout;
  column->addLayout(outer);

  // Left: the six buttons of the Motor Information Menu.
  frmMotorInfo_ = new QGroupBox(QStringLiteral(" Motor Information Menu "), page);
  frmMotorInfo_->setObjectName(QStringLiteral("frmMotorInfo"));
  auto* infoGrid = new QGridLayout(frmMotorInfo_);
  for (int i = 0; i < 6; ++i) {
    auto* button = new QPushButton(QString::number(i + 1), frmMotorInfo_);
    button->setObjectName(indexed("cmdMtrInfo", i));
    button->setFixedSize(36, 30);
    auto* label = new QLabel(
        QString::fromLatin1(kMotorInfoLabels[i]).replace(QStringLiteral("&&"), QStringLiteral("&")),
        frmMotorInfo_);
    label->setObjectName(indexed("lblMotorInfo", i));
    label->setTextFormat(Qt::PlainText);
    infoGrid->addWidget(button, i, 0);
    infoGrid->addWidget(label, i, 1);
    cmdMtrInfo_[i] = button;
    // 0-2 the drawn views, 4 the oval gearing frame, 5 the save frame: not
    // built into this window yet. 3 has never done anything.
    if (i != 3) {
      button->setEnabled(false);
      label->setEnabled(false);
    }
  }
  outer->addWidget(frmMotorInfo_);

  auto* right = new QVBoxLayout;
  frmMotorID_ = new QGroupBox(QStringLiteral(" Motor I.D. "), page);
  frmMotorID_->setObjectName(QStringLiteral("frmMotorID"));
  auto* idGrid = new QGridLayout(frmMotorID_);
  lblMotorID_ = new QLabel(frmMotorID_);
  lblMotorID_->setObjectName(QStringLiteral("lblMotorID"));
  lblMotorID_->setFixedWidth(twipsToPixels(4800, logicalDpiX()));
  QFont idFont = lblMotorID_->font();
  idFont.setBold(true);
  lblMotorID_->setFont(idFont);
  auto* lblRef = new QLabel(QStringLiteral("Data Set Reference Number:"), frmMotorID_);
  lblRef->setObjectName(QStringLiteral("lblRefNumber"));
  txtRefNumber_ = readOnlyBox(frmMotorID_, QStringLiteral("txtRefNumber"));
  idGrid->addWidget(lblMotorID_, 0, 0, 1, 2);
  idGrid->addWidget(lblRef, 1, 0);
  idGrid->addWidget(txtRefNumber_, 1, 1);
  right->addWidget(frmMotorID_);

  frmPowerFactors_ = new QGroupBox(QStringLiteral(" Power Factors "), page);
  frmPowerFactors_->setObjectName(QStringLiteral("frmPowerFactors"));
  auto* pfGrid = new QGridLayout(frmPowerFactors_);
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kPowerFactorLabels[i]), frmPowerFactors_);
    label->setObjectName(indexed("lblPwrFactors", i));
    progressBar_[i] = new QProgressBar(frmPowerFactors_);
    progressBar_[i]->setObjectName(indexed("ProgressBar", i));
    progressBar_[i]->setTextVisible(false);
    progressBar_[i]->setRange(0, 150);
    progressBar_[i]->setValue(0);
    txtPwrFactors_[i] = readOnlyBox(frmPowerFactors_, indexed("txtPwrFactors", i));
    txtPwrFactors_[i]->setFixedWidth(70);
    pfGrid->addWidget(label, i, 0);
    pfGrid->addWidget(progressBar_[i], i, 1);
    pfGrid->addWidget(txtPwrFactors_[i], i, 2);
  }
  right->addWidget(frmPowerFactors_);

  cmdClose_ = new QPushButton(QStringLiteral("Close"), page);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  connect(cmdClose_, &QPushButton::clicked, this, &MotorDataMenu::closeWindow);
  right->addWidget(cmdClose_, 0, Qt::AlignRight);
  outer->addLayout(right);

  // Below both: the general figures under the data header line.
  frmGenMotorInfo_ = new QGroupBox(page);
  frmGenMotorInfo_->setObjectName(QStringLiteral("frmGenMotorInfo"));
  auto* genGrid = new QGridLayout(frmGenMotorInfo_);
  for (int i = 0; i < 4; ++i) {
    auto* header = new QLabel(QString::fromLatin1(kGenMotorInfoHeaders[i]), frmGenMotorInfo_);
    header->setObjectName(indexed("lblGenMotorInfo", i));
    header->setAlignment(Qt::AlignCenter);
    txtGenMotorInfo_[i] = readOnlyBox(frmGenMotorInfo_, indexed("txtGenMotorInfo", i));
    genGrid->addWidget(header, 0, i);
    genGrid->addWidget(txtGenMotorInfo_[i], 1, i);
  }
  column->addWidget(frmGenMotorInfo_);
  // A larger window keeps the groups together at the top.
  column->addStretch(1);
  return page;
}

void MotorDataMenu::placeWindow() {
  // Width 8300 twips; the height follows the page; centred on the screen.
  const double dpi = logicalDpiX();
  adjustSize();
  resize(std::max(twipsToPixels(8300, dpi), sizeHint().width()), sizeHint().height());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void MotorDataMenu::showCurrentResults() {
  showResults(ShowResults(arrays_, state_.settings.torqueUnit()), state_.texts.currentShortDescription);
}

void MotorDataMenu::showResults(const ResultsPage& page, const std::string& shortDescription,
                                const std::string& referenceNumber) {
  for (int i = 0; i < 3; ++i) {
    // The bars count tenths, so they show the one-decimal factor as the box does.
    progressBar_[i]->setRange(0, page.barMaximum * 10);
    progressBar_[i]->setValue(toInteger32(page.barValues[i] * 10));
    txtPwrFactors_[i]->setText(q(page.txtPwrFactors[i]));
  }
  for (int i = 0; i < 4; ++i) txtGenMotorInfo_[i]->setText(q(page.txtGenMotorInfo[i]));
  shortDescription_ = shortDescription;
  txtRefNumber_->setText(q(referenceNumber));
  showDataHeaderLine();
  fitMotorIdLabel();
}

void MotorDataMenu::showDataHeaderLine() {
  frmGenMotorInfo_->setTitle(q(dataHeaderLine(arrays_.dataVoltage, arrays_.flywheelFactor)));
}

void MotorDataMenu::fitMotorIdLabel() {
  const QFontMetricsF metrics(lblMotorID_->font());
  const double width = lblMotorID_->width();
  lblMotorID_->setText(q(rotalyx::fitMotorIdLabel(shortDescription_, width, [&](const std::string& text) {
    return metrics.horizontalAdvance(q(text));
  })));
}

void MotorDataMenu::closeWindow() { close(); }

void MotorDataMenu::closeEvent(QCloseEvent* event) {
  // However the window goes, the main window gets control back once.
  shortDescription_.clear();
  if (!handedBack_) {
    handedBack_ = true;
    emit closedBack();
  }
  event->accept();
}

}  // namespace rotalyx
