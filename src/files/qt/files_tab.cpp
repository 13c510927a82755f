#include "files/qt/files_tab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/qt/qt_text.h"
#include "files/files_messages.h"
#include "files/qt/data_set_lines_model.h"
#include "files/qt/qt_date_time.h"
#include "state/program_state.h"

namespace rotalyx {

namespace {

using C = FilesControl;

QGroupBox* frame(QWidget* parent, const char* name) {
  auto* f = new QGroupBox(parent);
  f->setObjectName(QLatin1String(name));
  return f;
}

int pixels(const QWidget* w, double twips) {
  return static_cast<int>(std::lround(twips * w->logicalDpiX() / 1440.0));
}

// The frame of the start page that holds one button, centred.
QGroupBox* startFrame(QWidget* parent, const char* frameName, QPushButton* b) {
  QGroupBox* f = frame(parent, frameName);
  auto* row = new QHBoxLayout(f);
  row->addStretch(1);
  row->addWidget(b);
  row->addStretch(1);
  f->setMinimumHeight(pixels(parent, 1300));
  return f;
}

// Shows the wait cursor while the model reads the file for a list.
void setBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace

FilesTab::FilesTab(ProgramState& state, QWidget* parent, const DateTimeTexts* now)
    : QWidget(parent),
      ownNow_(now ? nullptr : std::make_unique<QtDateTimeTexts>()),
      model_(state, now ? *now : *ownNow_) {
  setObjectName(QStringLiteral("tab_1"));
  model_.setBusyHook(setBusy);
  build();
  sync();
}

FilesTab::~FilesTab() = default;

QPushButton* FilesTab::button(const char* name, FilesControl control) {
  auto* b = new QPushButton(q(model_.caption(control)), this);
  b->setObjectName(QLatin1String(name));
  return b;
}

void FilesTab::build() {
  auto* layout = new QVBoxLayout(this);

  // The start page.
  cmdFileRecall_ = button("cmdFileRecall", C::RecallStart);
  cmdCompareSavedFiles_ = button("cmdCompareSavedFiles", C::CompareStart);
  startPage_ = new QWidget(this);
  startPage_->setObjectName(QStringLiteral("startPage"));
  auto* start = new QVBoxLayout(startPage_);
  start->setContentsMargins(0, 0, 0, 0);
  start->setSpacing(pixels(this, 300));
  frmSelectFileRecall_ = startFrame(startPage_, "frmSelectFileRecall", cmdFileRecall_);
  frmCompareSaved_ = startFrame(startPage_, "frmCompareSaved", cmdCompareSavedFiles_);
  start->addWidget(frmSelectFileRecall_);
  start->addWidget(frmCompareSaved_);
  layout->addWidget(startPage_);

  // The list frame: the filter, the two lists, the editor, the buttons.
  frmFileRecall_ = frame(this, "frmFileRecall");
  auto* inner = new QVBoxLayout(frmFileRecall_);
  auto* filterRow = new QHBoxLayout;
  lblTrackNamesList_ = new QLabel(q(model_.caption(C::TrackFilterLabel)), frmFileRecall_);
  lblTrackNamesList_->setObjectName(QStringLiteral("lblTrackNamesList"));
  cmbTrackNames_ = new QComboBox(frmFileRecall_);
  cmbTrackNames_->setObjectName(QStringLiteral("cmbTrackNames"));
  cmbTrackNames_->setMinimumContentsLength(24);
  lblTrackNamesList_->setBuddy(cmbTrackNames_);
  filterRow->addWidget(lblTrackNamesList_);
  filterRow->addWidget(cmbTrackNames_);
  filterRow->addStretch(1);
  inner->addLayout(filterRow);

  lines_ = new DataSetLinesModel(model_, this);
  lstShortDescription_ = new QListView(frmFileRecall_);
  lstShortDescription_->setObjectName(QStringLiteral("lstShortDescription"));
  lstMultiShortDescription_ = new QListView(frmFileRecall_);
  lstMultiShortDescription_->setObjectName(QStringLiteral("lstMultiShortDescription"));
  for (QListView* list : {lstShortDescription_, lstMultiShortDescription_}) {
    list->setModel(lines_);
    // The list measures one line, not 100,000, and lays its lines out in
    // batches, so the first ones show at once.
    list->setUniformItemSizes(true);
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(500);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->installEventFilter(this);
    inner->addWidget(list, 1);
  }
  lstShortDescription_->setSelectionMode(QAbstractItemView::SingleSelection);
  lstMultiShortDescription_->setSelectionMode(QAbstractItemView::MultiSelection);

  editPanel_ = new QWidget(frmFileRecall_);
  editPanel_->setObjectName(QStringLiteral("editPanel"));
  editLayout_ = new QGridLayout(editPanel_);
  editLayout_->setContentsMargins(0, 0, 0, 0);
  lblTrackNames_ = new QLabel(q(model_.caption(C::EditTrackLabel)), editPanel_);
  lblTrackNames_->setObjectName(QStringLiteral("lblTrackNames"));
  cmbTrackNamesForSave_ = new QComboBox(editPanel_);
  cmbTrackNamesForSave_->setObjectName(QStringLiteral("cmbTrackNamesForSave"));
  cmbTrackNamesForSave_->setEditable(true);
  cmbTrackNamesForSave_->setInsertPolicy(QComboBox::NoInsert);
  cmbTrackNamesForSave_->setMinimumContentsLength(32);
  lblTrackNames_->setBuddy(cmbTrackNamesForSave_);
  lblShortDescription_ = new QLabel(q(model_.caption(C::ShortLabel)), editPanel_);
  lblShortDescription_->setObjectName(QStringLiteral("lblShortDescription"));
  txtShortDescription_ = new QPlainTextEdit(editPanel_);
  txtShortDescription_->setObjectName(QStringLiteral("txtShortDescription"));
  txtShortDescription_->setTabChangesFocus(true);
  txtShortDescription_->setFixedHeight(std::max(495 / 15, 2 * fontMetrics().lineSpacing() + 12));
  lblShortDescription_->setBuddy(txtShortDescription_);
  lblLongDescription_ = new QLabel(q(model_.caption(C::LongLabel)), editPanel_);
  lblLongDescription_->setObjectName(QStringLiteral("lblLongDescription"));
  txtLongDescription_ = new QPlainTextEdit(frmFileRecall_);
  txtLongDescription_->setObjectName(QStringLiteral("txtLongDescription"));
  txtLongDescription_->setTabChangesFocus(true);
  txtLongDescription_->installEventFilter(this);
  lblLongDescription_->setBuddy(txtLongDescription_);
  editLayout_->addWidget(lblTrackNames_, 0, 0);
  editLayout_->addWidget(cmbTrackNamesForSave_, 0, 1, Qt::AlignLeft);
  editLayout_->addWidget(lblShortDescription_, 1, 0, 1, 2);
  editLayout_->addWidget(txtShortDescription_, 2, 0, 1, 2);
  editLayout_->addWidget(lblLongDescription_, 3, 0, 1, 2);
  editLayout_->setRowStretch(4, 1);
  editLayout_->setColumnStretch(1, 1);
  inner->addWidget(editPanel_, 1);

  buttons_ = new QGridLayout;
  cmdGetDataSet_ = button("cmdGetDataSet", C::Recall);
  cmdEditFile_ = button("cmdEditFile", C::Edit);
  cmdDeleteFile_ = button("cmdDeleteFile", C::Delete);
  cmdShowDetails_ = button("cmdShowDetails", C::Details);
  cmdSingleTestSave_ = button("cmdSingleTestSave", C::Export);
  cmdBack_ = button("cmdBack", C::Back);
  cmdSaveEditedRecord_ = button("cmdSaveEditedRecord", C::SaveEdit);
  cmdMakeNewRecord_ = button("cmdMakeNewRecord", C::MakeNew);
  cmdCancelEditRecord_ = button("cmdCancelEditRecord", C::CancelEdit);
  cmdGetMultiDataSets_ = button("cmdGetMultiDataSets", C::CompareSelected);
  inner->addLayout(buttons_);
  arrangeButtons();
  layout->addWidget(frmFileRecall_, 1);

  // Which graph the comparison opens with.
  usherFrame_ = frame(this, "usherFrame");
  auto* usherLayout = new QHBoxLayout(usherFrame_);
  auto* usherGroup = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    // "&&" shows one "&".
    usherButton_[i] = new QRadioButton(q(files_text::kUsherCaptions[i]), usherFrame_);
    usherButton_[i]->setObjectName(QStringLiteral("usherButton_%1").arg(i));
    usherGroup->addButton(usherButton_[i], i);
    usherLayout->addWidget(usherButton_[i]);
    connect(usherButton_[i], &QRadioButton::clicked, this, [this, i] { model_.chooseUsherButton(i); });
  }
  usherButton_[model_.usherButton()]->setChecked(true);
  usherLayout->addStretch(1);
  layout->addWidget(usherFrame_);
  layout->addStretch(0);

