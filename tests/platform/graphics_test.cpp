/*
 * Tests the platform graphics layer: how canvas fonts turn points into pixels and measure text,
 * the draw items a canvas records, metafile pages that a canvas records and a QPainter plays back,
 * JPEG decoding and header-only size reading, EMF emblems drawn as vectors, and picture loading by
 * file extension. RecordingCanvas keeps every item a TCanvas emits, so tests can check placement,
 * alignment and clip without painting. Metafile tests instead play pages into white QImages and
 * compare pixels, often against a second rendering that should match exactly. Tests that need
 * files write them under a TestFolders root or look them up through FactoryFile.
 */
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <climits>
#include <cmath>
#include <functional>

#include "TestFolders.h"
#include "platform/Emf.h"
#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "platform/Metafile.h"

using namespace platform;

namespace {

// A canvas that keeps what it is asked to draw.
class RecordingCanvas : public TCanvas {
 public:
  // Every item handed to Emit, in the order the canvas produced it; tests index it to check each
  // drawing call.
  std::vector<TDrawItem> items;

 protected:
  // The only override, so nothing is painted and each item is stored as emitted.
  void Emit(TDrawItem item) override { items.push_back(std::move(item)); }
};

// Reference metrics taken straight from Qt at a given pixel size; callers pass the pixel size a
// point size converts to, such as 16 for 12 points.
QFontMetrics QtMetrics(const char* face, int pixels) {
  QFont font(QString::fromUtf8(face));
  font.setPixelSize(pixels);
  return QFontMetrics(font);
}

// A white RGB32 canvas is the starting point of every rendering, and a fresh one is also the
// picture of "nothing drawn" that results are compared against.
QImage White(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Forces the alpha byte on, so the comparison with colour constants does not depend on the alpha
// stored in the pixel.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

std::string Program(const std::string& name) { return FactoryFile(name); }

// Encodes in memory at quality 95. A failed save is reported as a test failure, but whatever bytes
// were written are still returned.
std::string JpegBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "JPG", 95));
  return bytes.toStdString();
}

}  // namespace

// Pixels are points times 96/72, rounded to nearest: 11 becomes 14.67, so 15, and 8 becomes 10.67,
// so 11. A negative size uses its magnitude, zero still gives 1 pixel, and both integer extremes
// clamp to 4096 without overflow. ToQFont must carry the same pixel size.
TEST(CanvasFont, PointsBecomePixelsOfTheScreenAt96Dpi) {
  const std::pair<int, int> cases[] = {{12, 16},  {11, 15}, {10, 13},        {8, 11},        {14, 19},
                                       {-12, 16}, {0, 1},   {INT_MAX, 4096}, {INT_MIN, 4096}};
  for (const auto& [points, pixels] : cases) {
    TCanvasFont font;
    font.Size = points;
    EXPECT_EQ(font.PixelSize(), pixels) << points;
    EXPECT_EQ(font.ToQFont().pixelSize(), pixels) << points;
  }
}

// The canvas must return exactly what Qt measures for the same face at the converted pixel size,
// including text with a Polish letter.
TEST(Canvas, MeasuresWithQtsMetricsOfThatFont) {
  RecordingCanvas canvas;
  canvas.Font.Name = "Times New Roman";
  canvas.Font.Size = 12;
  const QFontMetrics m = QtMetrics("Times New Roman", 16);
  EXPECT_EQ(canvas.TextWidth("Świadectwo"), m.horizontalAdvance(QString::fromUtf8("Świadectwo")));
  EXPECT_EQ(canvas.TextHeight("x"), m.height());
  const TTextMetric tm = canvas.TextMetrics();
  // tmHeight is ascent plus descent, and tmInternalLeading is Qt's line height minus the 16-pixel
  // em of 12 points.
  EXPECT_EQ(tm.tmHeight, m.ascent() + m.descent());
  EXPECT_EQ(tm.tmAscent, m.ascent());
  EXPECT_EQ(tm.tmInternalLeading, m.height() - 16);
  // 20 points is 26.67, so 27 pixels. The bold width after changing Style and Size proves metrics
  // from the earlier font are not reused.
  canvas.Font.Style = fsBold;
  canvas.Font.Size = 20;  // a changed font is measured anew
  QFont bold("Times New Roman");
  bold.setPixelSize(27);
  bold.setBold(true);
  EXPECT_EQ(canvas.TextWidth("Świadectwo"), QFontMetrics(bold).horizontalAdvance(QString::fromUtf8("Świadectwo")));
}

