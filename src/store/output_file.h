#pragma once
// Writing an output file whole or not at all: the bytes go to a temporary
// file in the target's own folder, every write and the close are checked,
// the file is flushed to disk and then renamed over the target in one step.
// On any failure the temporary file is removed and an existing target is
// left exactly as it was.
//
// A target that is a symbolic link is written through to the file it names
// (the link stays a link); an existing target keeps its permissions, a new
// one gets those the umask allows.

#include <string>
#include <string_view>
#include <vector>

namespace rotalyx {

// Throws StoreError (text naming the file and the cause) when `path` could
// not be written now: its folder is missing, not writable, or the path names
// something other than a regular file. Nothing is created. For a command
// that works a while (a dyno run) before it writes.
void CheckOutputPath(const std::string& path);

// Writes one file whole; throws StoreError when it cannot.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// Several files that belong together (the pages of one document): every one
// is written to its temporary file first, and only when all of them are
// whole are they renamed over their targets.
class WholeFiles {
 public:
  void add(std::string path, std::string bytes);
  void commit();  // throws StoreError; on failure no target has been touched

 private:
  std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace rotalyx
