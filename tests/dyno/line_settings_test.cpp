#include "dyno/line_settings.h"

#include <gtest/gtest.h>

namespace rotalyx {
namespace {

TEST(LineSettings, ReadsAnyCaseAndWritesTheReadBackForm) {
  struct Case {
    const char* text;
    const char* readBack;  // nullptr: refused
  } cases[] = {
      {"2400,N,8,1", "2400,n,8,1"},   {" 9600 , e , 7 , 2 ", "9600,e,7,2"},
      {"300,o,5,1.5", "300,o,5,1.5"}, {"1200,M,8,1", "1200,m,8,1"},
      {"1200,s,6,1", "1200,s,6,1"},   {"2400,N,8", nullptr},
      {"2400,N,8,1,1", nullptr},      {"0,N,8,1", nullptr},
      {"-2400,N,8,1", nullptr},       {"24x0,N,8,1", nullptr},
      {"2400,X,8,1", nullptr},        {"2400,N,9,1", nullptr},
      {"2400,N,4,1", nullptr},        {"2400,N,8,3", nullptr},
      {"2400,NN,8,1", nullptr},       {"", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<LineSettings> line = parseLineSettings(c.text);
    if (!c.readBack) {
      EXPECT_FALSE(line) << c.text;
    } else {
      ASSERT_TRUE(line) << c.text;
      EXPECT_EQ(lineSettingsText(*line), c.readBack);
    }
  }
}

}  // namespace
}  // namespace rotalyx