// DrawText turns DT_ flags into one text item. DT_NOCLIP drops the clip, and DT_VCENTER counts
// only together with DT_SINGLELINE. The returned height is one line height per line: the text has
// three lines split at "\r\n" and at "\n", so it is 3 times TextHeight unless single-line.
TEST(Canvas, DrawTextRecordsPlacementAlignmentAndClip) {
  struct Case {
    unsigned format;
    TAlignment alignment;
    bool singleLine, vcentre, clipped;
  } cases[] = {
      {DT_LEFT, TAlignment::taLeftJustify, false, false, true},
      {DT_CENTER, TAlignment::taCenter, false, false, true},
      {DT_RIGHT, TAlignment::taRightJustify, false, false, true},
      {DT_LEFT | DT_NOCLIP, TAlignment::taLeftJustify, false, false, false},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, TAlignment::taCenter, true, true, true},
      {DT_VCENTER, TAlignment::taLeftJustify, false, false, true},  // centring needs one line
  };
  const TRect rect{10, 20, 300, 90};
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    // A clear brush means no Background colour is recorded, which is checked below.
    canvas.Brush.Style = TBrushStyle::bsClear;
    const int height = canvas.DrawText(rect, "raz\r\ndwa\nt", c.format);
    ASSERT_EQ(canvas.items.size(), 1u);
    const auto& t = std::get<TTextItem>(canvas.items[0]);
    EXPECT_EQ(t.Text, "raz\r\ndwa\nt");
    EXPECT_EQ(t.Rect, rect);
    EXPECT_EQ(t.Alignment, c.alignment) << c.format;
    EXPECT_EQ(t.SingleLine, c.singleLine) << c.format;
    EXPECT_EQ(t.VCentre, c.vcentre) << c.format;
    EXPECT_EQ(t.Clip.has_value(), c.clipped) << c.format;
    if (c.clipped) {
      EXPECT_EQ(*t.Clip, rect);
    }
    EXPECT_FALSE(t.Background);
    EXPECT_EQ(height, canvas.TextHeight("x") * (c.singleLine ? 1 : 3)) << c.format;
  }
}

// TextOut records a single-line, unclipped item sized by the measured text. Empty text records
// nothing, and DrawText of empty text returns 0. MoveTo records nothing, and each LineTo draws
// from the current pen position, which then moves to that end point.
TEST(Canvas, TextOutLinesAndNothingForEmptyTexts) {
  RecordingCanvas canvas;
  canvas.Font.Size = 14;
  canvas.TextOut(5, 7, ".");
  canvas.TextOut(5, 7, "");
  EXPECT_EQ(canvas.DrawText(TRect{0, 0, 10, 10}, "", DT_LEFT), 0);
  canvas.MoveTo(1, 2);
  canvas.LineTo(30, 2);
  canvas.LineTo(30, 40);
  ASSERT_EQ(canvas.items.size(), 3u);
  const auto& dot = std::get<TTextItem>(canvas.items[0]);
  EXPECT_EQ(dot.Rect, (TRect{5, 7, 5 + canvas.TextWidth("."), 7 + canvas.TextHeight(".")}));
  EXPECT_TRUE(dot.SingleLine);
  EXPECT_FALSE(dot.Clip);
  // The canvas's default brush is expected to be solid white.
  EXPECT_EQ(dot.Background, clWhite) << "a solid brush paints behind the text";
  EXPECT_EQ(std::get<TLineItem>(canvas.items[1]).From, (TPoint{1, 2}));
  EXPECT_EQ(std::get<TLineItem>(canvas.items[2]).From, (TPoint{30, 2}));
  EXPECT_EQ(std::get<TLineItem>(canvas.items[2]).To, (TPoint{30, 40}));
}

