// The 2048-byte record, checked against bytes laid out by hand.
#include "store/data_set_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace rotalyx {
namespace {

// Little-endian helpers written independently of the store code.
void putU16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void putF32(std::vector<uint8_t>& b, std::size_t at, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  for (int i = 0; i < 4; ++i) b[at + i] = (u >> (8 * i)) & 0xFF;
}
void putText(std::vector<uint8_t>& b, std::size_t at, std::size_t width, const std::string& bytes) {
  for (std::size_t i = 0; i < width; ++i)
    b[at + i] = i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0x20;
}

TEST(DataSetRecord, WritesTheExactLayoutByteForByte) {
  DataSetRecord r;
  r.flywheelType = -2;  // two's complement: 0xFE 0xFF
  for (int k = 1; k <= 7; ++k) r.rpmCoefficients[k] = 1000.5f * static_cast<float>(k) - 3.25f;
  r.referenceNumber = 460;
  r.setTrackName("Oval 1");
  r.setShortDescription("Stock motor, caf\xC3\xA9 test");  // é -> 0xE9
  r.setNoticeText("notice");
  r.setLongDescription("long text \xE2\x82\xAC");  // € -> 0x80
  for (int i = 1; i <= 76; ++i) r.ampsCurve[i] = 0.125f * static_cast<float>(i);

  std::vector<uint8_t> want(2048, 0);
  putU16(want, 0, 0xFFFE);
  for (int k = 1; k <= 7; ++k) putF32(want, 2 + 4 * (k - 1), 1000.5f * static_cast<float>(k) - 3.25f);
  putF32(want, 30, 460.0f);
  putText(want, 34, 32, "Oval 1");
  putText(want, 66, 120, "Stock motor, caf\xE9 test");
  putText(want, 186, 500, "notice");
  putText(want, 686, 1058, "long text \x80");
  for (int i = 1; i <= 76; ++i) putF32(want, 1744 + 4 * (i - 1), 0.125f * static_cast<float>(i));

  RecordBytes got = r.toBytes();
  ASSERT_EQ(got.size(), 2048u);
  EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), want);

  // And the hand-made bytes parse back to the same fields.
  DataSetRecord back = DataSetRecord::fromBytes(want.data());
  EXPECT_EQ(back.flywheelType, -2);
  EXPECT_EQ(back.referenceNumber, 460.0f);
  EXPECT_EQ(back.rpmCoefficients[7], 1000.5f * 7 - 3.25f);
  EXPECT_EQ(back.ampsCurve[76], 9.5f);
  EXPECT_EQ(back.shortDescriptionText().substr(0, 23), "Stock motor, caf\xC3\xA9 test");
  EXPECT_EQ(back, r);
}

TEST(DataSetRecord, ANewRecordIsAllZeroBytes) {
  RecordBytes bytes = DataSetRecord().toBytes();
  for (uint8_t b : bytes) ASSERT_EQ(b, 0);
}

TEST(DataSetRecord, KeepsEveryStoredByteThroughParseAndWrite) {
  // Any bytes, NULs in texts and NaN payloads included, come back unchanged:
  // edits, copies and exports must not alter what they do not touch.
  std::vector<uint8_t> bytes(2048);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 131 + 7) & 0xFF);
  putF32(bytes, 30, std::numeric_limits<float>::quiet_NaN());
  bytes[40] = 0;
  RecordBytes again = DataSetRecord::fromBytes(bytes.data()).toBytes();
  EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), bytes);
}

TEST(DataSetRecord, TextFieldsAreCutAtTheirWidth) {
  DataSetRecord r;
  r.setTrackName(std::string(40, 'T').replace(31, 1, "Z"));
  std::string stored = r.trackNameText();
  EXPECT_EQ(stored.size(), 32u);
  EXPECT_EQ(CleanTrackName(stored), std::string(31, 'T') + "Z");

  r.setLongDescription(std::string(1100, 'L'));
  EXPECT_EQ(r.longDescriptionText(), std::string(1058, 'L'));
  RecordBytes bytes = r.toBytes();
  EXPECT_EQ(bytes[1744], 0);  // the amps curve right after it is untouched
}

TEST(DataSetRecord, FlywheelTypeSelectsTheFactor) {
  struct Case {
    int16_t type;
    bool aluminum;
  };
  for (Case c : {Case{0, true}, Case{7, true}, Case{1, false}, Case{2, false}, Case{-1, false}}) {
    EXPECT_EQ(isAluminumFlywheel(c.type), c.aluminum) << c.type;
    EXPECT_EQ(flywheelFactorFor(c.type), c.aluminum ? 432.1395f : 914.58087f) << c.type;
  }
}

TEST(CleanTrackName, TrimsAndCutsAtTheFirstNul) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"  Oval 1  ", "Oval 1"}, Case{std::string("Ring\0xyz  ", 10), "Ring"},
                        Case{std::string("  Ab \0 cd", 9), "Ab"}, Case{std::string("\0abc", 4), ""},
                        Case{"", ""}, Case{"    ", ""}}) {
    EXPECT_EQ(CleanTrackName(c.in), c.out);
  }
}

}  // namespace
}  // namespace rotalyx