  // What the user does.
  connect(cmdFileRecall_, &QPushButton::clicked, this, [this] { act([&] { model_.openRecall(); }); });
  connect(cmdCompareSavedFiles_, &QPushButton::clicked, this, [this] { act([&] { model_.openCompare(); }); });
  connect(cmbTrackNames_, &QComboBox::activated, this,
          [this](int i) { act([&] { model_.chooseTrack(cmbTrackNames_->itemText(i).toStdString()); }); });
  connect(lstShortDescription_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (syncing_) return;
    const QModelIndexList rows = lstShortDescription_->selectionModel()->selectedRows();
    model_.selectRow(rows.isEmpty()
                         ? std::nullopt
                         : std::optional<std::size_t>(static_cast<std::size_t>(rows.first().row())));
  });
  connect(lstMultiShortDescription_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (syncing_) return;
    std::vector<std::size_t> rows;
    for (const QModelIndex& i : lstMultiShortDescription_->selectionModel()->selectedRows())
      rows.push_back(static_cast<std::size_t>(i.row()));
    model_.setMultiSelection(std::move(rows));
  });
  connect(lstShortDescription_, &QListView::doubleClicked, this, [this] { act([&] { model_.recall(); }); });
  connect(cmdGetDataSet_, &QPushButton::clicked, this, [this] { act([&] { model_.recall(); }); });
  connect(cmdEditFile_, &QPushButton::clicked, this, [this] { act([&] { model_.startEdit(); }); });
  connect(cmdDeleteFile_, &QPushButton::clicked, this, [this] { act([&] { model_.deleteSelected(); }); });
  connect(cmdShowDetails_, &QPushButton::clicked, this, [this] { act([&] { model_.toggleDetails(); }); });
  connect(cmdSingleTestSave_, &QPushButton::clicked, this, [this] { act([&] { model_.exportSelected(); }); });
  connect(cmdBack_, &QPushButton::clicked, this, [this] { act([&] { model_.back(); }); });
  connect(cmdSaveEditedRecord_, &QPushButton::clicked, this, [this] { act([&] { model_.saveEdit(); }); });
  connect(cmdMakeNewRecord_, &QPushButton::clicked, this, [this] { act([&] { model_.makeNewRecord(); }); });
  connect(cmdCancelEditRecord_, &QPushButton::clicked, this, [this] { act([&] { model_.cancelEdit(); }); });
  connect(cmdGetMultiDataSets_, &QPushButton::clicked, this,
          [this] { act([&] { model_.compareSelected(); }); });
  connect(cmbTrackNamesForSave_, &QComboBox::editTextChanged, this, &FilesTab::onTrackTyped);
  connect(txtShortDescription_, &QPlainTextEdit::textChanged, this, &FilesTab::onShortChanged);
  connect(txtLongDescription_, &QPlainTextEdit::textChanged, this, &FilesTab::onLongChanged);
  frmFileRecall_->installEventFilter(this);
}