// A TMetafileCanvas draws onto a fresh page. That page replaces the metafile's items only when the
// canvas is released, either through Release or by going out of scope.
TEST(Metafile, CanvasReplacesThePageOnlyWhenReleased) {
  TMetafile page;
  {
    TMetafileCanvas first(page);
    first.Rectangle(0, 0, 5, 5);
  }
  ASSERT_EQ(page.Items().size(), 1u);
  TMetafileCanvas second(page);
  second.TextOut(1, 1, "a");
  second.TextOut(2, 2, "b");
  EXPECT_EQ(page.Items().size(), 1u) << "the old page stays until the canvas is released";
  second.Release();
  ASSERT_EQ(page.Items().size(), 2u);
  EXPECT_EQ(std::get<TTextItem>(page.Items()[1]).Text, "b");
  // After Release the canvas is finished: this draw and the second Release change nothing.
  second.TextOut(3, 3, "c");
  second.Release();
  EXPECT_TRUE(second.Released());
  EXPECT_EQ(page.Items().size(), 2u) << "a released canvas draws nothing";
  { TMetafileCanvas empty(page); }
  EXPECT_TRUE(page.Empty()) << "a new canvas begins a new page";
}

// The page is 100 by 50 units and the target is 200 by 150 at (100,50). The rectangle from 10 to
// 20 therefore covers x from 120 to 140 and y from 80 to 110. The probes sit one pixel inside and
// outside those edges, and the painter's transform must be back as it was after Play.
TEST(Metafile, PlayStretchesPageUnitsIntoTheTargetWithOneTranslateAndScale) {
  TMetafile page;
  page.SetWidth(100);
  page.SetHeight(50);
  {
    TMetafileCanvas canvas(page);
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.Brush.Color = clRed;
    canvas.Rectangle(10, 10, 20, 20);
  }
  QImage image = White(400, 300);
  QPainter painter(&image);
  const QTransform before = painter.transform();
  page.Play(painter, QRectF(100, 50, 200, 150));  // 2 x 3 pixels per unit
  EXPECT_EQ(painter.transform(), before);
  painter.end();
  EXPECT_EQ(At(image, 121, 81), clRed);
  EXPECT_EQ(At(image, 139, 109), clRed);
  EXPECT_EQ(At(image, 119, 95), clWhite);
  EXPECT_EQ(At(image, 141, 95), clWhite);
  EXPECT_EQ(At(image, 130, 79), clWhite);
  EXPECT_EQ(At(image, 130, 111), clWhite);
}

// Windows GDI pixel rules. A line is one pixel thick and leaves out its end, so x runs from 10 to
// 19. An outline from 30 to 40 covers 30 to 39, its right and bottom edges are exclusive, and the
// clear brush leaves the inside white. The default pen is expected to be black.
TEST(Metafile, LinesAndOutlinesCoverThePixelsWindowsDraws) {
  TMetafile page;
  page.SetWidth(60);
  page.SetHeight(60);
  {
    TMetafileCanvas canvas(page);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.MoveTo(10, 5);
    canvas.LineTo(20, 5);  // the last point is left out
    canvas.Rectangle(30, 30, 40, 40);
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.MoveTo(0, 50);
    canvas.LineTo(60, 50);
  }
  QImage image = White(60, 60);
  QPainter painter(&image);
  page.Play(painter, QRectF(0, 0, 60, 60));
  painter.end();
  EXPECT_EQ(At(image, 10, 5), clBlack);
  EXPECT_EQ(At(image, 19, 5), clBlack);
  EXPECT_EQ(At(image, 20, 5), clWhite);
  EXPECT_EQ(At(image, 15, 4), clWhite);
  EXPECT_EQ(At(image, 15, 6), clWhite);
  for (auto [x, y] : {std::pair{30, 30}, {39, 30}, {30, 39}, {39, 39}, {35, 30}, {30, 35}})
    EXPECT_EQ(At(image, x, y), clBlack) << x << "," << y;
  for (auto [x, y] : {std::pair{40, 35}, {35, 40}, {35, 35}, {29, 35}})
    EXPECT_EQ(At(image, x, y), clWhite) << x << "," << y;
  EXPECT_EQ(At(image, 30, 50), clWhite) << "a clear pen draws nothing";
}

