#pragma once
// The settings store on QSettings: the registry key
// HKEY_CURRENT_USER\Software\Quorvel SoftWare\The Rotalyx Machine II on
// Windows, a per-user file elsewhere ($XDG_CONFIG_HOME, by default ~/.config,
// "/Quorvel SoftWare/The Rotalyx Machine II.conf").
//
// A per-user file keeps no types: a value read back by a later run comes as
// text. Since the writer stores every numeric text as an integer, a text that
// holds a whole number can only have been an integer, and reads as one.

#include <QObject>
#include <QString>
#include <memory>

#include "base/product_texts.h"
#include "settings/settings_store.h"

class QSettings;

namespace rotalyx {

inline constexpr const auto& kSettingsOrganisation = product::kMaker;
inline constexpr const auto& kSettingsApplication = product::kProgram;

class QSettingsStore : public SettingsStore {
 public:
  // The program's own settings, in the platform's native place and format.
  QSettingsStore();
  // A settings file of one's choosing (INI format, as the native per-user
  // file): for tests and the demo's own program folder.
  explicit QSettingsStore(const QString& settingsFile);
  ~QSettingsStore() override;

  SettingValue GetValue(const std::string& key) const override;
  // Stores by the value's kind (numeric text as an integer, other text
  // trimmed). The file is written once for all the changes of one user
  // action: when the event loop next runs (at once where there is none),
  // and at the latest when the store goes; failures are ignored.
  void SaveValue(const std::string& key, const SettingValue& value) override;
  bool KeyExists(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;

  // Where the values live (a file path, or the registry path on Windows).
  QString location() const;
  // Writes pending changes now.
  void flush();
  // How many times the values were written to disk (for tests and benchmarks).
  int flushCount() const { return flushes_; }

 private:
  void scheduleFlush();

  std::unique_ptr<QSettings> settings_;
  QObject flushContext_;
  bool flushPending_ = false;
  int flushes_ = 0;
};

}  // namespace rotalyx
