#include "gearing/qt/oval_gearing_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/numeric.h"
#include "base/qt/qt_text.h"
#include "gearing/frame_captions.h"
#include "gearing/gearing_messages.h"
#include "gearing/qt/alternate_gearing_window.h"

namespace rotalyx {

namespace gc = gearing_caption;

namespace {

QString c(const char* s) { return QString::fromUtf8(s); }

QColor colour(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

void paint(QLineEdit* box, Rgb fore, Rgb back) {
  QPalette p = box->palette();
  p.setColor(QPalette::Text, colour(fore));
  p.setColor(QPalette::Base, colour(back));
  box->setPalette(p);
}

QLabel* label(const char* text, QWidget* parent) {
  auto* l = new QLabel(c(text), parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

OvalGearingFrame::OvalGearingFrame(DataSetSource& dataSets, TrackFile& tracks, Settings& settings,
                                   Dialogs& dialogs, std::function<double(std::string_view)> textWidth,
                                   QWidget* parent)
    : QGroupBox(c(gearing_text::kFrameCaption), parent) {
  setObjectName(QStringLiteral("frmOvalGearing"));
  model_ = std::make_unique<OvalGearingModel>(GearingServices{dataSets, tracks, settings, dialogs, arrays_});
  model_->textWidth = std::move(textWidth);
  model_->shortDescListWidth = gc::kShortDescListWidth;
  build();
  refresh();
}

OvalGearingFrame::~OvalGearingFrame() = default;

void OvalGearingFrame::build() {
  auto box = [this](const char* name, bool readOnly = false) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    e->setMinimumWidth(70);
    return e;
  };
  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(c(text), this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
  };
  auto* column = new QVBoxLayout(this);

  // Track and motor.
  auto* pick = new QGridLayout;
  pick->addWidget(label(gc::kSelectTrack, this), 0, 0);
  cboOGTrackNames_ = new QComboBox(this);
  cboOGTrackNames_->setObjectName(QStringLiteral("cboOGTrackNames"));
  cboOGTrackNames_->setEditable(true);
  cboOGTrackNames_->setInsertPolicy(QComboBox::NoInsert);
  cboOGTrackNames_->setMinimumWidth(200);
  pick->addWidget(cboOGTrackNames_, 1, 0);
  pick->addWidget(box("txtCurrentTrackName", true), 1, 1);
  pick->addWidget(label(gc::kSelectMotor, this), 0, 2);
  cboOGShortDesc_ = new QComboBox(this);
  cboOGShortDesc_->setObjectName(QStringLiteral("cboOGShortDesc"));
  cboOGShortDesc_->setMinimumWidth(280);
  pick->addWidget(cboOGShortDesc_, 1, 2);
  cboOGRecordNumber_ = new QComboBox(this);
  cboOGRecordNumber_->setObjectName(QStringLiteral("cboOGRecordNumber"));
  cboOGRecordNumber_->setEnabled(false);
  cboOGRecordNumber_->setMinimumWidth(60);
  pick->addWidget(cboOGRecordNumber_, 1, 3);
  column->addLayout(pick);
  // Why the track entries are locked, or what to do with them when open.
  lblOGEntryLocks_ = label("", this);
  lblOGEntryLocks_->setObjectName(QStringLiteral("lblOGEntryLocks"));
  column->addWidget(lblOGEntryLocks_);

  auto* middle = new QHBoxLayout;
  column->addLayout(middle);

  // The track's race data.
  auto* track = new QGridLayout;
  const char* entryLabels[kTrackEntryCount] = {gc::kTrackLength, gc::kLaps,       gc::kRunTime, gc::kPinion,
                                               gc::kSpur,        gc::kTransRatio, gc::kLeft,    gc::kRight};
  int row = 0;
  for (int i = 0; i < kTrackEntryCount; ++i) {
    const auto entry = static_cast<TrackEntry>(i);
    if (entry == TrackEntry::LeftTire) track->addWidget(label(gc::kTestTires, this), row++, 0, 1, 2);
    QLineEdit* e = box(trackEntryName(entry));
    entries_[e] = entry;
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this, entry](const QString& text) {
      act([this, entry, text] { model_->editTrackEntry(entry, text.toStdString()); });
    });
    track->addWidget(label(entryLabels[i], this), row, 0);
    track->addWidget(e, row++, 1);
  }
  track->addWidget(label(gc::kPackVoltage, this), row, 0);
  auto* volts = new QHBoxLayout;
  volts->addWidget(box("txtOGTrackVoltage", true));
  volts->addWidget(button("cmdOGChangeVolts", gc::kChange));  // designed without an action
  track->addLayout(volts, row++, 1);
  auto* battery = new QGridLayout;
  for (int i = 0; i < 2; ++i) {
    optNumberOfCells_[i] = new QRadioButton(c(gc::kCells[i]), this);
    optNumberOfCells_[i]->setObjectName(QStringLiteral("optNumberOfCells_%1").arg(i));
    optNumberOfCells_[i]->setAutoExclusive(false);
    connect(optNumberOfCells_[i], &QRadioButton::clicked, this,
            [this, i] { act([this, i] { model_->selectCells(i); }); });
    optBatteryType_[i] = new QRadioButton(c(gc::kBatteryTypes[i]), this);
    optBatteryType_[i]->setObjectName(QStringLiteral("optBatteryType_%1").arg(i));
    optBatteryType_[i]->setAutoExclusive(false);
    connect(optBatteryType_[i], &QRadioButton::clicked, this,
            [this, i] { act([this, i] { model_->selectBatteryType(i); }); });
    battery->addWidget(optNumberOfCells_[i], 0, i);
    battery->addWidget(optBatteryType_[i], 1, i);
  }
  track->addLayout(battery, row++, 0, 1, 2);
  auto* trackButtons = new QHBoxLayout;
  cmdOGApply_ = button("cmdOGApply", gc::kApply);
  cmdOGSaveTrackSettings_ = button("cmdOGSaveTrackSettings", gc::kSaveTrackSettings);
  trackButtons->addWidget(cmdOGApply_);
  trackButtons->addWidget(cmdOGSaveTrackSettings_);
  track->addLayout(trackButtons, row++, 0, 1, 2);
  track->setRowStretch(row, 1);
  middle->addLayout(track);

  // The motor, the car's tires and the results.
  auto* right = new QGridLayout;
  row = 0;
  right->addWidget(label(gc::kMotorAssociation, this), row++, 0, 1, 3);
  right->addWidget(label(gc::kMotorAssociationNote, this), row++, 0, 1, 3);
  right->addWidget(box("txtOGAssociatedMotor", true), row, 0, 1, 2);
  auto* set = button("cmdOGSetAssociatedMotor", gc::kSet);
  right->addWidget(set, row++, 2);
  right->addWidget(box("txtOGMotorAmpDraw", true), row++, 0);
  right->addWidget(label(gc::kCarTires, this), row++, 0, 1, 3);
  right->addWidget(label(gc::kLeft, this), row, 0);
  right->addWidget(label(gc::kRight, this), row++, 1);
  txtOGLeftTireCar_ = box("txtOGLeftTireCar");
  txtOGRightTireCar_ = box("txtOGRightTireCar");
  for (bool left : {true, false})
    connect(left ? txtOGLeftTireCar_ : txtOGRightTireCar_, &QLineEdit::textEdited, this,
            [this, left](const QString& text) {
              act([this, left, text] { model_->editCarTire(left, text.toStdString()); });
            });
  right->addWidget(txtOGLeftTireCar_, row, 0);
  right->addWidget(txtOGRightTireCar_, row, 1);
  cmdOGChangeTires_ = button("cmdOGChangeTires", gc::kChange);
  right->addWidget(cmdOGChangeTires_, row++, 2);
  right->addWidget(label(gc::kPossibleRpm, this), row, 0);
  right->addWidget(box("txtOGPossibleRpm", true), row, 1);
  right->addWidget(box("txtOGTestedRpm", true), row++, 2);
  auto pair = [&](const char* title, const char* first, const char* second, const char* firstLabel,
                  const char* secondLabel) {
    right->addWidget(label(title, this), row++, 0, 1, 3);
    right->addWidget(label(firstLabel, this), row, 0);
    right->addWidget(box(first, true), row++, 1);
    right->addWidget(label(secondLabel, this), row, 0);
    right->addWidget(box(second, true), row++, 1);
  };
  pair(gc::kSuggestedGears, "txtOGSuggestPinion", "txtOGSuggestSpur", gc::kPinionHeading, gc::kSpurHeading);
  pair(gc::kMph, "txtOGNeedMPH", "txtOGActualMPH", gc::kNeeded, gc::kActual);
  pair(gc::kGearRatios, "txtOGNeedGearRatio", "txtOGActualGearRatio", gc::kNeeded, gc::kActual);
  pair(gc::kRollout, "txtOGNeedRollout", "txtOGActualRollout", gc::kNeeded, gc::kActual);
  right->addWidget(label(gc::kRolloutNote, this), row++, 0, 1, 3);
  right->addWidget(box("txtOGLapTime", true), row, 0);
  for (const char* name : {"Label4", "Label33", "Label11"}) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    right->addWidget(l, row++, 1, 1, 2);
  }
  middle->addLayout(right);