// At 30 points (40 pixels), ten W's are far wider than the 60-unit box. The first text must be cut
// at columns 100 and 160, while the second, with DT_NOCLIP, spills to the left.
TEST(Metafile, ClippedTextStaysInsideItsRectangle) {
  TMetafile page;
  page.SetWidth(300);
  page.SetHeight(100);
  {
    TMetafileCanvas canvas(page);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.Size = 30;
    canvas.DrawText(TRect{100, 10, 160, 90}, "WWWWWWWWWW", DT_CENTER);
    canvas.DrawText(TRect{100, 60, 160, 100}, "WWWWWWWWWW", DT_CENTER | DT_NOCLIP);
  }
  QImage image = White(300, 100);
  QPainter painter(&image);
  page.Play(painter, QRectF(0, 0, 300, 100));
  painter.end();
  // True if any pixel darker than mid-grey lies in the half-open box. The rows probed for the
  // clipped text stop at 55, above the second box's top at 60.
  const auto inkIn = [&](int x1, int x2, int y1, int y2) {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
  };
  EXPECT_TRUE(inkIn(100, 160, 10, 55));
  EXPECT_FALSE(inkIn(0, 100, 0, 55));
  EXPECT_FALSE(inkIn(160, 300, 0, 55));
  EXPECT_TRUE(inkIn(0, 100, 60, 100)) << "unclipped text runs past its rectangle";
}

// The same row of texts written copy by copy and as one row: the same pixels, on a preview picture
// (883 pixels for 885 units), at the page's own size and at a printer's scale.
TEST(Metafile, TextRowIsDrawnExactlyAsItsCopiesWouldBe) {
  // x is the first copy's left edge, step the distance between copies, count the number of copies,
  // and items the number of items the row is expected to record.
  struct Case {
    const char* face;
    int size;
    TFontStyles style;
    std::string text;
    int x, step, count;
    size_t items;
  } cases[] = {{"Times New Roman", 14, 0, ".", 100, 6, 113, 1},  // a dotted line across a page
               {"Arial", 14, 0, ".", -61, 6, 9, 1},              // running in from the left edge
               {"MS Sans Serif", 14, 0, ".", 400, 6, 1, 1},
               {"Times New Roman", 12, fsBold | fsItalic, "ąb", 37, 29, 6, 1},
               {"Arial", 10, fsBold, "ż.", 20, 5, 11, 11}};  // overlapping copies are written one by one
  // Pixels per unit; the page's corner falls on a whole pixel, as in the preview and in print.
  const std::pair<double, double> scales[] = {{883.0 / 885, 1.0}, {1.0, 1.0}, {5.07, 5.07}};
  // Each case draws count copies with TextOut on one page and a single TextOutRow on another. A
  // row that becomes one TTextRowItem keeps the first copy's rectangle, step and count.
  for (const Case& c : cases) {
    TMetafile copies, row;
    for (TMetafile* page : {&copies, &row}) {
      page->SetWidth(885);
      page->SetHeight(1314);
    }
    {
      TMetafileCanvas one(copies), all(row);
      for (TMetafileCanvas* canvas : {&one, &all}) {
        canvas->Brush.Style = TBrushStyle::bsClear;
        canvas->Font.Name = c.face;
        canvas->Font.Size = c.size;
        canvas->Font.Style = c.style;
      }
      for (int i = 0; i < c.count; ++i) one.TextOut(c.x + i * c.step, 486, c.text);
      all.TextOutRow(c.x, 486, c.step, c.count, c.text);
      // After the row, the pen must stand where the last TextOut left it.
      EXPECT_EQ(all.PenPos, one.PenPos) << c.text;
    }
    ASSERT_EQ(row.Items().size(), c.items) << c.face << " " << c.text;
    if (c.items == 1) {
      const auto& item = std::get<TTextRowItem>(row.Items()[0]);
      EXPECT_EQ(item.Rect, std::get<TTextItem>(copies.Items()[0]).Rect);
      EXPECT_EQ(item.Step, c.step);
      EXPECT_EQ(item.Count, c.count);
    }
    for (const auto& scale : scales) {
      // Plain names, not a structured binding: clang cannot capture those in the lambda below.
      const double sx = scale.first, sy = scale.second;
      // Places the page so that its point (x, 486) lands near pixel (40,110), rounded to a whole
      // pixel. For the first case at 5.07 this is 40 - 507 = -467 and round(110 - 2464.02) =
      // -2354.
      const QPointF corner(std::round(40 - c.x * sx), std::round(110 - 486 * sy));
      const auto render = [&](const TMetafile& page) {
        QImage image = White(1100, 260);
        QPainter painter(&image);
        page.Play(painter, QRectF(corner, QSizeF(885 * sx, 1314 * sy)));
        return image;
      };
      const QImage expected = render(copies), drawn = render(row);
      EXPECT_NE(expected, White(1100, 260)) << "the row is in the picture";
      // The count of differing pixels and the worst grey difference only feed the failure message;
      // passing needs exact equality.
      int diff = 0, maxd = 0;
      for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 1100; ++x)
          if (drawn.pixel(x, y) != expected.pixel(x, y)) {
            ++diff;
            maxd = std::max(maxd, std::abs(qGray(drawn.pixel(x, y)) - qGray(expected.pixel(x, y))));
          }
      EXPECT_TRUE(drawn == expected) << c.face << " " << c.text << " at " << sx << " diff " << diff << " max " << maxd;
    }
  }
}