void FilesTab::arrangeButtons() {
  const QScreen* s = screen();
  const int height = s ? s->availableGeometry().height() : 1000;
  const bool twoRows = FilesTabModel::arrangementFor(height) == ButtonArrangement::TwoRows;
  const std::array<QPushButton*, 6> recall{cmdGetDataSet_,  cmdEditFile_,       cmdDeleteFile_,
                                           cmdShowDetails_, cmdSingleTestSave_, cmdBack_};
  for (int i = 0; i < 6; ++i) {
    buttons_->removeWidget(recall[i]);
    buttons_->addWidget(recall[i], twoRows ? i / 3 : 0, twoRows ? i % 3 : i);
  }
  // The editor's and the compare list's buttons stand where the first recall
  // buttons do; only one set shows at a time.
  buttons_->addWidget(cmdSaveEditedRecord_, 0, 0);
  buttons_->addWidget(cmdMakeNewRecord_, 0, 1);
  buttons_->addWidget(cmdCancelEditRecord_, 0, 2);
  buttons_->addWidget(cmdGetMultiDataSets_, 0, 0);
}

QWidget* FilesTab::widgetFor(FilesControl c) const {
  switch (c) {
    case C::SelectRecallFrame:
      return frmSelectFileRecall_;
    case C::RecallStart:
      return cmdFileRecall_;
    case C::CompareFrame:
      return frmCompareSaved_;
    case C::CompareStart:
      return cmdCompareSavedFiles_;
    case C::ListFrame:
      return frmFileRecall_;
    case C::TrackFilterLabel:
      return lblTrackNamesList_;
    case C::TrackFilter:
      return cmbTrackNames_;
    case C::List:
      return lstShortDescription_;
    case C::MultiList:
      return lstMultiShortDescription_;
    case C::Recall:
      return cmdGetDataSet_;
    case C::Edit:
      return cmdEditFile_;
    case C::Delete:
      return cmdDeleteFile_;
    case C::Details:
      return cmdShowDetails_;
    case C::Export:
      return cmdSingleTestSave_;
    case C::Back:
      return cmdBack_;
    case C::EditTrackLabel:
      return lblTrackNames_;
    case C::EditTrack:
      return cmbTrackNamesForSave_;
    case C::ShortLabel:
      return lblShortDescription_;
    case C::ShortText:
      return txtShortDescription_;
    case C::LongLabel:
      return lblLongDescription_;
    case C::LongText:
      return txtLongDescription_;
    case C::SaveEdit:
      return cmdSaveEditedRecord_;
    case C::MakeNew:
      return cmdMakeNewRecord_;
    case C::CancelEdit:
      return cmdCancelEditRecord_;
    case C::CompareSelected:
      return cmdGetMultiDataSets_;
    case C::UsherFrame:
      return usherFrame_;
  }
  return nullptr;
}

