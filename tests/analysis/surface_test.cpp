#include "analysis/surface.h"

#include <gtest/gtest.h>

#include <limits>

#include "page_fixtures.h"

namespace rotalyx {
namespace {

using testing::FindText;

class SurfaceTest : public ::testing::Test {
 protected:
  FixedTextMetrics metrics;
  Surface s{metrics};
};

TEST_F(SurfaceTest, PageSizeBackgroundAndDashedPen) {
  s.StartDoc();
  s.drawLine(0, 0, 10, 10);
  // Letter on white with solid lines unless asked otherwise.
  EXPECT_EQ(s.document().width, kPageWidthTwips);
  EXPECT_EQ(s.document().height, kPageHeightTwips);
  EXPECT_EQ(s.document().background, kWhite);
  EXPECT_FALSE(s.document().landscape());
  EXPECT_EQ(s.document().pages[0].lines()[0]->style, LineStyle::Solid);

  s.setPageSize(24000, 14000);
  s.setBackground(Rgb{240, 240, 240});
  EXPECT_EQ(s.pageWidth(), kPageWidthTwips);  // from the next document on
  s.StartDoc();
  EXPECT_EQ(s.pageWidth(), 24000);
  EXPECT_EQ(s.pageHeight(), 14000);
  EXPECT_TRUE(s.document().landscape());
  EXPECT_EQ(s.document().background, (Rgb{240, 240, 240}));
  s.setPenStyle(LineStyle::Dashed);
  s.drawLine(0, 0, 10, 10);
  s.setPenStyle(LineStyle::Solid);
  s.drawLine(0, 0, 20, 20);
  const auto lines = s.document().pages[0].lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->style, LineStyle::Dashed);
  EXPECT_EQ(lines[1]->style, LineStyle::Solid);
}

TEST_F(SurfaceTest, PrintAdvancesAndCarriageReturnStartsTheNextLine) {
  s.StartDoc();
  s.setFont("verdana", 10, false);  // 100 twips a character, 240 a line
  s.setCurrentX(1000);
  s.setCurrentY(2000);
  s.print("ab\rcd\r\nef");
  const Page& p = s.document().pages.at(0);
  ASSERT_EQ(p.texts().size(), 3u);
  EXPECT_EQ(p.texts()[0]->x, 1000);
  EXPECT_EQ(p.texts()[0]->y, 2000);
  EXPECT_EQ(p.texts()[1]->x, 0);
  EXPECT_EQ(p.texts()[1]->y, 2240);
  EXPECT_EQ(p.texts()[2]->y, 2480);  // "\r\n" is one line break
  EXPECT_EQ(s.currentX(), 200);
  EXPECT_EQ(s.textWidth("abc"), 300);
}

TEST_F(SurfaceTest, TextKeepsItsFontAndColour) {
  s.StartDoc();
  s.setFont("comic sans ms", 16, true);
  s.setTextColour(Rgb{240, 0, 0});
  s.print("Title");
  const TextItem* t = FindText(s.document().pages[0], "Title");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->font, (FontSpec{"comic sans ms", 16, true}));
  EXPECT_EQ(t->colour, (Rgb{240, 0, 0}));
}

TEST_F(SurfaceTest, OverlayDrawsOnPageOneAndCanBeReplaced) {
  s.StartDoc();
  s.drawLine(0, 0, 1, 1);
  s.newPage();
  s.drawLine(0, 0, 2, 2);
  s.EndDoc();
  s.drawLine(5, 5, 6, 6);  // between document and overlay: nowhere
  EXPECT_EQ(s.document().pages[0].items.size(), 1u);
  s.StartOverlay();
  s.drawLine(0, 0, 3, 3);
  s.EndOverlay();
  EXPECT_EQ(s.document().pages[0].items.size(), 2u);
  EXPECT_EQ(s.document().pages[1].items.size(), 1u);
  s.StartOverlay();
  s.ClearOverlay();
  s.drawLine(0, 0, 4, 4);
  s.EndOverlay();
  ASSERT_EQ(s.document().pages[0].lines().size(), 2u);
  EXPECT_EQ(s.document().pages[0].lines()[1]->x2, 4);
}

TEST_F(SurfaceTest, LinesWithoutAFiniteCoordinateAreLeftOut) {
  s.StartDoc();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  s.drawLine(nan, 0, 1, 1);
  s.drawLine(0, inf, 1, 1);
  s.drawLine(0, 0, 1, -inf);
  s.setPenColour(Rgb{1, 2, 3});
  s.setPenWidth(30);
  s.drawLine(0, 0, 10, 10);
  ASSERT_EQ(s.document().pages[0].lines().size(), 1u);
  EXPECT_EQ(s.document().pages[0].lines()[0]->colour, (Rgb{1, 2, 3}));
  EXPECT_EQ(s.document().pages[0].lines()[0]->width, 30);
}

TEST_F(SurfaceTest, PageIsUsLetterInTwips) {
  s.StartDoc();
  EXPECT_EQ(s.pageWidth(), 12240);
  EXPECT_EQ(s.pageHeight(), 15840);
  EXPECT_EQ(s.pageCount(), 1);
}

}  // namespace
}  // namespace rotalyx
