/*
 * Checks the drawing calls that turn one parsed field entry into items recorded on the page
 * canvases, read back through Items and ItemsOf. vFunWczytajUstawieniaPola parses x1, y1, x2, y2,
 * face, size, alignment and four style flags into rectPole and the object name. The drawing calls
 * then work from rectPole and must leave the canvas pen and font as the checks expect. Text
 * drawing moves rectPole.Top up from the bottom edge, and later steps rely on that new top.
 * HighlightTest adds the main window: while calibrating, the chosen object is framed in red and
 * scrolled and tabbed into view.
 */
#include <climits>
#include <filesystem>

#include "EngineFixture.h"
#include "platform/Files.h"

using namespace platform;
namespace fs = std::filesystem;

using FieldDrawingTest = EngineFixture;

// Alignment codes 0, 1 and 2 give left, centre and right; any other code, 7 here, falls back to
// centre.
TEST_F(FieldDrawingTest, TextIsPlacedFromTheBottomEdgeAndAlignedInTheField) {
  struct Case {
    int align;
    TAlignment expected;
  } cases[] = {{0, TAlignment::taLeftJustify},
               {1, TAlignment::taCenter},
               {2, TAlignment::taRightJustify},
               {7, TAlignment::taCenter}};
  for (const Case& c : cases) {
    g->vFunPrzygotujStrony();
    DrawText("<ZMIENNA_A_STR1_DATA_EDIT>100,50,400,300,Times New Roman,12," + std::to_string(c.align) + ",0,0,0,0",
             "Jan Kowalski");
    // Worked for y2 = 300 and size 12: the top is 300, minus the screen line height of Times New
    // Roman 12, minus 3 (12 / 4). The text therefore rises from the bottom edge, and y1 = 50 plays
    // no part.
    const int top = 300 - ScreenMetrics("Times New Roman", 12).height() - 12 / 4;
    EXPECT_EQ(g->rectPole.Top, top) << "a later operation sees the new y1";
    const auto texts = ItemsOf<TTextItem>();
    ASSERT_EQ(texts.size(), 1u) << c.align;
    EXPECT_EQ(texts[0].Text, "Jan Kowalski");
    EXPECT_EQ(texts[0].Rect, (TRect{100, top, 400, 300}));
    EXPECT_EQ(texts[0].Alignment, c.expected) << c.align;
    EXPECT_EQ(texts[0].Clip, (TRect{100, top, 400, 300})) << "cut at x1 and x2";
    EXPECT_FALSE(texts[0].SingleLine);
    EXPECT_FALSE(texts[0].Background) << "the brush is clear";
    EXPECT_EQ(texts[0].Font.Name, "Times New Roman");
    EXPECT_EQ(texts[0].Font.Size, 12);
    // 12 points at 96 dots per inch: 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(texts[0].Font.PixelSize(), 16) << "12 points on a 96 dpi screen";
  }
}

TEST_F(FieldDrawingTest, FontStyleIsExactlyTheFlagsThatAreNotZero) {
  // This italic must not survive: the entry's flags replace the page font's style rather than add
  // to it.
  Page1()->Font.Style = fsItalic;
  // The four flags are 5, 0, -1 and 1. Every nonzero value, negative too, turns its style on,
  // giving bold, underline and strike-out with no italic.
  DrawText("<N>0,0,800,200,Arial,11,0,5,0,-1,1", "x");
  const auto texts = ItemsOf<TTextItem>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Font.Style, fsBold | fsUnderline | fsStrikeOut);
  EXPECT_EQ(texts[0].Font.Name, "Arial");
  EXPECT_EQ(texts[0].Rect.Top, 200 - ScreenMetrics("Arial", 11, true).height() - 11 / 4);
}

TEST_F(FieldDrawingTest, MultiLineTextKeepsItsLineBreaks) {
  // The CRLF reaches the item untouched and the item is not single-line, so the break shows as a
  // second line.
  DrawText("<N>10,0,300,500,Times New Roman,12,0,0,0,0,0", "Pierwsza\r\nDruga");
  const auto texts = ItemsOf<TTextItem>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "Pierwsza\r\nDruga");
  EXPECT_FALSE(texts[0].SingleLine);
}