  auto* bottom = new QHBoxLayout;
  auto* alternate = button("cmdAlternateGears", gc::kAlternateGears);
  alternate->setToolTip(c(gearing_text::kAlternateTooltip));
  auto* close = button("cmdOGClose", gc::kClose);
  bottom->addStretch();
  bottom->addWidget(alternate);
  bottom->addWidget(close);
  column->addLayout(bottom);

  connect(cboOGTrackNames_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (!writing_) model_->typeTrackName(text.toStdString());
  });
  // Enter, or leaving the box, takes a typed name: a new track is made at once.
  connect(cboOGTrackNames_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (writing_) return;
    const std::string typed = cboOGTrackNames_->currentText().toStdString();
    act([this, typed] { model_->commitTrackName(typed); }, true);
  });
  connect(cboOGTrackNames_, &QComboBox::activated, this, [this](int index) {
    const std::string name = cboOGTrackNames_->itemText(index).toStdString();
    act([this, name] { model_->selectTrack(name); }, true);
  });
  connect(cboOGShortDesc_, &QComboBox::activated, this,
          [this](int index) { act([this, index] { model_->selectMotor(index); }, true); });
  connect(cmdOGApply_, &QPushButton::clicked, this, [this] { act([this] { model_->apply(); }, true); });
  connect(cmdOGChangeTires_, &QPushButton::clicked, this, [this] { act([this] { model_->changeTires(); }); });
  connect(set, &QPushButton::clicked, this, [this] { act([this] { model_->setAssociatedMotor(); }, true); });
  connect(cmdOGSaveTrackSettings_, &QPushButton::clicked, this,
          [this] { act([this] { model_->saveTrackSettings(); }, true); });
  connect(alternate, &QPushButton::clicked, this, &OvalGearingFrame::showAlternateGears);
  connect(close, &QPushButton::clicked, this, &OvalGearingFrame::closeClicked);
}

