// Drawing the way the program's pages are drawn: a canvas with a font, a pen and a brush, texts,
// lines, rectangles and stretched pictures, measured on the screen at a fixed 96 dpi.
#pragma once

#include <QImage>
#include <QRgb>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

class QFont;
class QFontMetrics;
class QPainter;
class QRectF;
class QSvgRenderer;

namespace platform {

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

using TColor = QRgb;
constexpr TColor clBlack = 0xFF000000u;
constexpr TColor clRed = 0xFFFF0000u;
constexpr TColor clWhite = 0xFFFFFFFFu;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;  // a set of TFontStyle

// The resolution of the reference device: one page unit is one pixel of a 96 dpi screen.
constexpr int kScreenDpi = 96;

// A canvas font: face, size in points and style.
struct TCanvasFont {
  std::string Name = "MS Sans Serif";
  int Size = 8;
  TFontStyles Style = 0;
  TColor Color = clBlack;
  // Character height in page units: Size points at 96 dpi, rounded as MulDiv rounds.
  int PixelSize() const;
  QFont ToQFont() const;
  bool operator==(const TCanvasFont&) const = default;
};

enum class TPenStyle { psSolid, psClear };
struct TPen {
  TColor Color = clBlack;
  TPenStyle Style = TPenStyle::psSolid;
  int Width = 1;
  bool operator==(const TPen&) const = default;
};

enum class TBrushStyle { bsSolid, bsClear };
struct TBrush {
  TBrushStyle Style = TBrushStyle::bsSolid;
  TColor Color = clWhite;
  bool operator==(const TBrush&) const = default;
};

// The text metrics the drawing needs (GetTextMetrics), in page units.
struct TTextMetric {
  int tmHeight = 0;  // ascent + descent: the cell height, internal leading included
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
};

// DrawText formats, numbered as Windows numbers them.
enum : unsigned {
  DT_TOP = 0,
  DT_LEFT = 0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_SINGLELINE = 0x20,
  DT_NOCLIP = 0x100,
};

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

// What a canvas draws, in page units.
struct TTextItem {
  std::string Text;
  TCanvasFont Font;
  TRect Rect;  // the formatting rectangle; its top-left corner is the position of a TextOut
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool SingleLine = false;           // line breaks are not kept
  bool VCentre = false;              // one line, centred between Top and Bottom
  std::optional<TRect> Clip;         // none: the text may run outside Rect
  std::optional<TColor> Background;  // painted behind the text (solid brush); none: transparent
};

// One line of text written Count times along a row, each copy Step units right of the one before:
// drawn as one glyph run, exactly where as many TextOut calls would put the copies.
struct TTextRowItem {
  std::string Text;
  TCanvasFont Font;
  TRect Rect;  // the first copy's box, as TextOut gives it
  int Step = 0;
  int Count = 0;
};

struct TLineItem {
  TPoint From, To;
  TPen Pen;
};

struct TRectangleItem {
  TRect Rect;
  TPen Pen;
  TBrush Brush;
};

struct TPictureItem {
  TRect Rect;
  QImage Image;                       // a raster picture, or
  std::shared_ptr<QSvgRenderer> Svg;  // a vector picture
};

using TDrawItem = std::variant<TTextItem, TTextRowItem, TLineItem, TRectangleItem, TPictureItem>;

// Converts a picture that a painter cannot draw on (indexed colours, one bit) to one it can.
void MakePaintable(QImage& image);

// Draws items in order onto a painter whose coordinates are page units; the painter's own state is
// kept. With rows (device pixel rows, top and bottom included), only the items whose ink may reach
// those rows are drawn: a caller that clips the painter to them gets the pixels that drawing every
// item gives there.
struct TDeviceRows {
  int Top = 0, Bottom = 0;
};
void PaintItems(QPainter& painter, std::span<const TDrawItem> items, std::optional<TDeviceRows> rows = std::nullopt);
// Whether the items come out alike through a clipped painter and an unclipped one, within the
// clip: texts, fills and raster pictures do; a pen's stroke (a line, an outline) and a vector
// picture need not, as a clip changes how they are rasterised.
bool PaintsAlikeClipped(std::span<const TDrawItem> items);

// A picture that can be loaded from a file and stretched onto a canvas.
class TGraphic {
 public:
  virtual ~TGraphic() = default;
  // False when the file cannot be read or is no picture of this kind (LastError() holds the code).
  virtual bool LoadFromFile(const std::string& path) = 0;
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The item that stretches this picture into rect.
  virtual TPictureItem StretchedInto(const TRect& rect) const = 0;
};

// A raster picture (BMP, PNG ...) held as a QImage.
class TBitmap : public TGraphic {
 public:
  bool LoadFromFile(const std::string& path) override;
  bool Empty() const override { return image_.isNull(); }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  TPictureItem StretchedInto(const TRect& rect) const override;
  const QImage& Image() const { return image_; }
  void SetImage(const QImage& image) { image_ = image; }

 private:
  QImage image_;
};

// Any picture, its kind chosen by the file's extension: .jpg/.jpeg (JPEG), .emf (enhanced
// metafile, drawn as vector), anything else a bitmap.
class TPicture {
 public:
  TPicture();
  ~TPicture();
  bool LoadFromFile(const std::string& path);
  // Null until a file has been loaded.
  const TGraphic* Graphic() const { return graphic_.get(); }
  // The picture as pixels at its own size; null when there is none.
  QImage ToImage() const;

 private:
  std::unique_ptr<TGraphic> graphic_;
};

// The drawing surface: font, pen and brush carry over from one call to the next.
class TCanvas {
 public:
  TCanvas();
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TCanvasFont Font;
  TPen Pen;
  TBrush Brush;
  TPoint PenPos;

  // Measured with the current font on the 96 dpi reference device.
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;
  TTextMetric TextMetrics() const;

  // Writes one line with its top-left corner at (x, y); not clipped.
  void TextOut(int x, int y, const std::string& text);
  // Writes one line count times from (x, y) rightwards, step units apart: the same as that many
  // TextOut calls, recorded as one item.
  void TextOutRow(int x, int y, int step, int count, const std::string& text);
  // DrawTextA: DT_LEFT/DT_CENTER/DT_RIGHT at the top of rect, line breaks kept, clipped to rect
  // unless DT_NOCLIP; DT_SINGLELINE | DT_VCENTER centres one line vertically. Returns the height
  // of the text.
  int DrawText(const TRect& rect, const std::string& text, unsigned format);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Outline in the pen, inside filled with the brush (none when the brush is clear).
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  void StretchDraw(const TRect& rect, const TGraphic& graphic);

 protected:
  virtual void Emit(TDrawItem item) = 0;

 private:
  const QFontMetrics& Metrics() const;
  // A page switches between a few fonts (a field's, the dots'), and building metrics or laying out
  // a text is the costly part of measuring: the last fonts' metrics are kept, the last used first,
  // and so are the widths of the texts written in rows.
  struct FontMetrics {
    TCanvasFont font;
    std::shared_ptr<QFontMetrics> metrics;
  };
  mutable std::vector<FontMetrics> metrics_;
  struct RowWidths {
    TCanvasFont font;
    std::string text;
    int ink = 0, advance = 0;
  };
  std::vector<RowWidths> rowWidths_;
};

}  // namespace platform