// Alignment 3 justifies, but with four blanks the text is drawn once, from x1, left-aligned and
// unclipped. On this 50-unit-wide field it runs past x2.
TEST_F(FieldDrawingTest, JustifiedTextWithFewerThanFiveBlanksRunsFromX1Unclipped) {
  DrawText("<N>100,0,150,300,Times New Roman,12,3,0,0,0,0", "raz dwa trzy cztery pięć");
  const auto texts = ItemsOf<TTextItem>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "raz dwa trzy cztery pięć");
  EXPECT_EQ(texts[0].Rect.Left, 100);
  EXPECT_EQ(texts[0].Rect.Top, g->rectPole.Top);
  EXPECT_EQ(texts[0].Alignment, TAlignment::taLeftJustify);
  EXPECT_FALSE(texts[0].Clip) << "may run past x2";
}

TEST_F(FieldDrawingTest, JustifiedTextWithFiveBlanksIsSpreadFromX1ToX2) {
  // Splitting at each blank turns the double blank into an empty word, which is why the expected
  // words hold "".
  const std::string words[] = {"Jan", "Maria", "Anna", "", "Ewa", "Zofia"};  // two blanks in a row
  const std::string text = "Jan Maria Anna  Ewa Zofia";
  // The tenth value, 1, sets underline, which the blank items carry too.
  DrawText("<N>100,0,700,300,Times New Roman,12,3,0,0,1,0", text);
  const QFontMetrics m = ScreenMetrics("Times New Roman", 12);
  // x2 - x1 is 600. The words' own width without blanks is taken from it, and the rest is shared
  // among the five blanks by integer division; a leftover of 403 units would give a gap of 80.
  const int gap = (600 - m.horizontalAdvance("JanMariaAnnaEwaZofia")) / 5;
  const int top = g->rectPole.Top;

  const auto texts = ItemsOf<TTextItem>();
  // Each word but the empty one, a blank after each, then the last word.
  ASSERT_EQ(texts.size(), 4u * 2 + 1 + 1);
  int x = 100;
  size_t item = 0;
  // Each word is drawn at x and x moves past it. Its blank is drawn where the word ended, then x
  // moves on by gap, so the empty word leaves two blanks one gap apart.
  for (int w = 0; w < 5; ++w) {
    if (!words[w].empty()) {
      EXPECT_EQ(texts[item].Text, words[w]);
      EXPECT_EQ(texts[item].Rect.Left, x) << words[w];
      EXPECT_EQ(texts[item].Rect.Top, top);
      EXPECT_FALSE(texts[item].Clip);
      ++item;
      x += m.horizontalAdvance(QString::fromStdString(words[w]));
    }
    EXPECT_EQ(texts[item].Text, " ");
    EXPECT_EQ(texts[item].Rect.Left, x);
    EXPECT_EQ(texts[item].Font.Style, fsUnderline) << "the underline runs on under the blank";
    ++item;
    x += gap;
  }
  const TTextItem& last = texts.back();
  EXPECT_EQ(last.Text, "Zofia");
  // The last word is placed by its right edge at x2, not at x, so the row ends at x2 whatever the
  // rounding of gap.
  EXPECT_EQ(last.Rect.Right, 700);
  EXPECT_EQ(last.Rect.Left, 700 - m.horizontalAdvance("Zofia"));
  EXPECT_EQ(last.Alignment, TAlignment::taRightJustify);
  EXPECT_FALSE(last.Clip);
}

