#include "converter/qt/frm_refiler.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <set>

#include "base/qt/qt_text.h"
#include "converter/conversion.h"
#include "converter/converter_messages.h"

namespace rotalyx {

namespace ct = converter_text;

namespace {

QString qPath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The pointer shows the hourglass for the life of the scope.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

QLabel* label(const QString& name, std::string_view caption, QWidget* parent) {
  auto* l = new QLabel(q(caption), parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

frmRefiler::frmRefiler(const std::filesystem::path& converterFolder, Dialogs& dialogs,
                       const std::filesystem::path& startFolder, QWidget* parent)
    : QMainWindow(parent),
      converterFolder_(converterFolder),
      dialogs_(dialogs),
      startFolder_(startFolder),
      date_(CurrentDateText),
      time_(CurrentTimeText) {
  setObjectName(QStringLiteral("frmRefiler"));
  setWindowTitle(q(ct::kWindowTitle));
  buildUi();
}

frmRefiler::~frmRefiler() = default;

void frmRefiler::setDateTime(std::function<std::string()> date, std::function<std::string()> time) {
  date_ = std::move(date);
  time_ = std::move(time);
}

std::vector<std::pair<QString, QString>> frmRefiler::driveEntries() {
  // No drive letters here: the mounted volumes stand in for them, with the
  // home folder first, where a user's files usually are.
  std::vector<std::pair<QString, QString>> entries;
  const QString home = QDir::homePath();
  entries.emplace_back(q(ct::kHomeFolder) + QStringLiteral(" (") + home + QStringLiteral(")"), home);
  std::set<QString> seen;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady() || !seen.insert(v.rootPath()).second) continue;
    QString name = v.rootPath();
    if (!v.displayName().isEmpty() && v.displayName() != v.rootPath())
      name += QStringLiteral(" [") + v.displayName() + QStringLiteral("]");
    entries.emplace_back(name, v.rootPath());
  }
  return entries;
}

void frmRefiler::buildUi() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* grid = new QGridLayout(central);

  // Where to look.
  auto* left = new QVBoxLayout;
  left->addWidget(label(QStringLiteral("Label1"), ct::kDriveLabel, central));
  Drive1_ = new QComboBox(central);
  Drive1_->setObjectName(QStringLiteral("Drive1"));
  left->addWidget(Drive1_);
  left->addWidget(label(QStringLiteral("Label2"), ct::kFolderLabel, central));
  Dir1_ = new QTreeView(central);
  Dir1_->setObjectName(QStringLiteral("Dir1"));
  dirModel_ = new QFileSystemModel(this);
  dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  Dir1_->setModel(dirModel_);
  for (int c = 1; c < dirModel_->columnCount(); ++c) Dir1_->hideColumn(c);
  Dir1_->header()->hide();
  Dir1_->setMinimumSize(260, 300);
  left->addWidget(Dir1_, 1);
  grid->addLayout(left, 0, 0, 2, 1);

  // What is there.
  auto* middle = new QVBoxLayout;
  auto* found = new QHBoxLayout;
  lblFilesFound_ = label(QStringLiteral("lblFilesFound"), "0", central);
  found->addWidget(lblFilesFound_);
  found->addWidget(label(QStringLiteral("Label3"), ct::kFilesFoundLabel, central), 1);
  middle->addLayout(found);
  File1_ = new QListWidget(central);
  File1_->setObjectName(QStringLiteral("File1"));
  File1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  File1_->setMinimumWidth(220);
  middle->addWidget(File1_, 1);
  grid->addLayout(middle, 0, 1, 2, 1);

  // What the data sets file holds.
  auto* right = new QVBoxLayout;
  right->addWidget(label(QStringLiteral("Label4"), ct::kTracksLabel, central));
  List1_ = new QListWidget(central);
  List1_->setObjectName(QStringLiteral("List1"));
  List1_->setSelectionMode(QAbstractItemView::NoSelection);
  List1_->setMinimumWidth(220);
  right->addWidget(List1_, 1);
  auto* count = new QHBoxLayout;
  lblFilesInMaster_ = label(QStringLiteral("lblFilesInMaster"), "0", central);
  count->addWidget(lblFilesInMaster_);
  count->addWidget(label(QStringLiteral("Label5"), ct::kRecordsLabel, central), 1);
  right->addLayout(count);
  grid->addLayout(right, 0, 2);

