#include "platform/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/Emf.h"
#include "platform/Files.h"
#include "platform/Jpeg.h"

namespace platform {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Far larger than any page; keeps absurd sizes from a calibration file away from the font engine.
constexpr int kMaxPixelSize = 4096;
// The space a row keeps between the ink of its copies, in units.
constexpr int kInkGap = 2;
// The line width drawText gives a line it must not wrap.
constexpr double kUnlimitedLineWidth = 0x01000000;

// The 96 dpi screen every page is measured on.
const QImage& ReferenceDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(kScreenDpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
  }();
  return device;
}

// Windows breaks lines at CR LF, CR or LF; Qt at LF.
QString LineBreaksToLf(const std::string& text) {
  QString s = Q(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

int LineCount(const std::string& text) {
  const QString s = LineBreaksToLf(text);
  return static_cast<int>(s.count(QLatin1Char('\n'))) + 1;
}

int Clamp32(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

QRectF ToQRectF(const TRect& r) {
  return QRectF(r.Left, r.Top, static_cast<double>(r.Right) - r.Left, static_cast<double>(r.Bottom) - r.Top);
}

// The font and colour last set on the painter, and the glyphs of the last row's text: a page sets
// them far less often than it draws a text, and building a font or laying out a text is the costly
// part.
struct TextState {
  std::optional<TCanvasFont> font;
  std::optional<std::pair<TCanvasFont, std::string>> rowText;
  QList<QGlyphRun> rowGlyphs;
};

void SetTextFont(QPainter& p, const TCanvasFont& font, TextState& state) {
  if (state.font && *state.font == font) return;
  p.setFont(font.ToQFont());
  p.setPen(QColor::fromRgba(font.Color));
  state.font = font;
}

void PaintText(QPainter& p, const TTextItem& t, TextState& state) {
  if (t.Clip && (t.Clip->Right <= t.Clip->Left || t.Clip->Bottom <= t.Clip->Top)) return;  // clipped away
  SetTextFont(p, t.Font, state);
  const bool clipped = t.Clip.has_value();
  if (clipped) {
    p.save();
    p.setClipRect(ToQRectF(*t.Clip), Qt::IntersectClip);
  }
  int flags = Qt::TextDontClip;
  double x = t.Rect.Left, w = static_cast<double>(t.Rect.Right) - t.Rect.Left;
  switch (t.Alignment) {
    case TAlignment::taLeftJustify:
      flags |= Qt::AlignLeft;
      break;
    case TAlignment::taCenter:
      flags |= Qt::AlignHCenter;
      break;
    case TAlignment::taRightJustify:
      flags |= Qt::AlignRight;
      break;
  }
  double y = t.Rect.Top, h = static_cast<double>(t.Rect.Bottom) - t.Rect.Top;
  flags |= t.VCentre ? Qt::AlignVCenter : Qt::AlignTop;
  if (t.SingleLine) flags |= Qt::TextSingleLine;
  // An inverted rectangle still places the text by its edge (or middle) as Windows does.
  if (w < 0) {
    x = t.Alignment == TAlignment::taLeftJustify    ? t.Rect.Left
        : t.Alignment == TAlignment::taRightJustify ? t.Rect.Right
                                                    : t.Rect.Left + w / 2;
    w = 0;
  }
  if (h < 0) {
    y = t.VCentre ? t.Rect.Top + h / 2 : t.Rect.Top;
    h = 0;
  }
  const QRectF box(x, y, w, h);
  const QString text = LineBreaksToLf(t.Text);
  if (t.Background) p.fillRect(p.boundingRect(box, flags, text), QColor::fromRgba(*t.Background));
  p.drawText(box, flags, text);
  if (clipped) p.restore();
}

// The glyphs of one line of text as drawText lays it out from a box's top-left corner (left-aligned,
// top-aligned, one line, not clipped), relative to that corner.
QList<QGlyphRun> LineGlyphs(QPainter& p, const QString& text) {
  QTextLayout layout(text, p.font(), p.device());
  QTextOption option;
  option.setTextDirection(p.layoutDirection());
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLineWidth(kUnlimitedLineWidth);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
  return layout.glyphRuns();
}

// Every copy of the row in one glyph run per run of the text.
void PaintTextRow(QPainter& p, const TTextRowItem& r, TextState& state) {
  if (r.Count <= 0) return;
  SetTextFont(p, r.Font, state);
  if (!state.rowText || state.rowText->first != r.Font || state.rowText->second != r.Text) {
    state.rowGlyphs = LineGlyphs(p, Q(r.Text));
    state.rowText.emplace(r.Font, r.Text);
  }
  for (const QGlyphRun& run : state.rowGlyphs) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> offsets = run.positions();
    QList<quint32> allGlyphs;
    QList<QPointF> allPositions;
    allGlyphs.reserve(glyphs.size() * r.Count);
    allPositions.reserve(offsets.size() * r.Count);
    for (int i = 0; i < r.Count; ++i) {
      const QPointF corner(static_cast<double>(r.Rect.Left) + static_cast<double>(i) * r.Step, r.Rect.Top);
      for (qsizetype g = 0; g < glyphs.size() && g < offsets.size(); ++g) {
        allGlyphs.push_back(glyphs[g]);
        allPositions.push_back(corner + offsets[g]);
      }
    }
    QGlyphRun copies = run;
    copies.setGlyphIndexes(allGlyphs);
    copies.setPositions(allPositions);
    p.drawGlyphRun(QPointF(0, 0), copies);
  }
}

QPen ToQPen(const TPen& pen) {
  if (pen.Style == TPenStyle::psClear) return QPen(Qt::NoPen);
  QPen q(QColor::fromRgba(pen.Color));
  q.setWidth(std::max(0, pen.Width));  // 0: one device pixel, as Windows draws it
  q.setCapStyle(Qt::FlatCap);
  q.setJoinStyle(Qt::MiterJoin);
  return q;
}

// Windows draws a pen along pixel centres, from the first pixel up to but not including the last
// one. With flat caps the same line is the one through the pixel centres, moved back half a unit
// along its direction; this holds on any scale.
void PaintLine(QPainter& p, const TLineItem& l) {
  if (l.Pen.Style == TPenStyle::psClear || l.From == l.To) return;
  const QPointF from(l.From.X, l.From.Y), to(l.To.X, l.To.Y);
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  const QPointF shift = QPointF(0.5, 0.5) - d * (0.5 / length);
  p.save();
  p.setPen(ToQPen(l.Pen));
  p.drawLine(from + shift, to + shift);
  p.restore();
}

void PaintRectangle(QPainter& p, const TRectangleItem& r) {
  const QRectF outer = ToQRectF(r.Rect).normalized();
  p.save();
  if (r.Brush.Style == TBrushStyle::bsSolid) p.fillRect(outer, QColor::fromRgba(r.Brush.Color));
  if (r.Pen.Style != TPenStyle::psClear && outer.width() >= 1 && outer.height() >= 1) {
    p.setPen(ToQPen(r.Pen));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer.adjusted(0.5, 0.5, -0.5, -0.5));
  }
  p.restore();
}

void PaintPicture(QPainter& p, const TPictureItem& pic) {
  const QRectF target = ToQRectF(pic.Rect);
  p.save();
  if (pic.Svg) {
    pic.Svg->render(&p, target);
  } else if (!pic.Image.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, pic.Image);
  }
  p.restore();
}

}  // namespace

