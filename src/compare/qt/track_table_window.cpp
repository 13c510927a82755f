#include "compare/qt/track_table_window.h"

#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rotalyx {

TrackTableWindow::TrackTableWindow(const std::string& title, const std::string& text, QWidget* parent)
    : QDialog(parent), txtTrackTable_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("frmTrackTable"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromStdString(title));
  txtTrackTable_->setObjectName(QStringLiteral("txtTrackTable"));
  txtTrackTable_->setReadOnly(true);
  txtTrackTable_->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtTrackTable_->setFont(QFont(QStringLiteral("Verdana"), 9));
  const QFontMetricsF metrics(txtTrackTable_->font());
  // Tab stops wide enough for the widest column ("WPI Factor" follows two tabs).
  txtTrackTable_->setTabStopDistance(metrics.horizontalAdvance(QStringLiteral("00,000.00")));
  txtTrackTable_->setPlainText(QString::fromStdString(text));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtTrackTable_);
  layout->addWidget(buttons);
  const double width = metrics.horizontalAdvance(QStringLiteral("0")) * 72;
  resize(static_cast<int>(width), static_cast<int>(metrics.lineSpacing() * 36));
}

QString TrackTableWindow::text() const { return txtTrackTable_->toPlainText(); }

}  // namespace rotalyx