void OvalGearingFrame::open(const TestArrays& arrays, const std::string& trackName,
                            const std::string& shortDescription, int32_t recordNumber) {
  arrays_ = arrays;
  act([&] { model_->open(trackName, shortDescription, recordNumber); }, true);
}

void OvalGearingFrame::act(const std::function<void()>& action, bool wait) {
  if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
  action();
  if (wait) QApplication::restoreOverrideCursor();
  refresh();
  emit trackChanged();
}

bool OvalGearingFrame::fourCells() const { return model_->form().cellsChoice == 0; }
bool OvalGearingFrame::niCd() const { return model_->form().batteryTypeChoice == 0; }
bool OvalGearingFrame::trackChosen() const {
  return model_->form().trackVoltage != gearing_text::kNoTrackVoltage;
}
double OvalGearingFrame::calibratedVoltage() const { return readNumber(model_->form().trackVoltage); }
double OvalGearingFrame::packVoltage() const { return readNumber(model_->form().packVoltage); }

void OvalGearingFrame::refresh() {
  const GearingForm& f = model_->form();
  writing_ = true;
  {
    const QSignalBlocker a(cboOGTrackNames_), b(cboOGShortDesc_), r(cboOGRecordNumber_);
    cboOGTrackNames_->clear();
    for (const auto& name : f.trackNames) cboOGTrackNames_->addItem(q(name));
    cboOGShortDesc_->clear();
    for (const auto& d : f.shortDescs) cboOGShortDesc_->addItem(q(d));
    cboOGShortDesc_->setCurrentIndex(f.selectedMotor);
    cboOGRecordNumber_->clear();
    for (int n : f.recordNumbers) cboOGRecordNumber_->addItem(QString::number(n));
    cboOGRecordNumber_->setCurrentIndex(f.selectedMotor);
  }
  for (const auto& [name, text] : f.texts()) {
    const QString objectName = q(name);
    if (auto* e = findChild<QLineEdit*>(objectName)) {
      const QSignalBlocker block(e);
      if (e->text() != q(text)) e->setText(q(text));
    } else if (auto* l = findChild<QLabel*>(objectName)) {
      l->setText(q(text));
    } else if (objectName == cboOGTrackNames_->objectName()) {
      const QSignalBlocker block(cboOGTrackNames_);
      cboOGTrackNames_->setEditText(q(text));
    }
  }
  // A locked entry or battery button says why on its tooltip; the status line always does.
  const QString lockNote = q(f.lockNote);
  lblOGEntryLocks_->setText(lockNote);
  for (const auto& [widget, entry] : entries_) {
    auto* e = static_cast<QLineEdit*>(widget);
    e->setReadOnly(f.isLocked(entry));
    e->setToolTip(f.isLocked(entry) ? lockNote : QString());
    paint(e, f.entryColours[static_cast<std::size_t>(entry)], kWindowBackground);
  }
  if (auto* motor = findChild<QLineEdit*>(QStringLiteral("txtOGAssociatedMotor")))
    motor->setToolTip(f.associatedMotorUnlisted ? c(gearing_text::kAssociationUnlisted) : QString());
  const std::pair<const char*, BoxColours> coloured[] = {{"txtOGPossibleRpm", f.possibleRpmColours},
                                                         {"txtOGActualMPH", f.actualMphColours},
                                                         {"txtOGNeedMPH", f.needMphColours},
                                                         {"txtOGNeedGearRatio", f.needGearRatioColours},
                                                         {"txtOGNeedRollout", f.needRolloutColours}};
  for (const auto& [name, colours] : coloured)
    if (auto* e = findChild<QLineEdit*>(QLatin1String(name))) paint(e, colours.fore, colours.back);
  for (int i = 0; i < 2; ++i) {
    const QSignalBlocker a(optNumberOfCells_[i]), b(optBatteryType_[i]);
    optNumberOfCells_[i]->setChecked(f.cellsChoice == i);
    optBatteryType_[i]->setChecked(f.batteryTypeChoice == i);
    for (QRadioButton* option : {optNumberOfCells_[i], optBatteryType_[i]}) {
      option->setEnabled(f.batteryEnabled);
      option->setToolTip(f.batteryEnabled ? QString() : lockNote);
    }
  }
  cmdOGApply_->setEnabled(f.applyEnabled);
  // Show which button Enter presses.
  QPushButton* def = defaultButton();
  for (QPushButton* b : {cmdOGApply_, cmdOGChangeTires_, cmdOGSaveTrackSettings_}) b->setDefault(b == def);
  writing_ = false;
}

