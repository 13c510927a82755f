#include "files/edit_texts.h"

#include "base/numeric.h"
#include "files/files_messages.h"

namespace rotalyx {

namespace {

Message limitMessage(std::string_view title, std::string_view text) {
  return Message{std::string(title), std::string(text), MessageIcon::Critical};
}

TypedText limited(std::string_view text, std::size_t limit, std::string_view title,
                  std::string_view message) {
  TypedText typed;
  if (storedLength(text) > limit) {
    typed.text = cutToStored(text, limit);
    typed.message = limitMessage(title, message);
  } else {
    typed.text = std::string(text);
  }
  return typed;
}

}  // namespace

TypedText typedTrackName(std::string_view text) {
  return limited(text, kTrackNameLimit, files_text::kTrackTooLongTitle, files_text::kTrackTooLongText);
}

TypedText typedShortDescription(std::string_view text) {
  bool enter = false;
  if (!text.empty() && text.back() == '\n') {
    text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    enter = true;
  }
  TypedText typed =
      limited(text, kShortDescriptionLimit, files_text::kShortTooLongTitle, files_text::kShortTooLongText);
  typed.focusLongDescription = enter;
  return typed;
}

TypedText typedLongDescription(std::string_view text) {
  return limited(text, kLongDescriptionLimit, files_text::kLongTooLongTitle, files_text::kLongTooLongText);
}

EditCheck ValidateEditedRecord(const EditedTexts& shown, const DateTimeTexts& now) {
  EditCheck check;
  check.shown = shown;
  if (!isUsableTrackName(shown.trackName)) {
    check.refusal = Message{std::string(files_text::kTrackNameTitle), std::string(files_text::kTrackNameText),
                            MessageIcon::Information};
    return check;
  }
  for (const TypedText& typed :
       {typedTrackName(shown.trackName), typedShortDescription(shown.shortDescription),
        typedLongDescription(shown.longDescription)}) {
    if (typed.message) {
      check.refusal = typed.message;
      return check;
    }
  }
  if (trimSpaces(shown.shortDescription).empty()) {
    check.shown.shortDescription = std::string(files_text::kSavedOnStart) + now.shortDate() +
                                   std::string(files_text::kSavedOnAt) + now.shortTime();
  }
  if (trimSpaces(shown.longDescription).empty()) check.shown.longDescription = files_text::kNoInformation;
  return check;
}

EditedTexts storedTexts(const EditedTexts& shown) {
  return EditedTexts{trimSpaces(shown.trackName), toStoredLineBreaks(shown.shortDescription),
                     toStoredLineBreaks(shown.longDescription)};
}

}  // namespace rotalyx
