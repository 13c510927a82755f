#include "app/qt/qt_font_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

namespace rotalyx {

QtFontPlatform::QtFontPlatform(const QString& fontsFolder) : folder_(fontsFolder) {
  if (folder_.isEmpty()) {
#ifdef Q_OS_WIN
    folder_ = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                  .filePath(QStringLiteral("Microsoft/Windows/Fonts"));
#else
    folder_ = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                  .filePath(QStringLiteral("fonts"));
#endif
  }
}

bool QtFontPlatform::hasFamily(const std::string& family) const {
  // Only real families count: fontconfig's stand-ins are not listed here.
  // Listed once, again after a font is installed.
  if (!familiesRead_) {
    families_ = QFontDatabase::families();
    familiesRead_ = true;
  }
  return families_.contains(QString::fromStdString(family), Qt::CaseInsensitive);
}

bool QtFontPlatform::installFontFile(const std::filesystem::path& file) {
  const QString source = QString::fromStdString(file.string());
  if (!QDir().mkpath(folder_)) return false;
  const QString target = QDir(folder_).filePath(QFileInfo(source).fileName());
  const bool copied = !QFileInfo::exists(target);
  if (copied && !QFile::copy(source, target)) return false;
  // Registered for this run too, so no restart is needed before it is used.
  if (QFontDatabase::addApplicationFont(target) != -1) {
    familiesRead_ = false;
    return true;
  }
  // Not a usable font: leave no broken file in the user's fonts folder.
  if (copied) QFile::remove(target);
  return false;
}

}  // namespace rotalyx
