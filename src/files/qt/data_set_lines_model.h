#pragma once
// The list boxes' model over the Files tab's lines: the lines stay in the
// store's one text buffer and each is made a QString only when the view
// paints it, so a list of 100,000 data sets opens as fast as the file reads.

#include <QAbstractListModel>

namespace rotalyx {

class FilesTabModel;

class DataSetLinesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int kRecordRole = Qt::UserRole + 1;

  explicit DataSetLinesModel(const FilesTabModel& tab, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The tab read its lines again: views start over.
  void reload();

 private:
  const FilesTabModel& tab_;
  int rows_ = 0;
};

}  // namespace rotalyx
