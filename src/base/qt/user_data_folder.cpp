#include "base/qt/user_data_folder.h"

#include <QDir>
#include <QStandardPaths>

#include "base/product_texts.h"

namespace rotalyx {

std::filesystem::path userDataFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return {};
  return std::filesystem::path(QDir(base).absolutePath().toStdString()) / product::kMaker / product::kProgram;
}

}  // namespace rotalyx
