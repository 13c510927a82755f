#include "analysis/save_frame.h"

#include <ctime>
#include <exception>

#include "analysis/menu_texts.h"
#include "analysis/text_metrics.h"
#include "base/numeric.h"
#include "store/data_set_edit.h"
#include "store/data_set_lists.h"
#include "store/data_sets_file.h"
#include "store/store_messages.h"

namespace rotalyx {

namespace mt = menu_texts;

DateTimeText CurrentDateAndTime() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);  // one thread
  char date[32], time[32];
  std::strftime(date, sizeof date, "%m/%d/%Y", &local);
  std::strftime(time, sizeof time, "%I:%M:%S %p", &local);
  std::string t = time;
  if (t.size() > 1 && t[0] == '0') t.erase(0, 1);
  return {date, t};
}

bool CutToCharacters(std::string& text, int limit) {
  if (utf8Length(text) <= static_cast<std::size_t>(limit)) return false;
  std::size_t count = 0, i = 0;
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == static_cast<std::size_t>(limit)) break;
      ++count;
    }
  }
  text.erase(i);
  return true;
}

namespace {
// Cuts a description to the stored bytes its field allows (a line break
// counts two); true when it was cut.
bool CutToStored(std::string& text, int limit) {
  if (storedLength(text) <= static_cast<std::size_t>(limit)) return false;
  text = cutToStored(text, static_cast<std::size_t>(limit));
  return true;
}
}  // namespace

std::optional<Message> TrackNameRefusal(const std::string& trackText) {
  // The store's one rule, shared with the Files tab's edit.
  if (!isUsableTrackName(trackText))
    return Message{std::string(store_text::kTrackNameTitle), std::string(store_text::kTrackNameText),
                   MessageIcon::Information};
  return std::nullopt;
}

std::optional<Message> TextLimitRefusal(const std::string& track, const std::string& shortText,
                                        const std::string& longText) {
  if (utf8Length(track) > static_cast<std::size_t>(mt::kTrackNameLimit))
    return Message{mt::kTrackTooLongTitle, mt::kTrackTooLongText, MessageIcon::Critical};
  // A line break counts the two bytes the record gives it, as in the editor.
  if (storedLength(shortText) > static_cast<std::size_t>(mt::kShortLimit))
    return Message{mt::kShortTooLongTitle, mt::kShortTooLongText, MessageIcon::Critical};
  if (storedLength(longText) > static_cast<std::size_t>(mt::kLongLimit))
    return Message{mt::kLongTooLongTitle, mt::kLongTooLongText, MessageIcon::Critical};
  return std::nullopt;
}

CurrentDataSetTexts SaveTextsWithDefaults(const std::string& track, const std::string& shortText,
                                          const std::string& longText, const DateTimeText& now) {
  CurrentDataSetTexts t;
  t.currentTrackName = trimSpaces(track);
  t.currentShortDescription = trimSpaces(shortText).empty()
                                  ? mt::kDefaultShortStart + now.date + mt::kDefaultShortAt + now.time
                                  : shortText;
  t.currentLongDescription = trimSpaces(longText).empty() ? std::string(mt::kDefaultLong) : longText;
  return t;
}

void SaveFrameModel::open(const CurrentDataSetTexts& texts) {
  trackNames_.clear();
  try {
    trackNames_ = DataSetTrackNames(path_);
  } catch (const std::exception& e) {
    dialogs_.inform(MessageIcon::Critical, mt::kSaveFailedTitle,
                    std::string(mt::kTrackListFailed) + "\n" + e.what());
  }
  track_ = texts.currentTrackName.empty() ? std::string(store_text::kNewTrackName) : texts.currentTrackName;
  short_ = texts.currentShortDescription;
  long_ = texts.currentLongDescription;
  try {
    reference_ = numberTextSpaced(NextReferenceNumber(path_));
  } catch (const std::exception&) {
    reference_.clear();  // the save reports what is wrong with the file
  }
  focusLong_ = false;
}

void SaveFrameModel::typeTrackName(const std::string& text) {
  track_ = text;
  if (CutToCharacters(track_, mt::kTrackNameLimit))
    dialogs_.inform(MessageIcon::Critical, mt::kTrackTooLongTitle, mt::kTrackTooLongText);
}

void SaveFrameModel::typeShortDescription(const std::string& text) {
  short_ = text;
  if (short_.size() >= 2 && short_.compare(short_.size() - 2, 2, "\r\n") == 0) {
    short_.erase(short_.size() - 2);
    focusLong_ = true;
  } else if (!short_.empty() && short_.back() == '\n') {
    short_.pop_back();
    focusLong_ = true;
  }
  if (CutToStored(short_, mt::kShortLimit))
    dialogs_.inform(MessageIcon::Critical, mt::kShortTooLongTitle, mt::kShortTooLongText);
}

void SaveFrameModel::typeLongDescription(const std::string& text) {
  long_ = text;
  if (CutToStored(long_, mt::kLongLimit))
    dialogs_.inform(MessageIcon::Critical, mt::kLongTooLongTitle, mt::kLongTooLongText);
}

SaveFrameResult SaveFrameModel::save(const TestArrays& arrays, const DateTimeText& now) {
  if (auto refusal = TrackNameRefusal(track_)) {
    dialogs_.inform(refusal->icon, refusal->title, refusal->text);
    return {};
  }
  const CurrentDataSetTexts texts = SaveTextsWithDefaults(track_, short_, long_, now);
  // The boxes show the defaults the save filled in.
  short_ = texts.currentShortDescription;
  long_ = texts.currentLongDescription;
  SaveFrameResult result;
  try {
    const SavedDataSet saved = SaveRunDataSet(path_, arrays, texts, RunUsedAluminumFlywheel(arrays));
    result = {true, saved.recordNumber, saved.referenceNumber};
  } catch (const std::exception& e) {
    dialogs_.inform(MessageIcon::Critical, mt::kSaveFailedTitle,
                    std::string(mt::kSaveFailed) + "\n" + e.what());
    return {};
  }
  saved_ = texts;
  return result;
}

}  // namespace rotalyx
