#include "gearing/qt/oval_gearing_frame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gearing/gearing_messages.h"
#include "gearing/qt/alternate_gearing_window.h"
#include "state/program_state.h"

namespace rotalyx {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
QColor qc(Rgb c) { return QColor(c.r, c.g, c.b); }

// A line edit's colours, as the form gives them.
void paint(QLineEdit* box, const BoxColours& c) {
  QPalette p = box->palette();
  p.setColor(QPalette::Text, qc(c.fore));
  p.setColor(QPalette::Base, qc(c.back));
  box->setPalette(p);
}

// The labels of the track entries, in TrackEntry order.
constexpr const char* kEntryLabels[kTrackEntryCount] = {"Enter the Track Length:",
                                                        "Number of laps you have run:",
                                                        "Enter the time in seconds:",
                                                        "Original Pinion gear:",
                                                        "Original Spur gear:",
                                                        "Transmission Ratio:",
                                                        "Left",
                                                        "Right"};

}  // namespace

OvalGearingFrame::OvalGearingFrame(ProgramState& state, std::function<double(std::string_view)> measure,
                                   QWidget* parent)
    : QGroupBox(QString::fromLatin1(gearing_text::kFrameCaption), parent), state_(state) {
  setObjectName(QStringLiteral("frmOvalGearing"));
  arrays_.dataVoltage = 5.0;
  model_ = std::make_unique<OvalGearingModel>(
      GearingServices{state_.dataSets, state_.trackFile, state_.settings, state_.dialogs, arrays_});
  model_->textWidth = std::move(measure);
  model_->shortDescListWidth = kShortDescListTwips;
  model_->onDataVoltageChanged = [this](double v) { emit dataVoltageChanged(v); };
  build();
  showForm();
}

OvalGearingFrame::~OvalGearingFrame() = default;