  auto* actions = new QVBoxLayout;
  auto* intro = label(QStringLiteral("Label6"), ct::kIntroText, central);
  intro->setWordWrap(true);
  actions->addWidget(intro);
  Command1_ = new QPushButton(q(ct::kCreateNewFile), central);
  Command1_->setObjectName(QStringLiteral("Command1"));
  Command1_->setDefault(true);
  actions->addWidget(Command1_);
  Command2_ = new QPushButton(q(ct::kExit), central);
  Command2_->setObjectName(QStringLiteral("Command2"));
  actions->addWidget(Command2_);
  grid->addLayout(actions, 1, 2);

  lblDataFile_ = new QLabel(central);
  lblDataFile_->setObjectName(QStringLiteral("lblDataFile"));
  lblDataFile_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(lblDataFile_, 2, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);

  QMenu* mnuFile = menuBar()->addMenu(q(ct::kMenuFile));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuSelectedFiles_ = mnuFile->addAction(q(ct::kMenuSelectedFiles));
  mnuSelectedFiles_->setObjectName(QStringLiteral("mnuSelectedFiles"));
  mnuSelectedFiles_->setCheckable(true);
  QAction* mnuLine = mnuFile->addSeparator();
  mnuLine->setObjectName(QStringLiteral("mnuLine"));
  QAction* mnuExit = mnuFile->addAction(q(ct::kExit));
  mnuExit->setObjectName(QStringLiteral("mnuExit"));
  QAction* mnuHelp = menuBar()->addAction(q(ct::kMenuHelp));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));

  connect(Drive1_, &QComboBox::currentIndexChanged, this, &frmRefiler::onDriveChanged);
  // A click chooses the folder under the pointer and leaves the tree where it
  // is: the view's own scrolling to the current folder is for the keyboard only.
  Dir1_->setAutoScroll(false);
  Dir1_->viewport()->installEventFilter(this);
  Dir1_->installEventFilter(this);
  Dir1_->verticalScrollBar()->installEventFilter(this);
  connect(Dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            if (!pointerDown_) Dir1_->scrollTo(current);
            onFolderChanged(dirModel_->filePath(current));
          });
  // The tree fills in the background: the folder the program chose (the start
  // folder, a drive's top) is shown once its branch is there, until the user
  // takes the tree in hand.
  connect(dirModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    const QString folder = revealFolder_;
    if (folder.isEmpty()) return;
    if (folder != loaded && !folder.startsWith(loaded.endsWith('/') ? loaded : loaded + '/')) return;
    // The rows of the loaded folder reach the view after this signal.
    QTimer::singleShot(0, this, [this, folder] {
      if (revealFolder_ != folder) return;  // the user chose meanwhile
      const QModelIndex chosen = dirModel_->index(folder);
      if (!chosen.isValid()) return;
      for (QModelIndex p = chosen.parent(); p.isValid(); p = p.parent()) Dir1_->expand(p);
      if (Dir1_->currentIndex() != chosen) {
        const QSignalBlocker block(Dir1_->selectionModel());
        Dir1_->setCurrentIndex(chosen);
      }
      Dir1_->scrollTo(chosen, QAbstractItemView::PositionAtCenter);
    });
  });
  connect(Command1_, &QPushButton::clicked, this, &frmRefiler::onConvert);
  connect(Command2_, &QPushButton::clicked, this, &QWidget::close);
  connect(mnuExit, &QAction::triggered, this, &QWidget::close);
  connect(mnuSelectedFiles_, &QAction::triggered, this, &frmRefiler::onSelectedFiles);
  connect(mnuHelp, &QAction::triggered, this, &frmRefiler::onHelp);
}