// Crossing out needs bWykreskujPuste and a truly empty text; a single space counts as text and
// draws nothing.
TEST_F(FieldDrawingTest, EmptyFieldIsCrossedOutOnlyWhenTheOptionIsTicked) {
  struct Case {
    bool ticked;
    std::string text;
    bool line;
  } cases[] = {{true, "", true}, {true, " ", false}, {false, "", false}};
  for (const Case& c : cases) {
    g->vFunPrzygotujStrony();
    g->bWykreskujPuste = c.ticked;
    // The canvas pen is made clear first, so a solid black line shows that the crossing sets its
    // own pen.
    Page1()->Pen.Style = TPenStyle::psClear;
    DrawText("<N>100,50,400,300,Times New Roman,12,1,0,0,0,0", c.text);
    const auto lines = ItemsOf<TLineItem>();
    if (!c.line) {
      EXPECT_TRUE(lines.empty()) << c.ticked << " '" << c.text << "'";
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    // The line runs from x1 to x2 at y2 - 10, here 300 - 10 = 290.
    EXPECT_EQ(lines[0].From, (TPoint{100, 290}));
    EXPECT_EQ(lines[0].To, (TPoint{400, 290}));
    EXPECT_EQ(lines[0].Pen.Style, TPenStyle::psSolid);
    EXPECT_EQ(lines[0].Pen.Color, clBlack);
    EXPECT_EQ(Items().size(), 1u) << "nothing else is drawn";
    EXPECT_EQ(g->rectPole.Top, 50) << "y1 stays as parsed";
  }
}

// Dots start at x1 and repeat every 6 units while x stays below x2. 100 to 106 gives only 100, and
// 100 to 113 gives 100, 106 and 112. An x2 at or left of x1 gives no row.
TEST_F(FieldDrawingTest, DottedLineIsOneRowWithADotEverySixUnitsBelowX2) {
  struct Case {
    int x1, x2;
    int first, count;
  } cases[] = {{100, 106, 100, 1}, {100, 113, 100, 3}, {100, 100, 0, 0}, {100, 90, 0, 0}};
  for (const Case& c : cases) {
    g->vFunPrzygotujStrony();
    // This text leaves Arial size 10 on the canvas; the entry's Times New Roman 8 is not used for
    // the dots.
    DrawText("<N>0,0,50,100,Arial,10,0,1,1,0,0", "x");  // the dots take the face of the last text
    g->vFunWczytajUstawieniaPola("<ZMIENNA_STR1_LINIA_Z_KROPEK>" + std::to_string(c.x1) + ",0," + std::to_string(c.x2) +
                                 ",500,Times New Roman,8,0,0,0,0,0");
    g->vFunRysujLinieZKropek(g->rectPole, Page1());
    // The dots are drawn at size 14, and the canvas size goes back to 10 afterwards.
    EXPECT_EQ(Page1()->Font.Size, 10) << "size restored";
    EXPECT_EQ(Page1()->Font.Style, 0u) << "style stays regular";
    ASSERT_EQ(Items().size(), c.count ? 2u : 1u) << c.x1 << ".." << c.x2 << ": the text and one row";
    if (!c.count) continue;
    const auto rows = ItemsOf<TTextRowItem>();
    ASSERT_EQ(rows.size(), 1u);
    const TTextRowItem& dots = rows[0];
    EXPECT_EQ(dots.Text, ".");
    EXPECT_EQ(dots.Rect.Left, c.first);
    // 486 is y2 = 500 minus the dot size 14.
    EXPECT_EQ(dots.Rect.Top, 486);
    EXPECT_EQ(dots.Step, 6);
    EXPECT_EQ(dots.Count, c.count);
    EXPECT_EQ(dots.Font.Size, 14);
    EXPECT_EQ(dots.Font.Name, "Arial");
    EXPECT_EQ(dots.Font.Style, 0u);
  }
}

TEST_F(FieldDrawingTest, DottedLineAcrossAbsurdCoordinatesStaysOnThePage) {
  // INT_MAX - INT_MIN does not fit in int, yet the row must still hold a sane count of dots on the
  // 6-unit grid from x1.
  g->rectPole = {INT_MIN, 0, INT_MAX, 500};
  g->vFunRysujLinieZKropek(g->rectPole, Page1());
  const auto rows = ItemsOf<TTextRowItem>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_GT(rows[0].Count, 0);
  EXPECT_LT(rows[0].Count, 200);
  // The offset is taken in long long because Left - INT_MIN would overflow int.
  EXPECT_EQ((static_cast<long long>(rows[0].Rect.Left) - INT_MIN) % 6, 0) << "still on the dots' grid";
}

TEST_F(FieldDrawingTest, FrameIsDrawnWithAPenOneUnitWideAndThePenRestored) {
  // A width of 3 set beforehand must come back after the frame is drawn with width 1.
  Page1()->Pen.Width = 3;
  g->vFunWczytajUstawieniaPola("<GRAFIKA: RAMKA>10,20,300,400,Arial,10,0,0,0,0,0");
  g->vFunRysujRamke(g->rectPole, Page1());
  EXPECT_EQ(Page1()->Pen.Width, 3);
  const auto rects = ItemsOf<TRectangleItem>();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].Rect, (TRect{10, 20, 300, 400}));
  EXPECT_EQ(rects[0].Pen.Width, 1);
  EXPECT_EQ(rects[0].Pen.Color, clBlack);
  EXPECT_EQ(rects[0].Brush.Style, TBrushStyle::bsClear);
}