// ---- fonts

int TCanvasFont::PixelSize() const {
  const int64_t points = Size < 0 ? -static_cast<int64_t>(Size) : Size;
  const int64_t pixels = (points * kScreenDpi + 36) / 72;
  return static_cast<int>(std::clamp<int64_t>(pixels, 1, kMaxPixelSize));
}

QFont TCanvasFont::ToQFont() const {
  QFont font(Q(Name));
  font.setPixelSize(PixelSize());
  font.setBold(Style & fsBold);
  font.setItalic(Style & fsItalic);
  font.setUnderline(Style & fsUnderline);
  font.setStrikeOut(Style & fsStrikeOut);
  return font;
}

void MakePaintable(QImage& image) {
  if (image.isNull() || image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied)
    return;
  image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

namespace {

// How far the lines of a font can reach, in page units: a line's spacing or its cell, whichever is
// taller. A page uses few fonts, so the ones already measured are kept.
class FontReach {
 public:
  double Line(const TCanvasFont& font) {
    for (const auto& [f, line] : lines_)
      if (f == font) return line;
    const QFontMetricsF m(font.ToQFont());
    const double line = std::max(m.lineSpacing(), m.height());
    lines_.emplace_back(font, line);
    return line;
  }

 private:
  std::vector<std::pair<TCanvasFont, double>> lines_;
};

// As many lines as the text can break into: every control character and every Unicode line or
// paragraph separator counted as a break, whatever the drawing makes of it.
int PossibleLines(const std::string& text) {
  int lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20) ++lines;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) ++lines;
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
      ++lines;
  }
  return lines;
}

