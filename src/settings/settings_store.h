#pragma once
// The settings seam: named values under the program's one settings key.
// A value is empty, a 32-bit integer or a text. The Qt adapter keeps them in
// QSettings (the registry on Windows, a per-user file elsewhere); tests use
// MemorySettingsStore.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace rotalyx {

using SettingValue = std::variant<std::monostate, int32_t, std::string>;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // An absent key reads as empty.
  virtual SettingValue GetValue(const std::string& key) const = 0;
  virtual void SaveValue(const std::string& key, const SettingValue& value) = 0;
  virtual bool KeyExists(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

class MemorySettingsStore : public SettingsStore {
 public:
  SettingValue GetValue(const std::string& key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? SettingValue{} : it->second;
  }
  void SaveValue(const std::string& key, const SettingValue& value) override { values_[key] = value; }
  bool KeyExists(const std::string& key) const override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  const std::map<std::string, SettingValue>& values() const { return values_; }

 private:
  std::map<std::string, SettingValue> values_;
};

}  // namespace rotalyx
