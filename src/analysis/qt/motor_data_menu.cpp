#include "analysis/qt/motor_data_menu.h"

#include <QActionGroup>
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
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/motor_data_menu_model.h"
#include "analysis/qt/menu_pictures.h"
#include "analysis/qt/page_output.h"
#include "analysis/qt/page_preview.h"
#include "analysis/qt/qt_output.h"
#include "analysis/qt/save_frame_panel.h"
#include "base/dialogs.h"
#include "base/numeric.h"
#include "base/product_texts.h"
#include "base/qt/fitting_scroll_area.h"
#include "base/qt/qt_text.h"
#include "base/twips.h"
#include "base/version.h"
#include "gearing/qt/oval_gearing_frame.h"
#include "motor/motor_messages.h"
#include "settings/settings.h"
#include "state/program_state.h"
#include "state/window_opener.h"

namespace rotalyx {
namespace {

QString caption(const char* s) { return QString::fromLatin1(s); }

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

// The Motor Supply entries' choices, in the menu's order.
constexpr motor::SupplyMode kSupplyModes[3] = {motor::SupplyMode::Reference, motor::SupplyMode::Given,
                                               motor::SupplyMode::Fitted};

QString indexed(const char* name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

}  // namespace

MotorDataMenu::MotorDataMenu(ProgramState& state, QWidget* parent)
    : QMainWindow(parent, Qt::Window), state_(state), dialogs_(state.dialogs) {
  setObjectName(QStringLiteral("MotorDataMenu"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The main window waits while this one is open, as with a form shown over it.
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(caption(kMotorDataMenuCaption));
  setFont(QFont(QStringLiteral("Verdana"), 9));
  buildMenus();
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->addWidget(buildPage());
  column->addWidget(buildViewBar());
  preview_ = new PagePreview(central);
  preview_->hide();
  column->addWidget(preview_, 1);
  frmSaveFile_ = new SaveFramePanel(central);
  frmSaveFile_->hide();
  column->addWidget(frmSaveFile_);
  // The oval gearing frame measures its motor list with the page text metrics.
  frmOvalGearing_ = new OvalGearingFrame(
      state.dataSets, state.trackFile, state.settings, state.dialogs,
      [this](std::string_view text) { return metrics_.width(std::string(text), gearingListFont()); },
      central);
  frmOvalGearing_->hide();
  connect(frmOvalGearing_, &OvalGearingFrame::trackChanged, this, &MotorDataMenu::gearingChanged);
  connect(frmOvalGearing_, &OvalGearingFrame::closeClicked, this, &MotorDataMenu::closeWindow);
  column->addWidget(frmOvalGearing_);
  // A screen too small for the page scrolls it; the window stays on screen.
  content_ = central;
  setCentralWidget(new FittingScrollArea(central, this));
  connect(preview_, &PagePreview::zoomChanged, this, [this](int z) {
    if (!model_) return;
    model_->zoomChanged(z);
    mnuZoomShown_->setText(q(model_->zoomCaption()));
  });
  connect(frmSaveFile_, &SaveFramePanel::saveClicked, this, &MotorDataMenu::saveRun);
  connect(frmSaveFile_, &SaveFramePanel::cancelClicked, this, &MotorDataMenu::closeWindow);
  makeModel();
  placeWindow();
  sync();
}

MotorDataMenu::~MotorDataMenu() = default;

void MotorDataMenu::makeModel() {
  MotorDataMenuServices services{state_.settings,     dialogs_, state_.output,
                                 state_.dataSetsPath, metrics_, [] { return SystemDateAndTime(); },
                                 &state_.texts,       {}};
  services.grabWindow = [this] {
    // The window as it shows, for Print while the gearing frame is up.
    return windowImageOf(grab().toImage(), logicalDpiX());
  };
  model_ = std::make_unique<MotorDataMenuModel>(services, state_.testArrays, state_.texts,
                                                state_.testArrays.liveRun ? 0 : state_.currentRecordNumber);
  shownRevision_ = -1;
  shownGearingOpenings_ = 0;
  model_->setGearingAvailable(true);
  frmSaveFile_->bind(&model_->saveFrame());
  if (frmOvalGearing_) gearingChanged();
}

GotoItem MotorDataMenu::gotoItem() const {
  if (QWidget* owner = parentWidget()) {
    for (int i = 0; i < 5; ++i)
      if (auto* item = owner->findChild<QAction*>(indexed("mnuGotoSelector", i)); item && item->isChecked())
        return static_cast<GotoItem>(i);
  }
  return static_cast<GotoItem>(state_.settings.gotoWindow());
}

void MotorDataMenu::buildMenus() {
  auto action = [](QMenu* menu, const char* name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  mnuSaveData_ = action(file, "mnuSaveData", QStringLiteral("Save Data"));
  connect(mnuSaveData_, &QAction::triggered, this, [this] { act([](auto& m) { m.openSaveFrame(); }); });
  mnuPrint_ = action(file, "mnuPrint", QStringLiteral("Print"));
  connect(mnuPrint_, &QAction::triggered, this, [this] { act([](auto& m) { m.print(); }); });
  connect(action(file, "mnuClose", QStringLiteral("Close")), &QAction::triggered, this,
          &MotorDataMenu::closeWindow);

  mnuView_ = menuBar()->addMenu(QStringLiteral("&View"));
  mnuView_->setObjectName(QStringLiteral("mnuView"));
  mnuMenu_ = action(mnuView_, "mnuMenu", QStringLiteral("Results Menu"));
  mnuMenu_->setVisible(false);
  connect(mnuMenu_, &QAction::triggered, this, &MotorDataMenu::closeWindow);
  const std::pair<const char*, PageView> views[] = {{"mnuPTEAGraf", PageView::Performance},
                                                    {"mnuAmpsRPMGraf", PageView::Time},
                                                    {"mnuTimeBase", PageView::Sheets}};
  const char* texts[] = {"Power Graph", "Amps && RPM Graph", "Time Based Data"};
  for (int i = 0; i < 3; ++i) {
    const PageView view = views[i].second;
    connect(action(mnuView_, views[i].first,
                   caption(texts[i])),  // a menu shows "&&" as one "&"
            &QAction::triggered, this, [this, view] { act([view](auto& m) { m.showView(view); }); });
  }
  action(mnuView_, "mnuAmpRPM", QStringLiteral("Amp && RPM Data"));
  mnuOvalGearing_ = action(mnuView_, "mnuOvalGearing", QStringLiteral("Oval Gearing"));
  connect(mnuOvalGearing_, &QAction::triggered, this, [this] { act([](auto& m) { m.openGearingFrame(); }); });
  buildZoomMenu();
  buildMotorMenus();

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  connect(action(help, "mnuAbout", QStringLiteral("About")), &QAction::triggered, this, [this] {
    const ProgramVersion v = kProgramVersion;
    dialogs_.inform(MessageIcon::Information, product::kMaker,
                    std::string(product::kProgram) + "\nVersion " + std::to_string(v.major) + "." +
                        std::to_string(v.minor) + "\n\n" + dataLocationNote(state_.data));
  });
}

void MotorDataMenu::buildZoomMenu() {
  // The zoom Ctrl+wheel changes, shown and changed from the menu too.
  mnuView_->addSeparator();
  mnuZoomShown_ = mnuView_->addAction(QString());
  mnuZoomShown_->setObjectName(QStringLiteral("mnuZoomShown"));
  mnuZoomShown_->setEnabled(false);
  const struct {
    const char* name;
    const char* text;
    QKeySequence keys;
    void (MotorDataMenuModel::*change)();
  } entries[3] = {
      {"mnuZoomIn", menu_texts::kZoomIn, QKeySequence::ZoomIn, &MotorDataMenuModel::zoomIn},
      {"mnuZoomOut", menu_texts::kZoomOut, QKeySequence::ZoomOut, &MotorDataMenuModel::zoomOut},
      {"mnuActualSize", menu_texts::kActualSize, QKeySequence(Qt::CTRL | Qt::Key_0),
       &MotorDataMenuModel::actualSize},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    QAction* a = mnuView_->addAction(caption(entries[i].text));
    a->setObjectName(QLatin1String(entries[i].name));
    a->setShortcut(entries[i].keys);
    const auto change = entries[i].change;
    connect(a, &QAction::triggered, this, [this, change] { act([change](auto& m) { (m.*change)(); }); });
    mnuZoom_[i] = a;
  }
}

void MotorDataMenu::buildMotorMenus() {
  // The motor model's entries close the View menu: its view and the check of
  // its power curve over the performance graph.
  mnuView_->addSeparator();
  mnuMotorConstants_ = mnuView_->addAction(QString::fromUtf8(motor_text::kViewMenuCaption));
  mnuMotorConstants_->setObjectName(QStringLiteral("mnuMotorConstants"));
  connect(mnuMotorConstants_, &QAction::triggered, this,
          [this] { act([](auto& m) { m.showView(PageView::MotorConstants); }); });
  mnuModelPowerCurve_ = mnuView_->addAction(QString::fromUtf8(motor_text::kOverlayMenuCaption));
  mnuModelPowerCurve_->setObjectName(QStringLiteral("mnuModelPowerCurve"));
  mnuModelPowerCurve_->setCheckable(true);
  connect(mnuModelPowerCurve_, &QAction::triggered, this,
          [this](bool checked) { act([checked](auto& m) { m.setModelPowerCurve(checked); }); });

  // The supply the motor is fitted at: one of three, checked as the model has it.
  QMenu* supply = mnuView_->addMenu(QString::fromUtf8(motor_text::kSupplyMenuCaption));
  supply->setObjectName(QStringLiteral("mnuSupply"));
  auto* group = new QActionGroup(supply);
  group->setExclusive(true);
  const std::pair<const char*, const char*> entries[3] = {
      {"mnuSupplyReference", motor_text::kSupplyReferenceCaption},
      {"mnuSupplyMeasured", motor_text::kSupplyMeasuredCaption},
      {"mnuSupplyFitted", motor_text::kSupplyFittedCaption}};
  for (std::size_t i = 0; i < 3; ++i) {
    QAction* a = supply->addAction(QString::fromUtf8(entries[i].second));
    a->setObjectName(QLatin1String(entries[i].first));
    a->setCheckable(true);
    group->addAction(a);
    const motor::SupplyMode mode = kSupplyModes[i];
    connect(a, &QAction::triggered, this, [this, mode] { act([mode](auto& m) { m.chooseSupply(mode); }); });
    mnuSupply_[i] = a;
  }
}

QWidget* MotorDataMenu::buildViewBar() {
  viewBar_ = new QWidget(this);
  viewBar_->setObjectName(QStringLiteral("viewBar"));
  auto* row = new QHBoxLayout(viewBar_);
  row->setContentsMargins(0, 0, 0, 0);
  const char* voltages[2] = {menu_texts::kVoltage5, menu_texts::kVoltageOperating};
  for (int i = 0; i < 2; ++i) {
    cmdDataVoltage_[i] = new QPushButton(caption(voltages[i]), viewBar_);
    cmdDataVoltage_[i]->setObjectName(indexed("cmdDataVoltage", i));
    connect(cmdDataVoltage_[i], &QPushButton::clicked, this,
            [this, i] { act([i](auto& m) { m.voltageButton(i); }); });
    row->addWidget(cmdDataVoltage_[i]);
  }
  row->addSpacing(16);
  for (int i = 0; i < 3; ++i) {
    optDataDisplay_[i] = new QRadioButton(caption(menu_texts::kDataDisplay[i]), viewBar_);
    optDataDisplay_[i]->setObjectName(indexed("optDataDisplay", i));
    connect(optDataDisplay_[i], &QRadioButton::clicked, this,
            [this, i] { act([i](auto& m) { m.chooseTimeDisplay(static_cast<TimeDisplay>(i)); }); });
    row->addWidget(optDataDisplay_[i]);
  }
  optDataDisplay_[0]->setChecked(true);
  row->addSpacing(16);
  cmdPageChange_ = new QPushButton(caption(menu_texts::kPageChange), viewBar_);
  cmdPageChange_->setObjectName(QStringLiteral("cmdPageChange"));
  connect(cmdPageChange_, &QPushButton::clicked, this, [this] { act([](auto& m) { m.changePage(); }); });
  row->addWidget(cmdPageChange_);
  row->addStretch();
  cmdCloseButton_ = new QPushButton(caption(menu_texts::kClose), viewBar_);
  cmdCloseButton_->setObjectName(QStringLiteral("cmdCloseButton"));
  connect(cmdCloseButton_, &QPushButton::clicked, this, &MotorDataMenu::closeWindow);
  row->addWidget(cmdCloseButton_);
  return viewBar_;
}

QWidget* MotorDataMenu::buildPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("resultsMenuPage"));
  resultsPage_ = page;
  auto* column = new QVBoxLayout(page);
  auto* outer = new QHBoxLayout;
  column->addLayout(outer);

  // Left: the six buttons of the Motor Information Menu.
  frmMotorInfo_ = new QGroupBox(QStringLiteral(" Motor Information Menu "), page);
  frmMotorInfo_->setObjectName(QStringLiteral("frmMotorInfo"));
  auto* infoGrid = new QGridLayout(frmMotorInfo_);
  for (int i = 0; i < 6; ++i) {
    const QString text =
        QString::fromLatin1(kMotorInfoLabels[i]).replace(QStringLiteral("&&"), QStringLiteral("&"));
    auto* button = new MenuPictureButton(i, frmMotorInfo_);
    button->setObjectName(indexed("cmdMtrInfo", i));
    button->setFixedSize(36, 30);
    // A picture has no text of its own: the label beside it names the button
    // for a screen reader and in its tooltip.
    button->setAccessibleName(text);
    button->setToolTip(text);
    auto* label = new QLabel(text, frmMotorInfo_);
    label->setObjectName(indexed("lblMotorInfo", i));
    label->setTextFormat(Qt::PlainText);
    infoGrid->addWidget(button, i, 0);
    infoGrid->addWidget(label, i, 1);
    cmdMtrInfo_[i] = button;
    lblMotorInfo_[i] = label;
    connect(button, &QPushButton::clicked, this, [this, i] { pictureButton(i); });
  }
  outer->addWidget(frmMotorInfo_);

  auto* right = new QVBoxLayout;
  frmMotorID_ = new QGroupBox(QStringLiteral(" Motor I.D. "), page);
  frmMotorID_->setObjectName(QStringLiteral("frmMotorID"));
  auto* idGrid = new QGridLayout(frmMotorID_);
  lblMotorID_ = new QLabel(frmMotorID_);
  lblMotorID_->setObjectName(QStringLiteral("lblMotorID"));
  // As wide as its frame lets it be, refitted whenever that changes; its text
  // never widens the window.
  lblMotorID_->setMinimumWidth(twipsToPixels(4800, logicalDpiX()));
  lblMotorID_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lblMotorID_->installEventFilter(this);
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
  const QSize wanted(std::max(twipsToPixels(8300, dpi), sizeHint().width()), sizeHint().height());
  QPoint centre;
  if (QScreen* screen = QGuiApplication::primaryScreen()) centre = screen->availableGeometry().center();
  savedMetrics_ = QRect(centre - QPoint(wanted.width() / 2, wanted.height() / 2), wanted);
  placeAtSavedMetrics(wanted);
  // The place of the frame (pos) and the size inside it, as they came out on
  // the screen: restored as such, so that coming back from a view does not
  // shift the window by its title bar.
  savedMetrics_ = QRect(pos(), size());
}

void MotorDataMenu::placeAtSavedMetrics(QSize wanted) {
  QPoint place = savedMetrics_.topLeft();
  if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    // Whole and on the screen, title bar included.
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    wanted = wanted.boundedTo(area.size() - frame).expandedTo(minimumSize());
    place.setX(std::clamp(place.x(), area.left(),
                          std::max(area.left(), area.right() + 1 - wanted.width() - frame.width())));
    place.setY(std::clamp(place.y(), area.top(),
                          std::max(area.top(), area.bottom() + 1 - wanted.height() - frame.height())));
  }
  resize(wanted);
  move(place);
}

void MotorDataMenu::showCurrentResults() {
  makeModel();
  model_->open(gotoItem());
  sync();
}

void MotorDataMenu::act(const std::function<void(MotorDataMenuModel&)>& action) {
  if (!model_ || closing_) return;
  action(*model_);
  sync();
}

void MotorDataMenu::pictureButton(int index) {
  if (!model_ || closing_) return;
  if (model_->pictureButton(index)) {
    close();
    return;
  }
  sync();
}

void MotorDataMenu::saveRun() {
  if (!model_ || closing_) return;
  bool closes = false;
  const SaveFrameResult result = model_->saveRun(&closes);
  frmSaveFile_->refresh();
  if (!result.saved) return;
  // The main window's recall command: its data set list shows the new record.
  if (state_.opener) state_.opener->openRecallList();
  if (closes) {
    close();
    return;
  }
  sync();
}

void MotorDataMenu::gearingChanged() {
  // The operating voltage and the header's battery follow the frame.
  const OvalGearingFrame& g = *frmOvalGearing_;
  model_->setTrackVoltage({g.trackChosen(), g.calibratedVoltage(), g.packVoltage()});
  model_->setBattery({g.fourCells(), g.niCd(), g.trackChosen()});
  if (frmOvalGearing_->isVisibleTo(this)) showDataHeaderLine();
}

void MotorDataMenu::sync() {
  const MotorDataMenuModel& m = *model_;
  const MotorDataMenuForm& f = m.form();
  const bool wasSaveFrame = frmSaveFile_->isVisibleTo(this);
  setWindowTitle(q(f.caption));
  resultsPage_->setVisible(f.resultFrames);
  viewBar_->setVisible(f.voltageButtons || f.closeButton);
  for (auto* b : cmdDataVoltage_) b->setVisible(f.voltageButtons);
  for (int i = 0; i < 3; ++i) {
    optDataDisplay_[i]->setVisible(f.dataDisplay);
    optDataDisplay_[i]->setChecked(static_cast<int>(m.timeDisplay()) == i);
  }
  cmdPageChange_->setVisible(f.pageChange);
  cmdCloseButton_->setVisible(f.closeButton);
  frmSaveFile_->setVisible(f.saveFrame);
  if (f.saveFrame && !wasSaveFrame) frmSaveFile_->refresh();
  frmOvalGearing_->setVisible(f.gearingFrame);
  if (m.gearingOpenings() != shownGearingOpenings_) {
    // Opened again: its lists are refilled and the window's data set selected.
    shownGearingOpenings_ = m.gearingOpenings();
    frmOvalGearing_->open(m.arrays(), m.trackName(), m.shortDescription(), m.recordNumber());
  }
  mnuSaveData_->setEnabled(f.mnuSaveDataEnabled);
  mnuPrint_->setEnabled(f.mnuPrintEnabled);
  mnuView_->menuAction()->setVisible(f.mnuViewVisible);
  mnuOvalGearing_->setVisible(f.mnuOvalGearingVisible);
  mnuOvalGearing_->setEnabled(f.mnuOvalGearingEnabled);
  mnuMenu_->setVisible(f.mnuMenuVisible);
  mnuModelPowerCurve_->setChecked(m.modelPowerCurve());
  // A cancelled or refused choice leaves the check where the model has it.
  for (std::size_t i = 0; i < 3; ++i) mnuSupply_[i]->setChecked(kSupplyModes[i] == m.supplyMode());
  for (int i = 0; i < 6; ++i) {
    cmdMtrInfo_[i]->setEnabled(f.pictureButtons[i]);
    lblMotorInfo_[i]->setEnabled(f.pictureButtons[i]);
  }

  // The results page: the window's own data set at the voltage in force.
  showResults(m.results(), m.shortDescription(), m.referenceText());

  if (m.documentRevision() != shownRevision_) {
    shownRevision_ = m.documentRevision();
    preview_->setDocument(m.document());
  }
  preview_->setZoom(m.zoom());
  preview_->setPage(m.previewPage());
  preview_->setVisible(f.surface);
  mnuZoomShown_->setText(q(m.zoomCaption()));
  mnuZoomShown_->setVisible(f.surface);
  for (QAction* a : mnuZoom_) a->setEnabled(f.surface);

  // A drawn view fills the screen; the results page comes back at the place
  // and size the window had when it opened, the save frame as large as it needs.
  if (f.maximised) {
    if (!isMaximized()) showMaximized();
  } else if (f.page != shownPage_ || isMaximized()) {
    if (isMaximized()) showNormal();
    // The frames just hidden must leave the layout's minimum size first, and
    // the scroll area must ask for the page's new size.
    content_->layout()->activate();
    centralWidget()->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    if (f.page == MenuPage::Results) {
      placeAtSavedMetrics(savedMetrics_.size());
    } else {
      // The save frame (or the gearing frame) at the window's saved place,
      // even when it opened straight into a view and was never shown there.
      adjustSize();
      placeAtSavedMetrics(QSize(std::max(savedMetrics_.width(), sizeHint().width()), sizeHint().height()));
    }
  }
  shownPage_ = f.page;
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
  frmGenMotorInfo_->setTitle(q(model_ ? model_->headerLine() : std::string()));
}

void MotorDataMenu::fitMotorIdLabel() {
  const QFontMetricsF metrics(lblMotorID_->font());
  const double width = lblMotorID_->width();
  lblMotorID_->setText(q(rotalyx::fitMotorIdLabel(shortDescription_, width, [&](const std::string& text) {
    return metrics.horizontalAdvance(q(text));
  })));
}

void MotorDataMenu::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Placed before it had a frame: once it has one, the window is checked to
  // be whole on the screen, title bar included, at the place it keeps.
  if (placedWithFrame_ || isMaximized() || frameGeometry().size() == size()) return;
  placedWithFrame_ = true;
  placeAtSavedMetrics(size());
  if (shownPage_ == MenuPage::Results) savedMetrics_ = QRect(pos(), size());
}

bool MotorDataMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblMotorID_ && event->type() == QEvent::Resize) fitMotorIdLabel();
  return QMainWindow::eventFilter(watched, event);
}

void MotorDataMenu::closeWindow() {
  if (!model_ || closing_) return;
  if (model_->leave()) {
    close();
    return;
  }
  sync();
}

void MotorDataMenu::closeEvent(QCloseEvent* event) {
  // However the window goes, the descriptions of the data set are cleared and
  // the main window gets control back once.
  closing_ = true;
  shortDescription_.clear();
  if (model_ && !model_->closed()) state_.texts = CurrentDataSetTexts{};
  if (!handedBack_) {
    handedBack_ = true;
    emit closedBack();
  }
  event->accept();
}

}  // namespace rotalyx