struct Rows {
  double top, bottom;
};
constexpr Rows kEveryRow{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

// A text's lines run down from its box's top or stand around its middle; either way they stay
// within its lines' height of the box's edges. A further line and the font's size cover ink
// outside the glyphs' cells (accents, underlines, italics).
Rows TextRows(const TRect& box, const TCanvasFont& font, int lines, FontReach& reach) {
  const double line = reach.Line(font);
  const double around = static_cast<double>(lines) * line + line + font.PixelSize() + 2;
  return {std::min<double>(box.Top, box.Bottom) - around, std::max<double>(box.Top, box.Bottom) + around};
}

Rows Around(const TRect& r, double margin) {
  return {std::min<double>(r.Top, r.Bottom) - margin, std::max<double>(r.Top, r.Bottom) + margin};
}

// The page rows an item's ink can reach, never fewer than it does.
Rows ItemRows(const TDrawItem& item, FontReach& reach) {
  return std::visit(
      [&reach](const auto& i) -> Rows {
        using T = std::decay_t<decltype(i)>;
        if constexpr (std::is_same_v<T, TTextItem>) {
          if (i.Clip) return Around(*i.Clip, 1);
          return TextRows(i.Rect, i.Font, PossibleLines(i.Text), reach);
        } else if constexpr (std::is_same_v<T, TTextRowItem>) {
          return TextRows(i.Rect, i.Font, PossibleLines(i.Text), reach);
        } else if constexpr (std::is_same_v<T, TLineItem>) {
          const double margin = std::max(1, i.Pen.Width) + 2.0;
          return {std::min(i.From.Y, i.To.Y) - margin, std::max(i.From.Y, i.To.Y) + margin};
        } else if constexpr (std::is_same_v<T, TRectangleItem>) {
          return Around(i.Rect, std::max(1, i.Pen.Width) + 2.0);
        } else {
          // A vector picture may draw outside its box.
          return i.Svg ? kEveryRow : Around(i.Rect, 2);
        }
      },
      item);
}

}  // namespace

