#include "compare/qt/motor_data_compare.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include "analysis/output.h"
#include "analysis/qt/page_fonts.h"
#include "analysis/qt/qt_text_metrics.h"
#include "base/twips.h"
#include "compare/compare_messages.h"
#include "compare/qt/compare_picture.h"
#include "compare/qt/track_table_window.h"
#include "gearing/track_stats.h"
#include "state/program_state.h"

namespace rotalyx {

namespace ct = compare_text;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Room left free below the picture, in twips.
constexpr double kFreeBelow = 720;

CompareOptions OptionsFrom(const ProgramState& state) {
  CompareOptions o;
  o.voltage = state.testArrays.dataVoltage;
  o.torqueUnit = state.settings.torqueUnit();
  o.ampPoint = state.settings.ampPoint();
  o.powerFirst = state.settings.usherButton() == 0;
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
  txtNumericalData_ = new QPlainTextEdit(central);
  txtNumericalData_->setObjectName(QStringLiteral("txtNumericalData"));
  txtNumericalData_->setReadOnly(true);
  txtNumericalData_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The table's name column is measured in this font.
  QFont tableFont = PageQFont(FontSpec{"verdana", 8, false});
  tableFont.setPointSize(8);
  txtNumericalData_->setFont(tableFont);
  // A right press on the table hides it again instead of opening its menu.
  txtNumericalData_->setContextMenuPolicy(Qt::NoContextMenu);
  txtNumericalData_->viewport()->installEventFilter(this);
  txtNumericalData_->hide();
  setCentralWidget(central);
  connect(picture_, &ComparePicture::pressed, this, [this](PressKind kind) {
    if (kind == PressKind::TableToggled) showTable();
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
  OpenOutcome out;
  try {
    out = model_->open(state_.dataSets, recordNumbers);
  } catch (const std::exception& e) {
    out.messages.push_back(Message{ct::kMissingTitle, e.what(), MessageIcon::Exclamation});
    out.closeWindow = true;
  }
  loadWork();
  picture_->update();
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
  txtNumericalData_->setGeometry(left, 0, static_cast<int>(w * 0.8), h);
  picture_->update();
}

void MotorDataCompare::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placePicture();
}

void MotorDataCompare::showTable() {
  if (model_->tableShown()) {
    if (txtNumericalData_->toPlainText().isEmpty())
      txtNumericalData_->setPlainText(QString::fromStdString(model_->tableText()));
    txtNumericalData_->show();
    txtNumericalData_->raise();
  } else {
    txtNumericalData_->hide();
  }
}

bool MotorDataCompare::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtNumericalData_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
      model_->toggleTable();
      showTable();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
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

void MotorDataCompare::printPicture() {
  if (!state_.output) return;
  const OutputOutcome out = state_.output->print(model_->document(), ct::kPdfName);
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
  if (!handedBack_) {
    handedBack_ = true;
    emit closedBack();
  }
  event->accept();
}

}  // namespace rotalyx