void OvalGearingFrame::build() {
  auto* column = new QVBoxLayout(this);
  auto box = [this](const char* name, bool readOnly = false) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    textControls_[name] = e;
    return e;
  };
  auto label = [this](const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, this);
    if (name) {
      l->setObjectName(QLatin1String(name));
      textControls_[name] = l;
    }
    return l;
  };
  auto button = [this](const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
  };

  // The track and the motor.
  auto* pick = new QGridLayout;
  trackNames_ = new QComboBox(this);
  trackNames_->setObjectName(QStringLiteral("cboOGTrackNames"));
  trackNames_->setEditable(true);
  trackNames_->setInsertPolicy(QComboBox::NoInsert);
  shortDescs_ = new QComboBox(this);
  shortDescs_->setObjectName(QStringLiteral("cboOGShortDesc"));
  recordNumbers_ = new QComboBox(this);
  recordNumbers_->setObjectName(QStringLiteral("cboOGRecordNumber"));
  recordNumbers_->hide();  // kept in step with the motor list
  pick->addWidget(label(QStringLiteral("Select a track here:")), 0, 0);
  pick->addWidget(trackNames_, 0, 1);
  pick->addWidget(box("txtCurrentTrackName", true), 0, 2);
  pick->addWidget(label(QStringLiteral("Select a motor here:")), 1, 0);
  pick->addWidget(shortDescs_, 1, 1, 1, 2);
  pick->setColumnStretch(1, 1);
  column->addLayout(pick);

  auto* middle = new QHBoxLayout;
  column->addLayout(middle);

  // The track's race data.
  auto* race = new QGroupBox(QStringLiteral("Track Settings"), this);
  race->setObjectName(QStringLiteral("frmOGTrackSettings"));
  auto* raceGrid = new QGridLayout(race);
  for (int i = 0; i < kTrackEntryCount; ++i) {
    const auto e = static_cast<TrackEntry>(i);
    entries_[static_cast<std::size_t>(i)] = box(trackEntryName(e));
    entries_[static_cast<std::size_t>(i)]->installEventFilter(this);
  }
  int row = 0;
  for (int i = 0; i <= 5; ++i, ++row) {
    raceGrid->addWidget(label(QString::fromLatin1(kEntryLabels[i])), row, 0);
    raceGrid->addWidget(entries_[static_cast<std::size_t>(i)], row, 1);
  }
  raceGrid->addWidget(label(QStringLiteral("Rear Tires During Test Run")), row++, 0, 1, 2);
  for (int i = 6; i <= 7; ++i, ++row) {
    raceGrid->addWidget(label(QString::fromLatin1(kEntryLabels[i])), row, 0);
    raceGrid->addWidget(entries_[static_cast<std::size_t>(i)], row, 1);
  }
  raceGrid->addWidget(label(QStringLiteral("Battery Pack Voltage:")), row, 0);
  auto* voltsRow = new QHBoxLayout;
  voltsRow->addWidget(box("txtOGTrackVoltage", true));
  voltsRow->addWidget(button(QStringLiteral("Change"), "cmdOGChangeVolts"));  // no action, as designed
  raceGrid->addLayout(voltsRow, row++, 1);
  auto options = [this](const char* name, const char* first, const char* second,
                        std::array<QRadioButton*, 2>& buttons) {
    auto* frame = new QWidget(this);
    auto* lay = new QHBoxLayout(frame);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < 2; ++i) {
      buttons[static_cast<std::size_t>(i)] = new QRadioButton(QLatin1String(i == 0 ? first : second), frame);
      buttons[static_cast<std::size_t>(i)]->setObjectName(
          QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
      group->addButton(buttons[static_cast<std::size_t>(i)], i);
      lay->addWidget(buttons[static_cast<std::size_t>(i)]);
    }
    return std::pair{frame, group};
  };
  auto [cellsFrame, cellsGroup] = options("optNumberOfCells", "4 - Cells", "6 - Cells", cells_);
  auto [typeFrame, typeGroup] = options("optBatteryType", "Ni-Cads", "Ni-MHy", batteryTypes_);
  raceGrid->addWidget(cellsFrame, row++, 0, 1, 2);
  raceGrid->addWidget(typeFrame, row++, 0, 1, 2);
  apply_ = button(QStringLiteral("Apply"), "cmdOGApply");
  save_ = button(QStringLiteral("Save Track Settings"), "cmdOGSaveTrackSettings");
  auto* raceButtons = new QHBoxLayout;
  raceButtons->addWidget(apply_);
  raceButtons->addWidget(save_);
  raceGrid->addLayout(raceButtons, row++, 0, 1, 2);
  middle->addWidget(race);

  // The associated motor and the car's tires.
  auto* side = new QVBoxLayout;
  auto* assoc = new QGroupBox(QStringLiteral("Motor Association"), this);
  assoc->setObjectName(QStringLiteral("frmOGMotorAssociation"));
  auto* assocLay = new QGridLayout(assoc);
  auto* note = label(QStringLiteral("The current Track Settings were made with the motor below."));
  note->setWordWrap(true);
  assocLay->addWidget(note, 0, 0, 1, 2);
  assocLay->addWidget(box("txtOGAssociatedMotor", true), 1, 0, 1, 2);
  auto* set = button(QStringLiteral("Set"), "cmdOGSetAssociatedMotor");
  assocLay->addWidget(set, 2, 0);
  assocLay->addWidget(box("txtOGMotorAmpDraw", true), 2, 1);
  side->addWidget(assoc);
  auto* car = new QGroupBox(QStringLiteral("Rear Tires on the Car now."), this);
  car->setObjectName(QStringLiteral("frmOGCarTires"));
  auto* carLay = new QGridLayout(car);
  carLay->addWidget(label(QStringLiteral("Left")), 0, 0);
  carLay->addWidget(box("txtOGLeftTireCar"), 0, 1);
  carLay->addWidget(label(QStringLiteral("Right")), 1, 0);
  carLay->addWidget(box("txtOGRightTireCar"), 1, 1);
  changeTires_ = button(QStringLiteral("Change"), "cmdOGChangeTires");
  carLay->addWidget(changeTires_, 2, 1);
  side->addWidget(car);
  side->addStretch(1);
  middle->addLayout(side);

  // The results.
  auto* results = new QGroupBox(QStringLiteral("Results"), this);
  results->setObjectName(QStringLiteral("frmOGResults"));
  auto* res = new QGridLayout(results);
  res->addWidget(label(QStringLiteral("Actual Average Rpm:")), 0, 0);
  res->addWidget(box("txtOGPossibleRpm", true), 0, 1);
  res->addWidget(box("txtOGTestedRpm", true), 0, 2);
  res->addWidget(label(QStringLiteral("Needed")), 1, 1, Qt::AlignHCenter);
  res->addWidget(label(QStringLiteral("Actual")), 1, 2, Qt::AlignHCenter);
  res->addWidget(label(QStringLiteral("Average Miles Per Hour")), 2, 0);
  res->addWidget(box("txtOGNeedMPH", true), 2, 1);
  res->addWidget(box("txtOGActualMPH", true), 2, 2);
  res->addWidget(label(QStringLiteral("Gear Ratios")), 3, 0);
  res->addWidget(box("txtOGNeedGearRatio", true), 3, 1);
  res->addWidget(box("txtOGActualGearRatio", true), 3, 2);
  res->addWidget(label(QStringLiteral("Rollout - in inches per Motor Revolution.")), 4, 0);
  res->addWidget(box("txtOGNeedRollout", true), 4, 1);
  res->addWidget(box("txtOGActualRollout", true), 4, 2);
  res->addWidget(label(QStringLiteral("Suggested Gears")), 5, 0);
  auto* gears = new QHBoxLayout;
  gears->addWidget(label(QStringLiteral("Pinion")));
  gears->addWidget(box("txtOGSuggestPinion", true));
  gears->addWidget(label(QStringLiteral("Spur")));
  gears->addWidget(box("txtOGSuggestSpur", true));
  res->addLayout(gears, 5, 1, 1, 2);
  auto* lapTime = box("txtOGLapTime", true);
  lapTime->hide();  // designed, never computed
  res->addWidget(label(QString(), "Label4"), 6, 0);
  res->addWidget(label(QString(), "Label33"), 6, 1);
  res->addWidget(label(QString(), "Label11"), 6, 2);
  column->addWidget(results);

  auto* bottom = new QHBoxLayout;
  auto* alternate = button(QStringLiteral("Alternate Gears"), "cmdAlternateGears");
  alternate->setToolTip(QString::fromLatin1(gearing_text::kAlternateTooltip));
  auto* close = button(QStringLiteral("Close"), "cmdOGClose");
  bottom->addWidget(alternate);
  bottom->addStretch(1);
  bottom->addWidget(close);
  column->addLayout(bottom);

  // What the user does, each to its model action.
  connect(trackNames_, &QComboBox::activated, this, [this](int index) {
    const std::string name = trackNames_->itemText(index).toStdString();
    act([this, name] { model_->selectTrack(name); }, true);
  });
  connect(trackNames_->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->typeTrackName(text.toStdString()); });
  connect(trackNames_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    const std::string name = trackNames_->currentText().toStdString();
    act([this, name] { model_->selectTrack(name); }, true);
  });
  connect(shortDescs_, &QComboBox::activated, this,
          [this](int index) { act([this, index] { model_->selectMotor(index); }, true); });
  for (int i = 0; i < kTrackEntryCount; ++i) {
    connect(
        entries_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i](const QString& text) {
          act([this, i, t = text.toStdString()] { model_->editTrackEntry(static_cast<TrackEntry>(i), t); });
        });
  }
  for (bool left : {true, false}) {
    auto* tire = static_cast<QLineEdit*>(textControls_[left ? "txtOGLeftTireCar" : "txtOGRightTireCar"]);
    connect(tire, &QLineEdit::textEdited, this, [this, left](const QString& text) {
      act([this, left, t = text.toStdString()] { model_->editCarTire(left, t); });
    });
  }
  connect(cellsGroup, &QButtonGroup::idClicked, this, [this](int id) {
    act([this, id] { model_->selectCells(id); });
    emit batteryChanged();
  });
  connect(typeGroup, &QButtonGroup::idClicked, this, [this](int id) {
    act([this, id] { model_->selectBatteryType(id); });
    emit batteryChanged();
  });
  connect(apply_, &QPushButton::clicked, this, [this] { act([this] { model_->apply(); }, true); });
  connect(save_, &QPushButton::clicked, this, [this] { act([this] { model_->saveTrackSettings(); }, true); });
  connect(changeTires_, &QPushButton::clicked, this, [this] { act([this] { model_->changeTires(); }); });
  connect(set, &QPushButton::clicked, this, [this] { act([this] { model_->setAssociatedMotor(); }, true); });
  connect(alternate, &QPushButton::clicked, this, &OvalGearingFrame::showAlternateGears);
  connect(close, &QPushButton::clicked, this, &OvalGearingFrame::closeRequested);
}