void PaintItems(QPainter& painter, std::span<const TDrawItem> items, std::optional<TDeviceRows> rows) {
  // Only a scale and a shift keep rows rows.
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxScale) rows.reset();
  FontReach reach;
  const auto reaches = [&](const TDrawItem& item) {
    const Rows r = ItemRows(item, reach);
    double top = r.top * transform.m22() + transform.dy(), bottom = r.bottom * transform.m22() + transform.dy();
    if (top > bottom) std::swap(top, bottom);
    // A pixel's worth more for rounding and smoothing at the edges.
    return !(bottom + 2 < rows->Top || top - 2 > rows->Bottom + 1);
  };
  painter.save();
  TextState state;
  for (const TDrawItem& item : items) {
    if (rows && !reaches(item)) continue;
    std::visit(
        [&painter, &state](const auto& i) {
          using T = std::decay_t<decltype(i)>;
          if constexpr (std::is_same_v<T, TTextItem>)
            PaintText(painter, i, state);
          else if constexpr (std::is_same_v<T, TTextRowItem>)
            PaintTextRow(painter, i, state);
          else if constexpr (std::is_same_v<T, TLineItem>)
            PaintLine(painter, i);
          else if constexpr (std::is_same_v<T, TRectangleItem>)
            PaintRectangle(painter, i);
          else
            PaintPicture(painter, i);
        },
        item);
  }
  painter.restore();
}

bool PaintsAlikeClipped(std::span<const TDrawItem> items) {
  return std::none_of(items.begin(), items.end(), [](const TDrawItem& item) {
    if (const auto* line = std::get_if<TLineItem>(&item)) return line->Pen.Style != TPenStyle::psClear;
    if (const auto* rect = std::get_if<TRectangleItem>(&item)) return rect->Pen.Style != TPenStyle::psClear;
    if (const auto* picture = std::get_if<TPictureItem>(&item)) return picture->Svg != nullptr;
    return false;
  });
}

// ---- pictures

bool TBitmap::LoadFromFile(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) {
    SetLastError(EINVAL);
    return false;
  }
  image_ = image;
  return true;
}

TPictureItem TBitmap::StretchedInto(const TRect& rect) const { return TPictureItem{rect, image_, nullptr}; }

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

bool TPicture::LoadFromFile(const std::string& path) {
  const auto dot = path.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::unique_ptr<TGraphic> graphic;
  if (ext == "jpg" || ext == "jpeg")
    graphic = std::make_unique<TJPEGImage>();
  else if (ext == "emf")
    graphic = std::make_unique<TEmfImage>();
  else
    graphic = std::make_unique<TBitmap>();
  if (!graphic->LoadFromFile(path)) return false;
  graphic_ = std::move(graphic);
  return true;
}

