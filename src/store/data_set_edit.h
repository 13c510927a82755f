#pragma once
// The edits of the data set list: texts replaced in place, or an edited copy
// appended. Each reads and writes under one lock, so no other program's
// delete can shift the record in between.

#include <cstdint>
#include <string>
#include <string_view>

namespace rotalyx {

struct EditedTexts {
  std::string trackName;  // stored trimmed
  std::string shortDescription;
  std::string longDescription;
};

// "All Tracks" (the list's filter entry) and "New Track Name" (the save
// window's prompt), trimmed, are no track's name: no data set is saved
// under them.
bool isReservedTrackName(std::string_view name);

// Record n with its track name and descriptions replaced, written back in
// place; every other field keeps its stored bytes.
void SaveEditedDataSet(const std::string& dataSetsPath, int32_t n, const EditedTexts& texts);
// A copy of record n with the edited texts, appended (the reference number
// is the source's); record n is unchanged. Returns the new record number.
int32_t AppendEditedCopy(const std::string& dataSetsPath, int32_t n, const EditedTexts& texts);

}  // namespace rotalyx
