#pragma once
// The texts of the data set editor: line breaks between the text boxes and
// the record, the field limits while typing, and the check before a save.
// Shared by the Files tab and the command line, so both refuse and fill in
// the same way.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/dialogs.h"
#include "files/date_time.h"
#include "store/data_set_edit.h"

namespace rotalyx {

// The line breaks and their count are the store's (store/data_set_edit.h),
// shared with the save frame.

inline constexpr std::size_t kTrackNameLimit = 32;
inline constexpr std::size_t kShortDescriptionLimit = 120;
inline constexpr std::size_t kLongDescriptionLimit = 1058;

// A box's text after a change: the text it must show and the message to show
// when the change went over the field's limit.
struct TypedText {
  std::string text;
  std::optional<Message> message;
  bool focusLongDescription = false;  // Enter in the short description
};
TypedText typedTrackName(std::string_view text);
// Enter at the end (a trailing line break) is removed and moves the focus on.
TypedText typedShortDescription(std::string_view text);
TypedText typedLongDescription(std::string_view text);

// The check before an edit is saved: a refusal, or the texts as they are to
// show and be saved, with the defaults filled in (an empty short description
// is stamped with the date and time, an empty long one gets a fixed line).
// Texts over a field's limit are refused too (the tab never has them; the
// command line may).
struct EditCheck {
  std::optional<Message> refusal;
  EditedTexts shown;  // "\n" line breaks
};
EditCheck ValidateEditedRecord(const EditedTexts& shown, const DateTimeTexts& now);
// The texts as the record stores them (CR LF line breaks).
EditedTexts storedTexts(const EditedTexts& shown);

}  // namespace rotalyx