// A page of texts, fills and raster pictures played band by band, each band through a painter
// clipped to it and given its rows, has the pixels of the page played at once: whatever can reach
// a band is drawn into it. A pen's stroke is rasterised differently under a clip, so a page with
// one does not play in bands.
TEST(Metafile, PlayedBandByBandGivesThePixelsOfOnePlay) {
  // The page mixes multi-line, centred and clipped texts, a text with a background, rows of dots,
  // filled rectangles and a stretched bitmap. There are no pen strokes, so it is expected to play
  // in bands.
  TMetafile page;
  page.SetWidth(600);
  page.SetHeight(800);
  {
    TMetafileCanvas canvas(page);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.Name = "Times New Roman";
    canvas.Font.Size = 20;
    canvas.DrawText(TRect{20, 30, 580, 200}, "Pierwsza linia\r\ndruga\r\ntrzecia ąę", DT_LEFT | DT_NOCLIP);
    canvas.Font.Style = fsItalic | fsUnderline;
    canvas.Font.Size = 48;
    canvas.DrawText(TRect{40, 260, 560, 200}, "Żółw", DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    // Three clipped texts at y 330, 367 and 404, each in a box 22 units tall.
    for (int y = 330; y < 420; y += 37) canvas.DrawText(TRect{40, y, 300, y + 22}, "Obcięty tekst", DT_LEFT);
    canvas.Font.Style = 0;
    canvas.Font.Size = 11;
    // Texts whose lines run past their boxes.
    canvas.DrawText(TRect{20, 660, 300, 670}, "jedna\r\ndwie\r\ntrzy", DT_LEFT | DT_NOCLIP);
    canvas.DrawText(TRect{40, 740, 560, 740}, "Środek gąszczu", DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = 0xFFFFFF00u;  // yellow
    canvas.TextOut(300, 400, "z tłem");
    canvas.Brush.Style = TBrushStyle::bsClear;
    // Nine rows of 90 dots, 6 units apart, at y = 430, 441, ... 518. Each starts at 10 + y % 7, so
    // the first row starts at 13.
    for (int y = 430; y < 520; y += 11) canvas.TextOutRow(10 + y % 7, y, 6, 90, ".");
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clRed;
    // Eleven red bars at y = 523, 536, ... 647, each starting at 30 + y / 5: the first starts at
    // 134.
    for (int y = 523; y < 660; y += 13) canvas.Rectangle(30 + y / 5, y, 420, y + 5);
    QImage stamp(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) stamp.setPixel(x, y, qRgb(x * 6, y * 8, 128));
    TBitmap bitmap;
    bitmap.SetImage(stamp);
    // The 40 by 30 gradient is stretched into a 140 by 230 box.
    canvas.StretchDraw(TRect{450, 560, 590, 790}, bitmap);
  }
  EXPECT_TRUE(page.PlaysInBands());
  // The preview's scale (a page of 2,480 units into 1,031 pixels) and the page's own.
  for (const double scale : {1031.0 / 2480, 1.0})
    for (const int band : {1, 7, 64}) {
      // The target starts at (1,1), so the image is the rounded-up page size plus 2. At the
      // preview scale of about 0.4157, this gives 250 + 2 = 252 by 333 + 2 = 335.
      const int w = static_cast<int>(std::ceil(600 * scale)) + 2, h = static_cast<int>(std::ceil(800 * scale)) + 2;
      const QRectF target(1, 1, 600 * scale, 800 * scale);
      QImage once = White(w, h), banded = White(w, h);
      {
        QPainter painter(&once);
        page.Play(painter, target);
      }
      for (int top = 0; top < h; top += band) {
        // bottom is inclusive, and the last band is trimmed to the image height.
        const int bottom = std::min(h, top + band) - 1;
        QPainter painter(&banded);
        painter.setClipRect(QRect(0, top, w, bottom - top + 1));
        // Each band is played through a painter clipped to its rows and told which device rows it
        // covers. The bands together must give exactly the single play's pixels.
        page.Play(painter, target, TDeviceRows{top, bottom});
      }
      EXPECT_NE(once, White(w, h));
      EXPECT_TRUE(banded == once) << "scale " << scale << ", bands of " << band << " rows";
    }

  // A plain line, a clear-brush outline and a 5-wide outline: each one alone must stop the page
  // from playing in bands.
  const std::function<void(TCanvas&)> strokes[] = {[](TCanvas& c) {
                                                     c.MoveTo(10, 500);
                                                     c.LineTo(590, 500);
                                                   },
                                                   [](TCanvas& c) {
                                                     c.Brush.Style = TBrushStyle::bsClear;
                                                     c.Rectangle(100, 520, 250, 640);
                                                   },
                                                   [](TCanvas& c) {
                                                     c.Pen.Width = 5;
                                                     c.Rectangle(100, 520, 250, 640);
                                                   }};
  for (const auto& stroke : strokes) {
    TMetafile stroked;
    {
      TMetafileCanvas canvas(stroked);
      canvas.TextOut(10, 10, "tekst");
      stroke(canvas);
    }
    EXPECT_FALSE(stroked.PlaysInBands());
  }
}

// TextOutRow writes separate copies, each moved by step, when the brush is solid, the font is
// underlined or struck out, or the text holds a tab or a line break. A count of zero or an empty
// text records nothing.
TEST(Canvas, TextRowWithABackgroundOrALineThroughIsWrittenCopyByCopy) {
  struct Case {
    TBrushStyle brush;
    TFontStyles style;
    std::string text;
  } cases[] = {{TBrushStyle::bsSolid, 0, "."},
               {TBrushStyle::bsClear, fsUnderline, "."},
               {TBrushStyle::bsClear, fsStrikeOut, "."},
               {TBrushStyle::bsClear, 0, "a\tb"},
               {TBrushStyle::bsClear, 0, "a\r\nb"}};
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    canvas.Brush.Style = c.brush;
    canvas.Font.Style = c.style;
    canvas.TextOutRow(10, 20, 6, 3, c.text);
    ASSERT_EQ(canvas.items.size(), 3u) << c.text;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(std::get<TTextItem>(canvas.items[i]).Rect.Left, 10 + 6 * i);
  }
  RecordingCanvas none;
  none.TextOutRow(10, 20, 6, 0, ".");
  none.TextOutRow(10, 20, 6, 3, "");
  EXPECT_TRUE(none.items.empty());
}

// Our decoder must stay within 2 per channel of Qt's decoder, for both colour and greyscale
// sources. Qt's result is converted to RGB32 so both images share one pixel layout, and shifts 0,
// 8 and 16 select blue, green and red.
TEST(Jpeg, DecodesColourAndGreyLikeQt) {
  QImage colour(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) colour.setPixel(x, y, qRgb(x * 4, y * 5, 128));
  const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
  for (const QImage& source : {colour, grey}) {
    const std::string bytes = JpegBytes(source);
    QImage ours;
    ASSERT_TRUE(DecodeJpeg(bytes, ours));
    const QImage qts = QImage::fromData(QByteArray::fromStdString(bytes), "JPG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ours.size(), qts.size());
    int worst = 0;
    for (int y = 0; y < ours.height(); ++y)
      for (int x = 0; x < ours.width(); ++x)
        for (int shift : {0, 8, 16})
          worst = std::max(worst,
                           std::abs(int((ours.pixel(x, y) >> shift) & 0xFF) - int((qts.pixel(x, y) >> shift) & 0xFF)));
    EXPECT_LE(worst, 2);
  }
}

// Empty bytes, non-JPEG bytes and a file cut to 20 bytes must all return false and leave the image
// null. A load that fails leaves the TJPEGImage empty, and for a missing file LastError reports 2.
TEST(Jpeg, BadFilesFailWithoutHarm) {
  TestFolders folders;
  const std::string good = JpegBytes(White(32, 32));
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""}, {"not a picture", "to nie jest obraz"}, {"header only", good.substr(0, 20)}};
  for (const auto& [what, bytes] : cases) {
    QImage image;
    EXPECT_FALSE(DecodeJpeg(bytes, image)) << what;
    EXPECT_TRUE(image.isNull()) << what;
  }
  TJPEGImage jpeg;
  EXPECT_FALSE(jpeg.LoadFromFile(folders.Root() + "/brak.jpg"));
  EXPECT_EQ(LastError(), 2);
  WriteBytes(folders.Root() + "/zly.jpg", "xyz");
  EXPECT_FALSE(jpeg.LoadFromFile(folders.Root() + "/zly.jpg"));
  EXPECT_TRUE(jpeg.Empty());
}

