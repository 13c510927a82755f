#include "dyno/qt/system_ports.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace rotalyx {

std::vector<SystemPort> systemSerialPorts() {
  std::vector<SystemPort> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    ports.push_back({info.systemLocation().toStdString(), info.description().trimmed().toStdString(),
                     info.manufacturer().trimmed().toStdString(), false});
  return ports;
}

SystemPort describeDevice(const std::string& device, const std::vector<SystemPort>& listed) {
  const QFileInfo file(QString::fromStdString(device));
  if (device.empty() || !file.exists()) return {};
  const std::string real = file.canonicalFilePath().toStdString();
  for (const SystemPort& p : listed)
    if (p.device == device || p.device == real) return {device, p.description, p.manufacturer, false};
  return {device, "", "", real.rfind("/dev/pts/", 0) == 0};
}

}  // namespace rotalyx