QImage TPicture::ToImage() const {
  if (!graphic_ || graphic_->Empty()) return QImage();
  const TPictureItem picture = graphic_->StretchedInto(TRect{0, 0, graphic_->Width(), graphic_->Height()});
  if (!picture.Svg) return picture.Image;
  const TDrawItem item = picture;
  QImage image(graphic_->Width(), graphic_->Height(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintItems(painter, std::span(&item, 1));
  return image;
}

// ---- canvas

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

namespace {
constexpr size_t kKeptFonts = 4, kKeptRowTexts = 8;

// Moves the element at `found` to the front, or puts `made()` there and drops the last beyond
// `kept`; returns the front.
template <typename T, typename Make>
T& KeepFirst(std::vector<T>& kept, typename std::vector<T>::iterator found, size_t most, Make&& made) {
  if (found == kept.end()) {
    kept.insert(kept.begin(), made());
    if (kept.size() > most) kept.pop_back();
  } else {
    std::rotate(kept.begin(), found, found + 1);
  }
  return kept.front();
}
}  // namespace

const QFontMetrics& TCanvas::Metrics() const {
  const auto found =
      std::find_if(metrics_.begin(), metrics_.end(), [this](const FontMetrics& m) { return m.font == Font; });
  return *KeepFirst(metrics_, found, kKeptFonts, [this] {
            return FontMetrics{Font, std::make_shared<QFontMetrics>(Font.ToQFont(), &ReferenceDevice())};
          }).metrics;
}

int TCanvas::TextWidth(const std::string& text) const { return Metrics().horizontalAdvance(Q(text)); }

int TCanvas::TextHeight(const std::string&) const { return Metrics().height(); }

TTextMetric TCanvas::TextMetrics() const {
  const QFontMetrics& m = Metrics();
  TTextMetric tm;
  tm.tmAscent = m.ascent();
  tm.tmDescent = m.descent();
  tm.tmHeight = m.height();
  tm.tmInternalLeading = std::max(0, tm.tmHeight - Font.PixelSize());
  return tm;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (text.empty()) return;
  const QFontMetrics& m = Metrics();
  TTextItem item;
  item.Text = text;
  item.Font = Font;
  item.Rect = TRect{x, y, Clamp32(int64_t{x} + m.horizontalAdvance(Q(text))), Clamp32(int64_t{y} + m.height())};
  item.SingleLine = true;
  if (Brush.Style == TBrushStyle::bsSolid) item.Background = Brush.Color;
  PenPos = TPoint{item.Rect.Right, y};
  Emit(std::move(item));
}

void TCanvas::TextOutRow(int x, int y, int step, int count, const std::string& text) {
  if (text.empty() || count <= 0) return;
  const QFontMetrics& m = Metrics();
  const auto found = std::find_if(rowWidths_.begin(), rowWidths_.end(),
                                  [&](const RowWidths& w) { return w.font == Font && w.text == text; });
  const RowWidths& widths = KeepFirst(rowWidths_, found, kKeptRowTexts, [&] {
    const QString q = Q(text);
    return RowWidths{Font, text, m.boundingRect(q).width(), m.horizontalAdvance(q)};
  });
  // A background, a line under or through the text, control characters (line breaks, tabs) and
  // copies whose ink comes closer than kInkGap units are drawn copy by copy, as drawText draws
  // them: ink drawn over ink blends differently from ink drawn at once.
  const bool plain =
      Brush.Style != TBrushStyle::bsSolid && !(Font.Style & (fsUnderline | fsStrikeOut)) &&
      std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }) &&
      step >= widths.ink + kInkGap;
  if (!plain) {
    for (int64_t i = 0; i < count; ++i) TextOut(Clamp32(x + i * step), y, text);
    return;
  }
  const int width = widths.advance;
  TTextRowItem item;
  item.Text = text;
  item.Font = Font;
  item.Rect = TRect{x, y, Clamp32(int64_t{x} + width), Clamp32(int64_t{y} + m.height())};
  item.Step = step;
  item.Count = count;
  PenPos = TPoint{Clamp32(x + int64_t{count - 1} * step + width), y};
  Emit(std::move(item));
}

int TCanvas::DrawText(const TRect& rect, const std::string& text, unsigned format) {
  if (text.empty()) return 0;
  TTextItem item;
  item.Text = text;
  item.Font = Font;
  item.Rect = rect;
  item.Alignment = (format & DT_CENTER)  ? TAlignment::taCenter
                   : (format & DT_RIGHT) ? TAlignment::taRightJustify
                                         : TAlignment::taLeftJustify;
  item.SingleLine = format & DT_SINGLELINE;
  item.VCentre = item.SingleLine && (format & DT_VCENTER);
  if (!(format & DT_NOCLIP)) item.Clip = rect;
  if (Brush.Style == TBrushStyle::bsSolid) item.Background = Brush.Color;
  const int height = item.SingleLine ? Metrics().height() : Metrics().height() * LineCount(text);
  Emit(std::move(item));
  return height;
}

void TCanvas::MoveTo(int x, int y) { PenPos = TPoint{x, y}; }

void TCanvas::LineTo(int x, int y) {
  Emit(TLineItem{PenPos, TPoint{x, y}, Pen});
  PenPos = TPoint{x, y};
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) { Emit(TRectangleItem{TRect{x1, y1, x2, y2}, Pen, Brush}); }

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
  if (graphic.Empty()) return;
  Emit(graphic.StretchedInto(rect));
}

}  // namespace platform