template <typename F>
void FilesTab::act(F&& action) {
  action();
  sync();
}

void FilesTab::prepare() {
  model_.prepare();
  arrangeButtons();
  sync();
  if (QWidget* w = widgetFor(model_.focus()); w && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
  const TwipsSize size = model_.windowSize();
  emit windowSizeWanted(size.width, size.height);
}

void FilesTab::showRecallList() {
  model_.leaveTab();
  model_.openRecall();
  prepare();
}

void FilesTab::leaveTab() {
  model_.leaveTab();
  sync();
}

void FilesTab::sync() {
  syncing_ = true;
  const FilesScreen screen = model_.screen();
  const bool entered = firstSync_ || screen != shownScreen_;
  const bool wasList = shownScreen_ != FilesScreen::Start;
  syncLists();
  syncEditor();
  placeLongDescription();
  for (int i = 0; i < kFilesControlCount; ++i) {
    const auto c = static_cast<C>(i);
    QWidget* w = widgetFor(c);
    if (c == C::LongText) continue;  // placed above
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      b->setText(q(model_.caption(c)));
      b->setEnabled(model_.enabled(c));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      g->setTitle(q(model_.caption(c)));
    }
    w->setVisible(model_.visible(c));
  }
  editPanel_->setVisible(screen == FilesScreen::Edit);
  startPage_->setVisible(model_.visible(C::SelectRecallFrame) || model_.visible(C::CompareFrame));
  txtLongDescription_->setVisible(model_.visible(C::LongText));
  txtLongDescription_->setReadOnly(model_.longTextReadOnly());
  const std::optional<FilesControl> byDefault = model_.defaultButton();
  for (QPushButton* b : {cmdGetDataSet_, cmdGetMultiDataSets_})
    b->setDefault(byDefault && widgetFor(*byDefault) == b);
  shownScreen_ = screen;
  firstSync_ = false;
  syncing_ = false;
  if (model_.takeFocusRequest() || entered) {
    if (QWidget* w = widgetFor(model_.focus()); w && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
  }
  if (entered) {
    const bool isList = screen != FilesScreen::Start;
    if (isList != wasList) {
      const TwipsSize size = model_.windowSize();
      emit windowSizeWanted(size.width, size.height);
    }
  }
}

void FilesTab::syncLists() {
  if (model_.linesVersion() != shownVersion_) {
    lines_->reload();
    shownVersion_ = model_.linesVersion();
  }
  QStringList names;
  for (const std::string& n : model_.trackFilter()) names << q(n);
  QStringList current;
  for (int i = 0; i < cmbTrackNames_->count(); ++i) current << cmbTrackNames_->itemText(i);
  if (names != current) {
    cmbTrackNames_->clear();
    cmbTrackNames_->addItems(names);
  }
  cmbTrackNames_->setCurrentIndex(static_cast<int>(names.indexOf(q(model_.trackFilterText()))));

  QItemSelectionModel* single = lstShortDescription_->selectionModel();
  const std::optional<std::size_t> row = model_.selectedRow();
  if (row) {
    const QModelIndex index = lines_->index(static_cast<int>(*row));
    single->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (*row > 0) lstShortDescription_->scrollTo(index);
  } else {
    single->clearSelection();
  }
  QItemSelectionModel* multi = lstMultiShortDescription_->selectionModel();
  QItemSelection wanted;
  for (std::size_t r : model_.multiSelection()) {
    const QModelIndex index = lines_->index(static_cast<int>(r));
    wanted.select(index, index);
  }
  if (multi->selection() != wanted) {
    multi->select(wanted, QItemSelectionModel::ClearAndSelect);
    if (!model_.multiSelection().empty())
      multi->setCurrentIndex(lines_->index(static_cast<int>(model_.multiSelection().front())),
                             QItemSelectionModel::NoUpdate);
  }
}

void FilesTab::syncEditor() {
  const QSignalBlocker blockTrack(cmbTrackNamesForSave_);
  const QSignalBlocker blockShort(txtShortDescription_);
  const QSignalBlocker blockLong(txtLongDescription_);
  QStringList names;
  for (const std::string& n : model_.editTrackNames()) names << q(n);
  QStringList current;
  for (int i = 0; i < cmbTrackNamesForSave_->count(); ++i) current << cmbTrackNamesForSave_->itemText(i);
  if (names != current) {
    cmbTrackNamesForSave_->clear();
    cmbTrackNamesForSave_->addItems(names);
  }
  if (cmbTrackNamesForSave_->currentText() != q(model_.editTrack()))
    cmbTrackNamesForSave_->setEditText(q(model_.editTrack()));
  if (txtShortDescription_->toPlainText() != q(model_.shortText()))
    txtShortDescription_->setPlainText(q(model_.shortText()));
  if (txtLongDescription_->toPlainText() != q(model_.longText()))
    txtLongDescription_->setPlainText(q(model_.longText()));
}

// The long description box is the editor's third box while editing, and a
// box over the middle of the list while the details show.
void FilesTab::placeLongDescription() {
  const bool editing = model_.screen() == FilesScreen::Edit;
  const bool inEditor = txtLongDescription_->parentWidget() == editPanel_;
  if (editing && !inEditor) {
    txtLongDescription_->setParent(editPanel_);
    editLayout_->addWidget(txtLongDescription_, 4, 0, 1, 2);
  } else if (!editing && inEditor) {
    editLayout_->removeWidget(txtLongDescription_);
    txtLongDescription_->setParent(frmFileRecall_);
  }
  if (!editing) {
    fitDetailsBox();
    txtLongDescription_->raise();
  }
}

void FilesTab::fitDetailsBox() {
  // Over the list: 1500 twips in from the frame's left, 800 down from its
  // top, 2500 narrower and 2300 lower than the frame.
  const QSize f = frmFileRecall_->size();
  const int w = std::max(f.width() - pixels(this, 2500), 200);
  const int h = std::max(f.height() - pixels(this, 2300), 120);
  txtLongDescription_->setGeometry(pixels(this, 1500), pixels(this, 800), w, h);
}

void FilesTab::onTrackTyped(const QString& text) {
  if (syncing_ || model_.screen() != FilesScreen::Edit) return;
  TypedText typed = model_.typeTrackName(text.toStdString());
  if (q(typed.text) != text) {
    const QSignalBlocker block(cmbTrackNamesForSave_);
    cmbTrackNamesForSave_->setEditText(q(typed.text));
  }
}

void FilesTab::onShortChanged() {
  if (syncing_ || model_.screen() != FilesScreen::Edit) return;
  const QString text = txtShortDescription_->toPlainText();
  TypedText typed = model_.typeShortDescription(text.toStdString());
  if (q(typed.text) != text) {
    const QSignalBlocker block(txtShortDescription_);
    txtShortDescription_->setPlainText(q(typed.text));
    txtShortDescription_->moveCursor(QTextCursor::End);
  }
  if (typed.focusLongDescription) txtLongDescription_->setFocus(Qt::TabFocusReason);
}

void FilesTab::onLongChanged() {
  if (syncing_ || model_.screen() != FilesScreen::Edit) return;
  const QString text = txtLongDescription_->toPlainText();
  TypedText typed = model_.typeLongDescription(text.toStdString());
  if (q(typed.text) != text) {
    const QSignalBlocker block(txtLongDescription_);
    txtLongDescription_->setPlainText(q(typed.text));
    txtLongDescription_->moveCursor(QTextCursor::End);
  }
}

bool FilesTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frmFileRecall_ && event->type() == QEvent::Resize) {
    if (txtLongDescription_->parentWidget() == frmFileRecall_) fitDetailsBox();
  } else if (watched == txtLongDescription_ && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A message box or a menu taking the focus for a moment is no leaving.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        model_.screen() == FilesScreen::Details) {
      const bool toDetails = QApplication::focusWidget() == cmdShowDetails_;
      act([&] { model_.detailsFocusLost(toDetails); });
    }
  } else if ((watched == lstShortDescription_ || watched == lstMultiShortDescription_) &&
             event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete && watched == lstShortDescription_) {
      act([&] { model_.deleteSelected(); });
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      act([&] { model_.pressDefault(); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace rotalyx
