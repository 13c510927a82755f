#pragma once
// One running copy per user: a lock on a file in the user's runtime folder.
// A copy that finds the lock held by a live process refuses to start; the
// lock of a copy that ended, even by a crash, is free again.

#include <QString>

namespace rotalyx {

class SingleInstance {
 public:
  // folder: where the lock lives; empty = the per-user runtime folder.
  explicit SingleInstance(const QString& folder = {});
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process now holds the lock (or already did).
  bool acquire();
  QString lockPath() const { return path_; }

 private:
  QString path_;
  int fd_ = -1;  // the locked file, held open while the program runs
};

}  // namespace rotalyx