QPushButton* OvalGearingFrame::defaultButton() const {
  switch (model_->form().defaultButton) {
    case DefaultButton::Apply:
      return cmdOGApply_;
    case DefaultButton::ChangeTires:
      return cmdOGChangeTires_;
    case DefaultButton::SaveTrackSettings:
      return cmdOGSaveTrackSettings_;
    case DefaultButton::None:
      break;
  }
  return nullptr;
}

bool OvalGearingFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto it = entries_.find(watched); it != entries_.end()) {
      const TrackEntry entry = it->second;
      model_->clickTrackEntry(entry);
      refresh();
    }
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (QPushButton* def = defaultButton(); def && def->isEnabled()) {
        def->click();
        return true;
      }
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void OvalGearingFrame::keyPressEvent(QKeyEvent* event) {
  // A main window has no default button of its own: the frame presses it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (QPushButton* def = defaultButton(); def && def->isEnabled()) {
      def->click();
      return;
    }
  }
  QGroupBox::keyPressEvent(event);
}

void OvalGearingFrame::showAlternateGears() {
  std::optional<AlternateGearTable> table;
  act([&] { table = model_->alternateGears(); });
  if (!table) return;
  QWidget* host = window();
  auto* w = new AlternateGearingWindow(host);
  w->loadGrid(*table);
  w->exec();
  delete w;
}

}  // namespace rotalyx
