#include "analysis/qt/page_output.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>

#include "analysis/page_texts.h"
#include "analysis/qt/page_renderer.h"

namespace rotalyx {

std::string SystemDateTimeText() {
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  return (locale.toString(now.date(), QLocale::ShortFormat) + page_texts::kDateTimeSeparator +
          locale.toString(now.time(), QLocale::ShortFormat))
      .toStdString();
}

bool PrintWithDialog(const PageDocument& doc, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return PrintDocument(doc, printer);
}

void PostToClipboard(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(text));
}

}  // namespace rotalyx
