#include "dyno/qt/port_device_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

namespace rotalyx {

PortDeviceBox::PortDeviceBox(int port, QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("cboCommDevice_%1").arg(port));
  setEditable(true);
  // Typed text is a device path: never completed to a list label, never
  // added to the list.
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  // Long labels widen the list, not the window.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(22);
  lineEdit()->setObjectName(QStringLiteral("txtCommDevice_%1").arg(port));
  setToolTip(
      QStringLiteral("The device used as Comm %1: type its path or choose one of this computer's ports")
          .arg(port));
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    const QString device = itemData(index).toString();
    if (device.isEmpty()) return;
    lineEdit()->setText(device);
    emit lineEdit()->editingFinished();
  });
}

void PortDeviceBox::setChoices(const std::vector<PortChoice>& choices) {
  const QString text = lineEdit()->text();
  const QSignalBlocker quiet(this);
  clear();
  int widest = 0;
  for (const PortChoice& c : choices) {
    const QString label = QString::fromStdString(c.label);
    addItem(label, QString::fromStdString(c.device));
    setItemData(count() - 1, label, Qt::ToolTipRole);
    widest = std::max(widest, view()->fontMetrics().horizontalAdvance(label));
  }
  // The list drops down as wide as its longest label, whatever the box's width.
  view()->setTextElideMode(Qt::ElideNone);
  view()->setMinimumWidth(widest + 2 * view()->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24);
  setCurrentIndex(-1);
  lineEdit()->setText(text);
}

}  // namespace rotalyx
