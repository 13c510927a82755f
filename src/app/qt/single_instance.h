#pragma once
// One running copy per user: a lock file in the user's runtime folder. A
// copy that finds the lock held by a live process refuses to start; a lock
// left by a crashed copy is taken over.

#include <QLockFile>
#include <QString>
#include <memory>

namespace rotalyx {

class SingleInstance {
 public:
  // folder: where the lock lives; empty = the per-user runtime folder.
  explicit SingleInstance(const QString& folder = {});
  // True when this process now holds the lock (or already did).
  bool acquire();
  QString lockPath() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace rotalyx
