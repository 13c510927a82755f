#pragma once
// The edits of the data set list: texts replaced in place, or an edited copy
// appended. An edit starts from the record as it was read (its number and
// stored bytes); the save reads it again and writes under one lock, and
// refuses when the record there is no longer the one read (another
// program's delete moved the records, or an edit changed it).

#include <cstdint>
#include <string>
#include <string_view>

#include "store/data_set_record.h"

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

// A record as read when its edit began.
struct RecordAsRead {
  int32_t number = 0;
  RecordBytes bytes{};
  DataSetRecord record() const { return DataSetRecord::fromBytes(bytes.data()); }
};
// Throws StoreError when record n cannot be read.
RecordAsRead ReadRecordForEdit(const std::string& dataSetsPath, int32_t n);

// The record read, with its track name and descriptions replaced, written
// back in place; every other field keeps its stored bytes. Throws
// StoreError, writing nothing, when the record there has changed.
void SaveEditedDataSet(const std::string& dataSetsPath, const RecordAsRead& read, const EditedTexts& texts);
// A copy of the record read with the edited texts, appended (the reference
// number is the source's); the record is unchanged. Returns the new record
// number. Refuses, as the save does, when the record has changed.
int32_t AppendEditedCopy(const std::string& dataSetsPath, const RecordAsRead& read, const EditedTexts& texts);

}  // namespace rotalyx
