#include "gearing/qt/alternate_gearing_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/twips.h"
#include "gearing/gearing_messages.h"

namespace rotalyx {
namespace {

constexpr double kLeftTwips = 575, kTopTwips = 850, kWidthTwips = 5350, kHeightTwips = 3430;

}  // namespace

AlternateGearing::AlternateGearing(QWidget* over) : QDialog(over) {
  setObjectName(QStringLiteral("AlternateGearing"));
  setWindowTitle(QString::fromLatin1(gearing_text::kAlternateCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  // The window it is opened over waits until this one closes, however it closes.
  setWindowModality(Qt::WindowModal);
  auto* column = new QVBoxLayout(this);
  auto* note = new QLabel(QString::fromLatin1(gearing_text::kAlternateNote), this);
  note->setObjectName(QStringLiteral("lblNote"));
  note->setWordWrap(true);
  column->addWidget(note);
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
  grid_->setColumnCount(4);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  column->addWidget(grid_, 1);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setObjectName(QStringLiteral("cmdClose"));
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  column->addWidget(close_, 0, Qt::AlignRight);

  const double dpiX = over ? over->logicalDpiX() : logicalDpiX();
  const double dpiY = over ? over->logicalDpiY() : logicalDpiY();
  const int height = std::max(twipsToPixels(kHeightTwips, dpiY), sizeHint().height());
  setFixedHeight(height);  // a resize keeps the height
  resize(twipsToPixels(kWidthTwips, dpiX), height);
  if (over) {
    const QPoint corner = over->frameGeometry().topLeft();
    move(corner + QPoint(twipsToPixels(kLeftTwips, dpiX), twipsToPixels(kTopTwips, dpiY)));
  }
}

void AlternateGearing::loadGrid(const AlternateGearTable& table) {
  const auto cells = alternateGridCells(table);
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(cells.size()));
  // The designed widths, grown where the screen's font needs more room for a cell.
  for (int c = 0; c < 4; ++c) {
    int width = twipsToPixels(kAlternateGridWidths[static_cast<std::size_t>(c)], logicalDpiX());
    for (const auto& row : cells) {
      QFont bold = grid_->font();
      bold.setBold(true);
      const int needed =
          QFontMetrics(bold).horizontalAdvance(QString::fromStdString(row[static_cast<std::size_t>(c)])) + 12;
      width = std::max(width, needed);
    }
    grid_->setColumnWidth(c, width);
  }
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[r][c]));
      if (r == 0) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      grid_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  show();
  raise();
  activateWindow();
  close_->setFocus();
}

void AlternateGearing::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The grid takes the window's width less 600 twips.
  const int margin = twipsToPixels(600, logicalDpiX());
  grid_->setMaximumWidth(std::max(0, width() - margin));
}

}  // namespace rotalyx
