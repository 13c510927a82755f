#include "dyno/qt/port_device_box.h"

#include <QLineEdit>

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
  for (const PortChoice& c : choices) {
    addItem(QString::fromStdString(c.label), QString::fromStdString(c.device));
    setItemData(count() - 1, QString::fromStdString(c.label), Qt::ToolTipRole);
  }
  setCurrentIndex(-1);
  lineEdit()->setText(text);
}

}  // namespace rotalyx