void OvalGearingFrame::open(const std::string& trackName, const std::string& shortDescription,
                            int32_t recordNumber, double dataVoltage) {
  arrays_.dataVoltage = dataVoltage;
  act([&] { model_->open(trackName, shortDescription, recordNumber); }, true);
}

void OvalGearingFrame::act(const std::function<void()>& action, bool wait) {
  if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
  action();
  if (wait) QApplication::restoreOverrideCursor();
  showForm();
}

void OvalGearingFrame::showLists() {
  const GearingForm& f = model_->form();
  auto fill = [](QComboBox* combo, const std::vector<std::string>& items) {
    QStringList now;
    for (const auto& s : items) now << q(s);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (shown != now) {
      combo->clear();
      combo->addItems(now);
    }
  };
  fill(trackNames_, f.trackNames);
  fill(shortDescs_, f.shortDescs);
  std::vector<std::string> records;
  for (int n : f.recordNumbers) records.push_back(std::to_string(n));
  fill(recordNumbers_, records);
  shortDescs_->setCurrentIndex(f.selectedMotor);
  recordNumbers_->setCurrentIndex(f.selectedMotor);
}

void OvalGearingFrame::showForm() {
  const GearingForm& f = model_->form();
  std::vector<QSignalBlocker> blockers;
  blockers.reserve(textControls_.size() + 8);
  for (auto& [name, control] : textControls_) blockers.emplace_back(control);
  for (QWidget* w :
       std::initializer_list<QWidget*>{trackNames_, trackNames_->lineEdit(), shortDescs_, recordNumbers_,
                                       cells_[0], cells_[1], batteryTypes_[0], batteryTypes_[1]})
    blockers.emplace_back(w);
  showLists();
  for (const auto& [name, text] : f.texts()) {
    if (name == "cboOGTrackNames") {
      if (trackNames_->currentText() != q(text)) trackNames_->setEditText(q(text));
      continue;
    }
    auto it = textControls_.find(name);
    if (it == textControls_.end()) continue;
    if (auto* e = qobject_cast<QLineEdit*>(it->second)) {
      if (e->text() != q(text)) e->setText(q(text));
    } else if (auto* l = qobject_cast<QLabel*>(it->second)) {
      l->setText(q(text));
    }
  }
  for (int i = 0; i < kTrackEntryCount; ++i) {
    QLineEdit* e = entries_[static_cast<std::size_t>(i)];
    e->setReadOnly(f.isLocked(static_cast<TrackEntry>(i)));
    paint(e, BoxColours{f.entryColours[static_cast<std::size_t>(i)], kWindowBackground});
  }
  cells_[static_cast<std::size_t>(f.cellsChoice)]->setChecked(true);
  batteryTypes_[static_cast<std::size_t>(f.batteryTypeChoice)]->setChecked(true);
  for (auto* b : {cells_[0], cells_[1], batteryTypes_[0], batteryTypes_[1]}) b->setEnabled(f.batteryEnabled);
  auto line = [this](const char* name) { return static_cast<QLineEdit*>(textControls_[name]); };
  paint(line("txtOGPossibleRpm"), f.possibleRpmColours);
  paint(line("txtOGActualMPH"), f.actualMphColours);
  paint(line("txtOGNeedMPH"), f.needMphColours);
  paint(line("txtOGNeedGearRatio"), f.needGearRatioColours);
  paint(line("txtOGNeedRollout"), f.needRolloutColours);
  apply_->setEnabled(f.applyEnabled);
  // The default button shows as one; Return and Enter press it (keyPressEvent).
  for (QPushButton* b : {apply_, changeTires_, save_}) b->setDefault(b == defaultButton());
}

