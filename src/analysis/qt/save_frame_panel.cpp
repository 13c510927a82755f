#include "analysis/qt/save_frame_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include "analysis/menu_texts.h"
#include "analysis/save_frame.h"
#include "base/qt/qt_text.h"

namespace rotalyx {

namespace mt = menu_texts;

namespace {

QLabel* wrappedLabel(const char* text, const char* name, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  return label;
}
}  // namespace

SaveFramePanel::SaveFramePanel(QWidget* parent) : QGroupBox(QString::fromLatin1(mt::kSaveFrame), parent) {
  setObjectName(QStringLiteral("frmSaveFile"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(wrappedLabel(mt::kTrackNamesLabel, "lblTrackNames", this), 0, 0);
  cmbTrackNames_ = new QComboBox(this);
  cmbTrackNames_->setObjectName(QStringLiteral("cmbTrackNames"));
  cmbTrackNames_->setEditable(true);
  cmbTrackNames_->setInsertPolicy(QComboBox::NoInsert);
  cmbTrackNames_->setMinimumWidth(260);
  grid->addWidget(cmbTrackNames_, 1, 0);
  auto* refRow = new QHBoxLayout;
  refRow->addWidget(wrappedLabel(mt::kRefNumberLabel, "lblRefNumber", this));
  txtRefNumber_ = new QLineEdit(this);
  txtRefNumber_->setObjectName(QStringLiteral("txtRefNumber"));
  txtRefNumber_->setReadOnly(true);
  txtRefNumber_->setFixedWidth(90);
  refRow->addWidget(txtRefNumber_);
  grid->addLayout(refRow, 1, 1);
  grid->addWidget(wrappedLabel(mt::kShortLabel, "lblShortDescription", this), 2, 0, 1, 2);
  txtShortDescription_ = new QLineEdit(this);
  txtShortDescription_->setObjectName(QStringLiteral("txtShortDescription"));
  grid->addWidget(txtShortDescription_, 3, 0, 1, 2);
  grid->addWidget(wrappedLabel(mt::kLongLabel, "lblLongDescription", this), 4, 0, 1, 2);
  txtLongDescription_ = new QPlainTextEdit(this);
  txtLongDescription_->setObjectName(QStringLiteral("txtLongDescription"));
  txtLongDescription_->setMinimumHeight(140);
  grid->addWidget(txtLongDescription_, 5, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdSave_ = new QPushButton(QString::fromLatin1(mt::kSaveButton), this);
  cmdSave_->setObjectName(QStringLiteral("cmdSave"));
  cmdCancel_ = new QPushButton(QString::fromLatin1(mt::kCancelButton), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdSave_);
  buttons->addWidget(cmdCancel_);
  grid->addLayout(buttons, 6, 0, 1, 2);

  connect(cmbTrackNames_, &QComboBox::editTextChanged, this, &SaveFramePanel::trackEdited);
  connect(txtShortDescription_, &QLineEdit::textEdited, this, &SaveFramePanel::shortEdited);
  connect(txtShortDescription_, &QLineEdit::returnPressed, txtLongDescription_,
          [this] { txtLongDescription_->setFocus(); });
  connect(txtLongDescription_, &QPlainTextEdit::textChanged, this, &SaveFramePanel::longEdited);
  connect(cmdSave_, &QPushButton::clicked, this, &SaveFramePanel::saveClicked);
  connect(cmdCancel_, &QPushButton::clicked, this, &SaveFramePanel::cancelClicked);
}

void SaveFramePanel::bind(SaveFrameModel* model) {
  model_ = model;
  refresh();
}

void SaveFramePanel::refresh() {
  if (!model_) return;
  mirroring_ = true;
  {
    const QSignalBlocker block(cmbTrackNames_);
    cmbTrackNames_->clear();
    for (const std::string& name : model_->trackNames()) cmbTrackNames_->addItem(q(name));
    cmbTrackNames_->setEditText(q(model_->trackText()));
  }
  txtRefNumber_->setText(q(model_->referenceText()));
  if (txtShortDescription_->text() != q(model_->shortText()))
    txtShortDescription_->setText(q(model_->shortText()));
  if (txtLongDescription_->toPlainText() != q(model_->longText()))
    txtLongDescription_->setPlainText(q(model_->longText()));
  mirroring_ = false;
}

void SaveFramePanel::trackEdited(const QString& text) {
  if (mirroring_ || !model_) return;
  model_->typeTrackName(text.toStdString());
  if (text != q(model_->trackText())) {
    const QSignalBlocker block(cmbTrackNames_);
    cmbTrackNames_->setEditText(q(model_->trackText()));
  }
}

void SaveFramePanel::shortEdited(const QString& text) {
  if (mirroring_ || !model_) return;
  model_->typeShortDescription(text.toStdString());
  if (text != q(model_->shortText())) txtShortDescription_->setText(q(model_->shortText()));
  if (model_->takeFocusToLong()) txtLongDescription_->setFocus();
}

void SaveFramePanel::longEdited() {
  if (mirroring_ || !model_) return;
  const QString text = txtLongDescription_->toPlainText();
  model_->typeLongDescription(text.toStdString());
  if (text != q(model_->longText())) {
    const QSignalBlocker block(txtLongDescription_);
    txtLongDescription_->setPlainText(q(model_->longText()));
    txtLongDescription_->moveCursor(QTextCursor::End);
  }
}

}  // namespace rotalyx