// JpegSize reads only the header. Half a file still gives its size, but 20 bytes, text, a missing
// file or an empty name fail.
TEST(Jpeg, SizeComesFromTheHeaderAlone) {
  TestFolders folders;
  QImage pattern(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) pattern.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
  const std::string colour = JpegBytes(pattern);
  const std::string grey = JpegBytes(White(7, 300).convertToFormat(QImage::Format_Grayscale8));
  WriteBytes(folders.Root() + "/kolor.jpg", colour);
  WriteBytes(folders.Root() + "/szary.jpg", grey);
  // Everything after the header may be missing: the size is read without decoding the picture.
  WriteBytes(folders.Root() + "/uciety.jpg", colour.substr(0, colour.size() / 2));
  WriteBytes(folders.Root() + "/naglowek.jpg", colour.substr(0, 20));
  WriteBytes(folders.Root() + "/tekst.jpg", "to nie jest obraz");
  const struct {
    const char* name;
    bool read;
    QSize size;
  } cases[] = {{"kolor.jpg", true, {64, 48}},
               {"szary.jpg", true, {7, 300}},
               {"uciety.jpg", true, {64, 48}},
               {"naglowek.jpg", false, {}},
               {"tekst.jpg", false, {}},
               {"brak.jpg", false, {}},
               {"", false, {}}};
  for (const auto& c : cases) {
    // -5 by -5 marks the size as untouched, so the case checks also prove that a failure leaves
    // size unchanged.
    QSize size(-5, -5);
    EXPECT_EQ(JpegSize(folders.Root() + "/" + c.name, size), c.read) << c.name;
    EXPECT_EQ(size, c.read ? c.size : QSize(-5, -5)) << c.name;
  }
  QSize size;
  EXPECT_FALSE(JpegSize(folders.Root() + "/brak.jpg", size));
  EXPECT_EQ(LastError(), 2);
  // The shipped form reports 716 by 1053, the same size the full load in the next test gives.
  EXPECT_TRUE(JpegSize(Program("formularze/swiadectwo_str1.jpg"), size));
  EXPECT_EQ(size, QSize(716, 1053));
}