TEST_F(FieldDrawingTest, EmblemAndStampAreDrawnOnlyForPrinting) {
  // Outside printing, neither picture nor caption is drawn. When printing, the emblem is drawn as
  // vector into its field, and the stamp's picture comes with an "m.p." caption that is centred
  // both ways, single-line and clipped to the field.
  for (bool printing : {false, true}) {
    g->vFunPrzygotujStrony();
    g->bDrukowanie = printing;
    // Size 9 beforehand shows that the caption sets 12 and leaves it on the canvas.
    Page1()->Font.Size = 9;
    g->vFunWczytajUstawieniaPola("<GRAFIKA: ORZELEK>380,40,500,180,Arial,10,0,0,0,0,0");
    g->vFunRysujOrzelka(g->rectPole, Page1());
    g->vFunWczytajUstawieniaPola("<GRAFIKA: PIECZATKA>100,1100,300,1250,Arial,10,0,0,0,0,0");
    g->vFunRysujPieczatke(g->rectPole, Page1());
    if (!printing) {
      EXPECT_TRUE(Items().empty());
      continue;
    }
    EXPECT_EQ(Page1()->Font.Size, 12) << "the caption's size stays";
    const auto pictures = ItemsOf<TPictureItem>();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].Rect, (TRect{380, 40, 500, 180}));
    EXPECT_TRUE(pictures[0].Svg) << "the emblem is drawn as vector";
    EXPECT_EQ(pictures[1].Rect, (TRect{100, 1100, 300, 1250}));
    EXPECT_FALSE(pictures[1].Image.isNull());
    const auto texts = ItemsOf<TTextItem>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "m.p.");
    EXPECT_EQ(texts[0].Rect, (TRect{100, 1100, 300, 1250}));
    EXPECT_EQ(texts[0].Alignment, TAlignment::taCenter);
    EXPECT_TRUE(texts[0].SingleLine && texts[0].VCentre);
    EXPECT_EQ(texts[0].Clip, (TRect{100, 1100, 300, 1250}));
    EXPECT_EQ(texts[0].Font.Size, 12);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FieldDrawingTest, MissingPictureIsReportedInPrintAndDrawingGoesOn) {
  // Both picture files are removed. In preview the stamp gives no message; in printing each
  // missing file gives one message with its path, and drawing goes on.
  fs::remove(Data("grafika/m_p.bmp"));
  fs::remove(Data("grafika/orzel.emf"));
  g->vFunWczytajUstawieniaPola("<GRAFIKA: PIECZATKA>100,1100,300,1250,Arial,10,0,0,0,0,0");
  g->vFunRysujPieczatke(g->rectPole, Page1());
  EXPECT_TRUE(ui.messages.empty()) << "no report in preview";

  g->bDrukowanie = true;
  g->vFunRysujPieczatke(g->rectPole, Page1());
  g->vFunRysujOrzelka(g->rectPole, Page1());
  DrawText("<N>10,0,300,500,Times New Roman,12,0,0,0,0,0", "dalej");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Plik nie istnieje\n" + Data("grafika/m_p.bmp") + "\nKod błędu: 2");
  EXPECT_EQ(ui.messages[0].caption, "Bład");
  EXPECT_EQ(ui.messages[0].flags, 16);
  EXPECT_EQ(ui.messages[1].text, "Plik nie istnieje\n" + Data("grafika/orzel.emf") + "\nKod błędu: 2");
  EXPECT_NE(ReadBytes(Data("logi.txt")).find("Plik nie istnieje"), std::string::npos);
  const auto texts = ItemsOf<TTextItem>();
  ASSERT_EQ(texts.size(), 1u) << "no caption without the picture";
  EXPECT_EQ(texts[0].Text, "dalej");
  EXPECT_TRUE(ItemsOf<TPictureItem>().empty());
}