void frmRefiler::start() {
  std::optional<Message> problem;
  {
    WaitCursor wait;
    adjustSize();
    if (QScreen* screen = this->screen()) {
      const QRect area = screen->availableGeometry();
      move(area.x() + (area.width() - frameGeometry().width()) / 2,
           area.y() + (area.height() - frameGeometry().height()) / 2);
    }
    form_ = std::make_unique<RefilerForm>(converterFolder_);
    problem = form_->startupProblem();
    lblDataFile_->setText(q(form_->dataFileCaption()));

    // The drive that holds the start folder, then the folder itself.
    const QString start = QDir(qPath(startFolder_)).absolutePath();
    int best = 0;
    qsizetype bestLength = -1;
    const auto drives = driveEntries();
    const QSignalBlocker block(Drive1_);
    Drive1_->clear();
    for (std::size_t i = 0; i < drives.size(); ++i) {
      Drive1_->addItem(drives[i].first, drives[i].second);
      const QString root = drives[i].second;
      const bool inside = start == root || start.startsWith(root.endsWith('/') ? root : root + '/');
      if (inside && root.size() > bestLength) {
        best = static_cast<int>(i);
        bestLength = root.size();
      }
    }
    Drive1_->setCurrentIndex(best);
    const QString root = Drive1_->itemData(best).toString();
    dirModel_->setRootPath(root);
    Dir1_->setRootIndex(dirModel_->index(root));
    revealFolder_ = start;
    const QModelIndex folder = dirModel_->index(start);
    Dir1_->setCurrentIndex(folder);
    Dir1_->scrollTo(folder);
    if (!folder.isValid() || dirModel_->filePath(folder) != start) onFolderChanged(start);
    showForm();
  }
  if (problem) showMessage(*problem);
}

void frmRefiler::showForm() {
  List1_->clear();
  for (const std::string& t : form_->tracks()) List1_->addItem(QString::fromStdString(t));
  Command1_->setText(QString::fromStdString(form_->command1Caption()));
  mnuSelectedFiles_->setChecked(form_->selectedFilesOnly());
  lblFilesInMaster_->setText(QString::number(form_->recordsOnFile()));
  lblFilesFound_->setText(QString::number(form_->filesFound()));
}

void frmRefiler::fillFileList() {
  File1_->clear();
  for (const std::string& f : form_->files()) File1_->addItem(QString::fromStdString(f));
  lblFilesFound_->setText(QString::number(form_->filesFound()));
}

void frmRefiler::onDriveChanged(int index) {
  if (index < 0) return;
  const QString root = Drive1_->itemData(index).toString();
  revealFolder_ = root;
  dirModel_->setRootPath(root);
  Dir1_->setRootIndex(dirModel_->index(root));
  Dir1_->setCurrentIndex(dirModel_->index(root));
  onFolderChanged(root);
}

bool frmRefiler::eventFilter(QObject* watched, QEvent* event) {
  // The user takes the tree in hand: the program's folder is no longer
  // brought back into view, and a press keeps the tree still under the pointer.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      pointerDown_ = true;
      revealFolder_.clear();
      break;
    case QEvent::MouseButtonRelease:
      pointerDown_ = false;
      break;
    case QEvent::Wheel:
    case QEvent::KeyPress:
      revealFolder_.clear();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmRefiler::onFolderChanged(const QString& folder) {
  if (!form_) return;
  if (form_->folder() == std::filesystem::path(folder.toStdString()) &&
      File1_->count() == form_->filesFound())
    return;
  std::optional<Message> problem = form_->setFolder(folder.toStdString());
  fillFileList();
  if (problem) showMessage(*problem);
}

void frmRefiler::onConvert() {
  if (!form_) return;
  ConversionResult result;
  {
    WaitCursor wait;
    std::set<int> selected;
    for (int i = 0; i < File1_->count(); ++i)
      if (File1_->item(i)->isSelected()) selected.insert(i);
    result = form_->convert(selected, date_(), time_());
    showForm();
  }
  showMessage(result.message);
}

void frmRefiler::onSelectedFiles() {
  if (form_) form_->toggleSelectedFilesOnly();
  mnuSelectedFiles_->setChecked(form_ && form_->selectedFilesOnly());
}

void frmRefiler::onHelp() {
  const Message m = RefilerForm::helpMessage();
  dialogs_.message(MessageRequest{m.icon, m.title, m.text, MessageButtons::Ok, 1});
}

void frmRefiler::showMessage(const Message& m) {
  dialogs_.message(MessageRequest{m.icon, m.title, m.text, MessageButtons::Ok, 1});
}

}  // namespace rotalyx