TEST(Jpeg, LoadsTheBlankFormsOfTheDocumentWindows) {
  TJPEGImage jpeg;
  ASSERT_TRUE(jpeg.LoadFromFile(Program("formularze/swiadectwo_str1.jpg")));
  EXPECT_EQ(jpeg.Width(), 716);
  EXPECT_EQ(jpeg.Height(), 1053);
}

// The emblem loads, is taller than it is wide, and stretches into an SVG picture item painted
// through PaintItems. More than a tenth of the 16,800 pixels, so over 1,680, must be darker than
// grey 64, while the corner stays white.
TEST(Emf, EmblemIsReadAndDrawnAsVector) {
  TEmfImage emblem;
  ASSERT_TRUE(emblem.LoadFromFile(Program("grafika/orzel.emf")));
  EXPECT_GT(emblem.Width(), 0);
  EXPECT_GT(emblem.Height(), emblem.Width()) << "the emblem stands upright";
  const TPictureItem picture = emblem.StretchedInto(TRect{0, 0, 120, 140});
  ASSERT_TRUE(picture.Svg);
  const TDrawItem item = picture;
  QImage image = White(120, 140);
  QPainter painter(&image);
  PaintItems(painter, std::span(&item, 1));
  painter.end();
  int ink = 0;
  for (int y = 0; y < 140; ++y)
    for (int x = 0; x < 120; ++x) ink += qGray(image.pixel(x, y)) < 64;
  EXPECT_GT(ink, 120 * 140 / 10) << "the eagle's body";
  EXPECT_EQ(At(image, 0, 0), clWhite);
}

