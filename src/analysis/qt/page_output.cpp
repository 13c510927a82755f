#include "analysis/qt/page_output.h"

#include <QDateTime>
#include <QLocale>

#include "analysis/page_texts.h"

namespace rotalyx {

std::string SystemDateTimeText() {
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  return (locale.toString(now.date(), QLocale::ShortFormat) + page_texts::kDateTimeSeparator +
          locale.toString(now.time(), QLocale::ShortFormat))
      .toStdString();
}

}  // namespace rotalyx

namespace rotalyx {

DateTimeText SystemDateAndTime() {
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  return {locale.toString(now.date(), QLocale::ShortFormat).toStdString(),
          locale.toString(now.time(), QLocale::ShortFormat).toStdString()};
}

}  // namespace rotalyx
