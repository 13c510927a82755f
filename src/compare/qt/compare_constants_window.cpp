#include "compare/qt/compare_constants_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/qt/qt_text.h"
#include "compare/compare_messages.h"

namespace rotalyx {

namespace ct = compare_text;

CompareConstantsWindow::CompareConstantsWindow(QWidget* parent)
    : QDialog(parent), lblReference_(new QLabel(this)), grid_(new QTableWidget(this)) {
  setObjectName(QStringLiteral("frmMotorConstants"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(ct::kConstantsTitle));
  lblReference_->setObjectName(QStringLiteral("lblConstantsReference"));
  grid_->setObjectName(QStringLiteral("grdMotorConstants"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->verticalHeader()->hide();
  grid_->setWordWrap(false);
  grid_->setFocusPolicy(Qt::NoFocus);
  auto* note = new QLabel(QString::fromUtf8(ct::kRealMarkNote), this);
  note->setObjectName(QStringLiteral("lblRealMark"));
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblReference_);
  layout->addWidget(grid_, 1);
  layout->addWidget(note);
  layout->addWidget(buttons);
  resize(900, 420);
}

QString CompareConstantsWindow::referenceText() const { return lblReference_->text(); }

void CompareConstantsWindow::setRows(const std::vector<ConstantsRow>& rows, const std::string& pickedName) {
  lblReference_->setText(pickedName.empty() ? QString::fromUtf8(ct::kConstantsFromFirst)
                                            : QString::fromUtf8(ct::kConstantsFromPicked) + q(pickedName));
  const std::vector<std::string> heads = constantsHeads();
  const auto cells = constantsCells(rows);
  grid_->clear();
  grid_->setColumnCount(static_cast<int>(heads.size()));
  grid_->setRowCount(static_cast<int>(cells.size()));
  QStringList headTexts;
  for (const auto& h : heads) headTexts << q(h);
  grid_->setHorizontalHeaderLabels(headTexts);
  for (int c = 1; c < grid_->columnCount(); ++c)
    grid_->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    const ConstantsRow& row = rows[r];
    const bool marks[] = {
        false, false, row.marks.kv, false, row.marks.resistance, false, row.marks.noLoadCurrent};
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      auto* item = new QTableWidgetItem(q(cells[r][c]));
      // Names to the left, numbers to the right; a refusal reads from the left.
      item->setTextAlignment((c == 0 || !row.ok ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      if (c < std::size(marks) && marks[c]) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      grid_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
    if (!row.ok) grid_->setSpan(static_cast<int>(r), 1, 1, grid_->columnCount() - 1);
  }
  grid_->resizeColumnsToContents();
  grid_->resizeRowsToContents();
  // Every row and column in view where the screen allows.
  const int frame = 2 * grid_->frameWidth();
  const int gridWidth =
      grid_->horizontalHeader()->length() + frame + grid_->verticalScrollBar()->sizeHint().width();
  const int gridHeight = grid_->horizontalHeader()->height() + grid_->verticalHeader()->length() + frame;
  const QMargins m = layout()->contentsMargins();
  QSize wanted(gridWidth + m.left() + m.right(),
               layout()->sizeHint().height() - grid_->sizeHint().height() + gridHeight);
  if (const QScreen* screen = this->screen())
    wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.95);
  resize(wanted.expandedTo(QSize(400, 200)));
}

}  // namespace rotalyx