TEST(Emf, NotAMetafileIsRefused) {
  TestFolders folders;
  std::string svg;
  // Empty input and 200 bytes of 0x01 are both refused.
  EXPECT_FALSE(EmfToSvg("", svg));
  EXPECT_FALSE(EmfToSvg(std::string(200, '\x01'), svg));
  WriteBytes(folders.Root() + "/zly.emf", "nie metaplik");
  TEmfImage emf;
  EXPECT_FALSE(emf.LoadFromFile(folders.Root() + "/zly.emf"));
  EXPECT_TRUE(emf.Empty());
}

// TPicture chooses the graphic class by extension, in either letter case as ".JPG" shows, and
// ToImage returns an image the size of that graphic.
TEST(Picture, KindFollowsTheExtension) {
  TestFolders folders;
  WriteBytes(folders.Root() + "/a.JPG", JpegBytes(White(8, 6)));
  const std::pair<std::string, std::function<bool(const TGraphic*)>> cases[] = {
      {Program("grafika/m_p.bmp"), [](const TGraphic* g) { return dynamic_cast<const TBitmap*>(g) != nullptr; }},
      {folders.Root() + "/a.JPG", [](const TGraphic* g) { return dynamic_cast<const TJPEGImage*>(g) != nullptr; }},
      {Program("grafika/orzel.emf"), [](const TGraphic* g) { return dynamic_cast<const TEmfImage*>(g) != nullptr; }},
  };
  for (const auto& [path, isRightKind] : cases) {
    TPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(path)) << path;
    EXPECT_TRUE(isRightKind(picture.Graphic())) << path;
    const QImage image = picture.ToImage();
    EXPECT_EQ(image.size(), QSize(picture.Graphic()->Width(), picture.Graphic()->Height())) << path;
  }
}