QPushButton* OvalGearingFrame::defaultButton() const {
  switch (model_->form().defaultButton) {
    case DefaultButton::Apply:
      return apply_;
    case DefaultButton::ChangeTires:
      return changeTires_;
    case DefaultButton::SaveTrackSettings:
      return save_;
    case DefaultButton::None:
      break;
  }
  return nullptr;
}

void OvalGearingFrame::keyPressEvent(QKeyEvent* event) {
  // The hosting window is a main window, where default buttons do not act on
  // their own: the frame presses its own.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (QPushButton* b = defaultButton(); b && b->isEnabled()) {
      b->click();
      event->accept();
      return;
    }
  }
  QGroupBox::keyPressEvent(event);
}

bool OvalGearingFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (int i = 0; i < kTrackEntryCount; ++i)
      if (watched == entries_[static_cast<std::size_t>(i)])
        act([this, i] { model_->clickTrackEntry(static_cast<TrackEntry>(i)); });
  } else if (event->type() == QEvent::KeyPress) {
    // Return in a box presses the default button too (a line edit would swallow it).
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (QPushButton* b = defaultButton(); b && b->isEnabled()) {
        b->click();
        return true;
      }
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void OvalGearingFrame::showAlternateGears() {
  std::optional<AlternateGearTable> table;
  act([&] { table = model_->alternateGears(); });
  if (!table) return;
  if (alternate_) alternate_->close();
  alternate_ = new AlternateGearing(window());
  alternate_->loadGrid(*table);
}

}  // namespace rotalyx
