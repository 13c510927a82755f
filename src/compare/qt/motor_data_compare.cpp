#include "compare/qt/motor_data_compare.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>

#include "analysis/output.h"
#include "analysis/qt/page_fonts.h"
#include "analysis/qt/qt_output.h"
#include "analysis/qt/qt_text_metrics.h"
#include "base/qt/qt_text.h"
#include "base/twips.h"
#include "compare/compare_messages.h"
#include "compare/numerical_table.h"
#include "compare/qt/compare_picture.h"
#include "compare/qt/track_table_window.h"
#include "gearing/track_stats.h"
#include "motor/motor_messages.h"
#include "settings/settings_value.h"
#include "state/program_state.h"

namespace rotalyx {

namespace ct = compare_text;

namespace {

// The main window's multi-selection data set list.
constexpr char kCompareListName[] = "lstMultiShortDescription";

// Room left free below the picture, in twips.
constexpr double kFreeBelow = 720;

CompareOptions OptionsFrom(const ProgramState& state) {
  CompareOptions o;
  o.voltage = state.testArrays.dataVoltage;
  o.torqueUnit = state.settings.torqueUnit();
  o.ampPoint = state.settings.ampPoint();
  o.powerFirst = state.settings.usherButton() == 0;
  o.colourEach = settingInteger(state.settings.get(ct::kColourEachSettingKey)).value_or(0) != 0;
  // The constants are fitted at the supply the analysis window fits at.
  const std::string supply = settingText(state.settings.get(motor_text::kSupplySettingKey));
  const std::optional<int32_t> measured =
      settingInteger(state.settings.get(motor_text::kMeasuredSupplySettingKey));
  if (supply == motor_text::kSupplyWordFitted) {
    o.fit.supplyMode = motor::SupplyMode::Fitted;
  } else if (supply == motor_text::kSupplyWordMeasured && measured &&
             motor::isSupplyInRange(*measured / 100.0)) {
    o.fit.supplyMode = motor::SupplyMode::Given;
    o.fit.supply = *measured / 100.0;
  }
  return o;
}

}  // namespace

MotorDataCompare::MotorDataCompare(ProgramState& state, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      state_(state),
      metrics_(std::make_unique<QtTextMetrics>()),
      model_(std::make_unique<CompareModel>(*metrics_, OptionsFrom(state))) {
  setObjectName(QStringLiteral("MotorDataCompare"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The main window waits while this one is open, as with a form shown over it.
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(q(ct::kCaption));
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("comparePage"));
  picture_ = new ComparePicture(*model_, central);
  // The numerical table: one row per set, one column per field.
  grdNumericalData_ = new QTableWidget(central);
  grdNumericalData_->setObjectName(QStringLiteral("grdNumericalData"));
  grdNumericalData_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdNumericalData_->setWordWrap(false);
  grdNumericalData_->verticalHeader()->hide();
  grdNumericalData_->horizontalHeader()->hide();  // two head rows of its own, below
  grdNumericalData_->setShowGrid(true);
  QFont tableFont = PageQFont(FontSpec{"verdana", 8, false});
  tableFont.setPointSize(8);
  grdNumericalData_->setFont(tableFont);
  // A right press on the table hides it again instead of opening a menu.
  grdNumericalData_->setContextMenuPolicy(Qt::NoContextMenu);
  grdNumericalData_->viewport()->installEventFilter(this);
  // Copy puts the table's text on the clipboard, as the text has always read.
  auto* copy = new QAction(grdNumericalData_);
  copy->setObjectName(QStringLiteral("actCopyTable"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &MotorDataCompare::copyTable);
  grdNumericalData_->addAction(copy);
  grdNumericalData_->hide();
  setCentralWidget(central);
  connect(picture_, &ComparePicture::pressed, this, [this](PressKind kind) {
    if (kind == PressKind::TableToggled) showTable();
    if (kind == PressKind::Picked) refreshConstants();
  });
  buildMenus();
  resize(1024, 720);
}

MotorDataCompare::~MotorDataCompare() = default;

void MotorDataCompare::buildMenus() {
  auto action = [this](QMenu* menu, const char* name, const char* text, void (MotorDataCompare::*slot)()) {
    QAction* a = menu->addAction(q(text));
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* file = menuBar()->addMenu(q(ct::kFileMenu));
  file->setObjectName(QStringLiteral("mnuFile"));
  action(file, "mnuPrint", ct::kPrint, &MotorDataCompare::printPicture);
  action(file, "mnuClose", ct::kClose, &MotorDataCompare::closeWindow);
  QMenu* views = menuBar()->addMenu(q(ct::kViewsMenu));
  views->setObjectName(QStringLiteral("mnuViews"));
  action(views, "mnuPower", ct::kPowerGraph, &MotorDataCompare::showPowerGraph);
  action(views, "mnuAmpsRPM", ct::kAmpsRpmGraph, &MotorDataCompare::showAmpsRpmGraph);
  views->addSeparator()->setObjectName(QStringLiteral("mnuSep"));
  action(views, "mnuSticks", ct::kEraseSticks, &MotorDataCompare::eraseSticks);
  views->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
  mnuColourEach_ = views->addAction(q(ct::kColourEach));
  mnuColourEach_->setObjectName(QStringLiteral("mnuColourEach"));
  mnuColourEach_->setCheckable(true);
  mnuColourEach_->setChecked(model_->options().colourEach);
  connect(mnuColourEach_, &QAction::toggled, this, &MotorDataCompare::setColourEach);
  action(views, "mnuMotorConstants", ct::kMotorConstants, &MotorDataCompare::showMotorConstants);
  mnuTrack_ = menuBar()->addMenu(q(ct::kTracksMenu));
  mnuTrack_->setObjectName(QStringLiteral("mnuTrack"));
}

void MotorDataCompare::loadWork() {
  std::vector<TrackStats> onFile;
  const auto path = trackFilePath(state_.data.folder);
  // Read only: the menu never adds a track to the file.
  if (fileExists(path)) {
    try {
      onFile = readAllTracks(path);
    } catch (const std::exception& e) {
      showMessage(
          Message{ct::kMissingTitle, ct::kTrackReadError + std::string(e.what()), MessageIcon::Exclamation});
    }
  }
  model_->buildTracks(onFile);
  mnuTrack_->clear();
  const auto& items = model_->trackItems();
  for (std::size_t k = 0; k < items.size(); ++k) {
    QAction* a =
        mnuTrack_->addAction(QString::fromStdString(items[k].caption).replace('&', QStringLiteral("&&")));
    a->setObjectName(QStringLiteral("mnuTracks_%1").arg(k));
    connect(a, &QAction::triggered, this, [this, k] { showTrack(static_cast<int>(k)); });
  }
}

void MotorDataCompare::showMultiData(const std::vector<int32_t>& recordNumbers) {
  placePicture();
  // A table of earlier sets is built again for these.
  grdNumericalData_->hide();
  grdNumericalData_->setRowCount(0);
  OpenOutcome out;
  try {
    out = model_->open(state_.dataSets, recordNumbers);
  } catch (const std::exception& e) {
    out.messages.push_back(Message{ct::kMissingTitle, e.what(), MessageIcon::Exclamation});
    out.closeWindow = true;
  }
  loadWork();
  picture_->update();
  refreshConstants();  // an open constants window follows the new sets
  for (const Message& m : out.messages) showMessage(m);
  // Nothing left to compare: the window goes once the messages are read.
  if (out.closeWindow) QTimer::singleShot(0, this, &MotorDataCompare::closeWindow);
}

void MotorDataCompare::showMessage(const Message& m) { state_.dialogs.inform(m.icon, m.title, m.text); }

void MotorDataCompare::placePicture() {
  QWidget* page = centralWidget();
  const double tpp = picture_->twipsPerPixel();
  const int free = twipsToPixels(kFreeBelow, logicalDpiY());
  const int w = page->width(), h = std::max(1, page->height() - free);
  picture_->setGeometry(0, 0, w, h);
  model_->setPictureSize(w * tpp, h * tpp);
  // The table lies over the picture, 30 twips from its left edge and 0.8 of its width.
  const int left = twipsToPixels(30, logicalDpiX());
  grdNumericalData_->setGeometry(left, 0, static_cast<int>(w * 0.8), h);
  picture_->update();
}

void MotorDataCompare::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placePicture();
}

void MotorDataCompare::showTable() {
  if (model_->tableShown()) {
    if (grdNumericalData_->rowCount() == 0) fillGrid();
    grdNumericalData_->show();
    grdNumericalData_->raise();
  } else {
    grdNumericalData_->hide();
  }
}

void MotorDataCompare::fillGrid() {
  const CompareOptions& o = model_->options();
  const NumericalGrid grid = BuildNumericalGrid(model_->sets(), o.ampPoint, o.torqueUnit);
  QTableWidget* g = grdNumericalData_;
  g->clear();
  g->setColumnCount(kGridColumns);
  g->setRowCount(static_cast<int>(grid.cells.size()) + 2);
  QFont bold = g->font();
  bold.setBold(true);
  auto put = [&](int row, int column, const std::string& text, bool head) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // The name column reads from the left; every figure, and its head, from the right.
    item->setTextAlignment((column == kColName ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (head) item->setFont(bold);
    g->setItem(row, column, item);
  };
  // Two head rows: the amp point over its columns, then each column's head.
  put(0, kColRpmAtAmps, grid.ampPointCaption, true);
  g->item(0, kColRpmAtAmps)->setTextAlignment(Qt::AlignCenter);
  g->setSpan(0, kColRpmAtAmps, 1, kGridColumns - kColRpmAtAmps);
  for (int c = 0; c < kGridColumns; ++c) put(1, c, grid.heads[static_cast<std::size_t>(c)], true);
  for (std::size_t r = 0; r < grid.cells.size(); ++r)
    for (int c = 0; c < kGridColumns; ++c)
      put(static_cast<int>(r) + 2, c, grid.cells[r][static_cast<std::size_t>(c)], false);
  g->resizeColumnsToContents();
  g->resizeRowsToContents();
}

void MotorDataCompare::copyTable() {
  if (!state_.output) return;
  const OutputOutcome out = state_.output->postText(model_->tableText());
  if (out.result == OutputResult::Failed)
    showMessage(Message{ct::kPrintFailedTitle, out.error, MessageIcon::Exclamation});
}

bool MotorDataCompare::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdNumericalData_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
      model_->toggleTable();
      showTable();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MotorDataCompare::setColourEach(bool on) {
  state_.settings.saveBool(ct::kColourEachSettingKey, on);
  model_->setColourEach(on);
  if (mnuColourEach_->isChecked() != on) mnuColourEach_->setChecked(on);
  picture_->update();
}

void MotorDataCompare::showMotorConstants() {
  if (model_->sets().empty()) return;
  if (!constantsWindow_) constantsWindow_ = new CompareConstantsWindow(this);
  setCursor(Qt::WaitCursor);
  refreshConstants();
  unsetCursor();
  constantsWindow_->show();
  constantsWindow_->raise();
}

void MotorDataCompare::refreshConstants() {
  if (!constantsWindow_) return;
  const auto picked = model_->picked();
  const std::string pickedName =
      picked ? model_->sets().at(static_cast<std::size_t>(*picked)).name : std::string();
  // A picked set with no name is still named as the reference.
  constantsWindow_->setRows(model_->constants(), picked && pickedName.empty() ? " " : pickedName);
}

void MotorDataCompare::showPowerGraph() {
  setCursor(Qt::WaitCursor);
  const auto refusal = model_->showPowerGraph();
  picture_->update();
  unsetCursor();
  if (refusal) showMessage(*refusal);
}

void MotorDataCompare::showAmpsRpmGraph() {
  model_->showAmpsRpmGraph();
  picture_->update();
}

void MotorDataCompare::eraseSticks() {
  model_->eraseSticks();
  picture_->update();
}

WindowImage MotorDataCompare::grabPicture() {
  // The picture with the table over it, as the window shows them.
  return windowImageOf(centralWidget()->grab(picture_->geometry()).toImage(), logicalDpiX());
}

void MotorDataCompare::printPicture() {
  if (!state_.output) return;
  // What the window shows: the drawn picture, or, with the table over it,
  // the two as one image.
  const OutputOutcome out = model_->tableShown() && grdNumericalData_->isVisible()
                                ? state_.output->printImage(grabPicture(), ct::kPdfName)
                                : state_.output->print(model_->document(), ct::kPdfName);
  if (out.result == OutputResult::Failed)
    showMessage(Message{ct::kPrintFailedTitle, ct::kPrintFailed + out.error, MessageIcon::Exclamation});
}

void MotorDataCompare::showTrack(int index) {
  const auto& items = model_->trackItems();
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const TrackMenuItem& item = items[static_cast<std::size_t>(index)];
  if (!item.track) {
    showMessage(Message{ct::kTrackViewTitle, ct::kFiveVoltText, MessageIcon::Information});
    return;
  }
  std::string text;
  try {
    setCursor(Qt::WaitCursor);
    text = trackViewText(item, model_->sets(), state_.dataSets);
    unsetCursor();
  } catch (const std::exception& e) {
    unsetCursor();
    showMessage(Message{ct::kMissingTitle, e.what(), MessageIcon::Exclamation});
    return;
  }
  trackTable_ = new TrackTableWindow(ct::kTrackViewTitle, text, this);
  trackTable_->show();
}

void MotorDataCompare::closeWindow() { close(); }

void MotorDataCompare::closeEvent(QCloseEvent* event) {
  if (trackTable_) trackTable_->close();
  if (constantsWindow_) constantsWindow_->close();
  if (!handedBack_) {
    handedBack_ = true;
    // The main window's compare list takes the focus, ready for the next
    // choice (its Compare button had it while this window was open).
    if (QWidget* owner = parentWidget()) {
      auto* list = owner->window()->findChild<QWidget*>(QLatin1String(kCompareListName));
      if (list && list->isVisible()) list->setFocus(Qt::OtherFocusReason);
    }
    emit closedBack();
  }
  event->accept();
}

}  // namespace rotalyx
