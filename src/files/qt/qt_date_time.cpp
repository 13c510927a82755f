#include "files/qt/qt_date_time.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace rotalyx {

std::string QtDateTimeTexts::shortDate() const {
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

std::string QtDateTimeTexts::shortTime() const {
  return QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat).toStdString();
}

}  // namespace rotalyx