// The main window scrolls and turns its tabs to the framed object.
class HighlightTest : public ProgramEngineFixture {
 protected:
  // The main window is shown and pending events are processed before any test reads scroll
  // positions. Crossing out is turned off so an empty field draws nothing but its red frame.
  void SetUp() override {
    ProgramEngineFixture::SetUp();
    ShowPreviewPictures();
    FGlowna->Show();
    app->ProcessMessages();
    g->bWykreskujPuste = false;
  }
  // The main window shows the place the drawing asks for.
  int Scroll1() const { return FGlowna->vFunZastosujWidok(), FGlowna->ScrollBox1->VertScrollPosition(); }
  int Scroll2() const { return FGlowna->vFunZastosujWidok(), FGlowna->ScrollBox2->VertScrollPosition(); }
  std::vector<TRectangleItem> Frames() { return ItemsOf<TRectangleItem>(); }
};

// A field up to 100 high is framed whole and scrolled to y2 * 2 / 3. A taller one gets only its
// bottom 20 units and y2 / 2, so y2 = 301 gives 150. STR2 names turn to tab 1, the others to tab
// 0.
TEST_F(HighlightTest, ChosenTextFieldIsFramedInRedAndScrolledIntoView) {
  struct Case {
    std::string name;
    int y1;
    std::string text;
    TRect frame;
    int scroll, tab;
  } cases[] = {
      // An empty field keeps its calibration y1: 100 high gets the full frame at y2 * 2 / 3.
      {"ZMIENNA_A_STR1_DATA_EDIT", 200, "", {100, 200, 400, 300}, 200, 0},
      // 101 high: only the bottom 20 units, scrolled to y2 / 2.
      {"ZMIENNA_A_STR2_DATA_EDIT", 199, "", {100, 280, 400, 300}, 150, 1},
      {"ZMIENNA_B_STR1_DATA_EDIT", 199, "", {100, 281, 400, 301}, 150, 0},
  };
  for (Case c : cases) {
    g->vFunPrzygotujStrony();
    // Starting on the other tab makes the expected tab a real change.
    FGlowna->PageControl->SetActivePageIndex(1 - c.tab);
    Choose(c.name);
    const int y2 = c.frame.Bottom;
    DrawText("<" + c.name + ">100," + std::to_string(c.y1) + ",400," + std::to_string(y2) + ",Arial,10,0,0,0,0,0",
             c.text);
    // The frame's red pen is set back to black.
    EXPECT_EQ(Page1()->Pen.Color, clBlack) << "pen set back";
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u) << c.name;
    EXPECT_EQ(frames[0].Rect, c.frame) << c.name;
    EXPECT_EQ(frames[0].Pen.Color, clRed);
    EXPECT_EQ(Scroll1(), c.scroll) << c.name;
    EXPECT_EQ(Scroll2(), c.scroll) << c.name;
    EXPECT_EQ(FGlowna->PageControl->ActivePageIndex(), c.tab) << c.name;
  }
}

