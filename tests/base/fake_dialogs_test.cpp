// The test double every window test leans on: a question the test did not
// answer must fail that test, not quietly answer Yes.
#include "support/fake_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace rotalyx {
namespace {

using testing::FakeDialogs;

TEST(FakeDialogs, AQuestionWithNoAnswerQueuedFailsTheTest) {
  FakeDialogs d;
  Answer a = Answer::Yes;
  EXPECT_NONFATAL_FAILURE(
      a = d.message({MessageIcon::Question, "Delete?", "Delete this data set?", MessageButtons::YesNo, 2}),
      "a question was asked with no answer queued");
  EXPECT_EQ(a, Answer::No);  // the default button, never a silent Yes
}

TEST(FakeDialogs, QueuedAnswersAndPlainMessagesNeedNothingElse) {
  FakeDialogs d;
  d.answers.push_back(Answer::Yes);
  EXPECT_EQ(d.message({MessageIcon::Question, "t", "q", MessageButtons::YesNo, 2}), Answer::Yes);
  d.inform(MessageIcon::Information, "t", "done");
  EXPECT_EQ(d.input("t", "p", "x"), std::nullopt);  // nothing queued: cancelled
  ASSERT_EQ(d.messages().size(), 2u);
  EXPECT_EQ(d.messages()[1].text, "done");
}

TEST(MessageLines, CarriageReturnsBecomeLineBreaksOnce) {
  const std::pair<std::string, std::string> cases[] = {
      {"The settings are out of range.\r\rCan't compute!",
       "The settings are out of range.\n\nCan't compute!"},
      {"one\r\ntwo", "one\ntwo"},
      {"one\r\n\r\ntwo", "one\n\ntwo"},
      {"already\nfine", "already\nfine"},
      {"ends\r", "ends\n"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(messageLines(in), out);
}

}  // namespace
}  // namespace rotalyx
