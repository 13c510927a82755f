#include "files/edit_texts.h"

#include "base/numeric.h"
#include "files/files_messages.h"

namespace rotalyx {

namespace {

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
std::size_t sequenceLength(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

// A line break is "\n" not already after a "\r": it costs two stored bytes.
bool isShownBreak(std::string_view text, std::size_t i) {
  return text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
}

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

std::string toStoredLineBreaks(std::string_view shown) {
  std::string out;
  out.reserve(shown.size() + 16);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (isShownBreak(shown, i)) out += '\r';
    out += shown[i];
  }
  return out;
}

std::string toShownLineBreaks(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
    out += stored[i];
  }
  return out;
}

std::size_t storedLength(std::string_view shown) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < shown.size(); i += sequenceLength(static_cast<unsigned char>(shown[i])))
    n += isShownBreak(shown, i) ? 2 : 1;
  return n;
}

std::string cutToStored(std::string_view shown, std::size_t width) {
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < shown.size()) {
    const auto c = static_cast<unsigned char>(shown[i]);
    const std::size_t cost = isShownBreak(shown, i) ? 2 : 1;
    if (used + cost > width) break;
    used += cost;
    i += sequenceLength(c);
  }
  return std::string(shown.substr(0, std::min(i, shown.size())));
}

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
  if (isReservedTrackName(shown.trackName)) {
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
