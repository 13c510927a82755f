#pragma once
// The edits of the data set list: texts replaced in place, or an edited copy
// appended. Each reads and writes under one lock, so no other program's
// delete can shift the record in between.

#include <cstddef>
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
// The one rule of every save and edit (the save frame, the Files tab, the
// command line): no reserved name and no blank one, which no track filter
// could ever list.
bool isUsableTrackName(std::string_view name);

// Line breaks of the descriptions. The text boxes give "\n"; the record
// holds CR LF, whoever writes it, and every limit counts a break as the two
// bytes it takes there, so a note stored from one place can be edited and
// saved again from the other.
std::string toStoredLineBreaks(std::string_view shown);
std::string toShownLineBreaks(std::string_view stored);
// The bytes a shown text takes in a record field: one per character, two
// per line break.
std::size_t storedLength(std::string_view shown);
// The longest start of the text that fits `width` stored bytes.
std::string cutToStored(std::string_view shown, std::size_t width);

// Record n with its track name and descriptions replaced (line breaks as
// CR LF), written back in place; every other field keeps its stored bytes.
void SaveEditedDataSet(const std::string& dataSetsPath, int32_t n, const EditedTexts& texts);
// A copy of record n with the edited texts, appended (the reference number
// is the source's); record n is unchanged. Returns the new record number.
int32_t AppendEditedCopy(const std::string& dataSetsPath, int32_t n, const EditedTexts& texts);

}  // namespace rotalyx