TEST_F(HighlightTest, DrawnTextIsFramedFromItsNewTop) {
  // The text moves the top to just under 900, so the short field is framed whole from its new top
  // and scrolled to 900 * 2 / 3 = 600.
  Choose("ZMIENNA_A_STR1_DATA_EDIT");
  DrawText("<ZMIENNA_A_STR1_DATA_EDIT>100,0,400,900,Times New Roman,12,0,0,0,0,0", "Jan");
  const auto frames = Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].Rect, (TRect{100, g->rectPole.Top, 400, 900}));
  EXPECT_EQ(Scroll1(), 600);
}

TEST_F(HighlightTest, OnlyTheExactNameIsFramedAndOnlyWhileCalibrating) {
  // A name differing only in case does not match, and with bKalibracja false even the exact name
  // is neither framed nor scrolled to.
  Choose("zmienna_a_str1_data_edit");
  DrawText("<ZMIENNA_A_STR1_DATA_EDIT>100,200,400,300,Arial,10,0,0,0,0,0", "");
  Choose("ZMIENNA_A_STR1_DATA_EDIT");
  g->bKalibracja = false;
  DrawText("<ZMIENNA_A_STR1_DATA_EDIT>100,200,400,300,Arial,10,0,0,0,0,0", "");
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(Scroll1(), 0);
}

// The dotted line gets an 8-unit frame centred on y2 (596 to 604) and 600 * 2 / 3 = 400 in both
// boxes. The stamp, 150 high, is framed whole and scrolls only the first box, to 1250 / 2 = 625.
// The emblem, 141 high, gives 181 / 2 = 90. The plain frame changes neither scroll nor tab.
TEST_F(HighlightTest, GraphicObjectsAreFramedAsTheirOwnRulesSay) {
  struct Case {
    std::string line;
    // A pointer to member lets each case call its own drawing method with the same arguments.
    void (classGrafikaRysowanie::*draw)(TRect, TCanvas*);
    TRect frame;
    int scroll1, scroll2, tab;
  } cases[] = {
      {"<ZMIENNA_STR2_LINIA_Z_KROPEK>100,0,400,600,Arial,10,0,0,0,0,0",
       &classGrafikaRysowanie::vFunRysujLinieZKropek,
       {100, 596, 400, 604},
       400,
       400,
       1},
      {"<GRAFIKA: PIECZATKA>100,1100,300,1250,Arial,10,0,0,0,0,0",
       &classGrafikaRysowanie::vFunRysujPieczatke,
       {100, 1100, 300, 1250},
       625,
       0,
       0},
      {"<GRAFIKA: ORZELEK>380,40,500,181,Arial,10,0,0,0,0,0",
       &classGrafikaRysowanie::vFunRysujOrzelka,
       {380, 40, 500, 181},
       90,
       0,
       0},
      {"<GRAFIKA: RAMKA>10,20,300,400,Arial,10,0,0,0,0,0",
       &classGrafikaRysowanie::vFunRysujRamke,
       {10, 20, 300, 400},
       0,
       0,
       1},  // no tab or scroll change
  };
  for (const Case& c : cases) {
    g->vFunPrzygotujStrony();
    // Both scroll boxes at 0 and tab 1 give every case the same start.
    FGlowna->ScrollBox1->SetVertScrollPosition(0);
    FGlowna->ScrollBox2->SetVertScrollPosition(0);
    FGlowna->PageControl->SetActivePageIndex(1);
    g->vFunWczytajUstawieniaPola(c.line);
    // The name is chosen as parsed, without brackets.
    Choose(g->strNazwaObiektu);
    (g->*c.draw)(g->rectPole, Page1());
    EXPECT_EQ(Page1()->Pen.Color, clBlack);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u) << c.line;
    EXPECT_EQ(frames[0].Rect, c.frame) << c.line;
    EXPECT_EQ(frames[0].Pen.Color, clRed);
    EXPECT_EQ(frames[0].Pen.Width, 1);
    EXPECT_EQ(Scroll1(), c.scroll1) << c.line;
    EXPECT_EQ(Scroll2(), c.scroll2) << c.line;
    EXPECT_EQ(FGlowna->PageControl->ActivePageIndex(), c.tab) << c.line;
  }
}
