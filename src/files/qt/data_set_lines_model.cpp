#include "files/qt/data_set_lines_model.h"

#include <climits>

#include "files/files_tab_model.h"

namespace rotalyx {

DataSetLinesModel::DataSetLinesModel(const FilesTabModel& tab, QObject* parent)
    : QAbstractListModel(parent), tab_(tab) {}

int DataSetLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant DataSetLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rows_) return {};
  const auto row = static_cast<std::size_t>(index.row());
  if (role == kRecordRole) return tab_.lineRecord(row);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const std::string_view text = tab_.lineText(row);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void DataSetLinesModel::reload() {
  beginResetModel();
  rows_ = static_cast<int>(std::min<std::size_t>(tab_.lineCount(), INT_MAX));
  endResetModel();
}

}  // namespace rotalyx
