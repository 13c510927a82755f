#pragma once
// The serial link seam: what the port set-up and the test run need of a serial
// port. Ports are numbered 1 to 4; the adapter maps a number to a device.
// Every failing operation returns false and leaves its reason in lastError().

#include <cstdint>
#include <string>
#include <vector>

namespace rotalyx {

// Error numbers the link reports, in the range the comm control used, so a
// "Communications Error" message reads the same as users know it.
namespace link_error {
inline constexpr int kInvalidPort = 8002;     // no such device
inline constexpr int kPortOpen = 8005;        // already open
inline constexpr int kNotAvailable = 8010;    // held by another program, no permission
inline constexpr int kNoPermission = 8011;    // the user may not open the device (Linux: not in its group)
inline constexpr int kPortNotOpen = 8012;     // operation on a closed port
inline constexpr int kSettingsFailed = 8015;  // line settings could not be applied
inline constexpr int kReadFailed = 8020;      // read failed or the device vanished
inline constexpr int kWriteFailed = 8021;     // write failed
inline constexpr int kUnknown = 8099;
}  // namespace link_error

struct LinkError {
  int number = 0;
  std::string description;
};

// For kNoPermission: the device, the group it belongs to and the user who may
// not open it, so the message can say how to put it right.
struct MissingRight {
  std::string device;
  std::string deviceGroup;
  std::string userName;
};

class SerialLink {
 public:
  virtual ~SerialLink() = default;

  // The port number the next open() uses (1..4). Like the comm control, the
  // number stays at whatever was set last, even when opening it failed.
  virtual void setPortNumber(int port) = 0;
  virtual int portNumber() const = 0;

  virtual bool open() = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  // Line settings as "baud,parity,data,stop". setSettings takes any case
  // ("2400,N,8,1") and applies at once when open, else at the next open.
  // settingsText() reports the port's real settings in lower case
  // ("2400,n,8,1"), and "" while the port is closed.
  virtual bool setSettings(const std::string& settings) = 0;
  virtual std::string settingsText() const = 0;

  virtual int bytesWaiting() = 0;
  // Everything waiting, in order (the comm control's input length 0).
  virtual std::vector<uint8_t> readAll() = 0;
  // Raw bytes; returns once they are handed to the device.
  virtual bool write(const std::vector<uint8_t>& bytes) = 0;

  virtual LinkError lastError() const = 0;
  // After an open that failed with link_error::kNoPermission.
  virtual MissingRight missingRight() const { return {}; }
};

// The dyno's fixed line settings and how the port reports them back.
inline constexpr const char* kDynoLineSettings = "2400,N,8,1";
inline constexpr const char* kDynoLineSettingsReadBack = "2400,n,8,1";

}  // namespace rotalyx
