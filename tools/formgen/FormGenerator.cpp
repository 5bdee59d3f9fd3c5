/*
 * Renders a document's form assets from its layout table with Qt. These are the calibration file,
 * per page a JPEG window picture and a BMP preview picture, and shared pictures such as the emblem
 * metafile, stamp bitmap and program icons. PaintBlankPage is the common painter: with a painter
 * already scaled to page units, it draws paper, decorations, dots, frames, the faint emblem, the
 * band and the stamp place, and leaves controls and printed texts out. Texts are placed through
 * PrintedTextBox and print_rules, so pictures match the print. LayoutWarnings and
 * WriteDebugOverlay measure texts against their boxes. Every file goes through SaveBytes, and each
 * entry point stops at the first failure with a message in error.
 */
#include "FormGenerator.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSaveFile>
#include <QTransform>
#include <cmath>

#include "CalibrationWriter.h"
#include "Emblem.h"
#include "ProgramPictures.h"
#include "layout/PrintRules.h"

namespace formgen {
namespace {

using layout_table::Kind;
using layout_table::Object;

const QColor kPaper(255, 253, 245);
const QColor kInk(0, 0, 0);
const QColor kRule(58, 58, 58);
const QColor kFaint(215, 215, 215);  // emblem and stamp place: the print draws them
const QColor kDesk(138, 138, 138);
const QColor kShadow(92, 92, 92);
const QColor kBandRed(212, 33, 61);

constexpr int kDotsPerMetre96 = 3780;  // 96 dpi: a font of N points is N x 96 / 72 page units

enum class Target {
  Window,   // the document window shows the labels over the picture
  Preview,  // the main window draws the printed objects over the picture
  Overlay,  // check picture
};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The 96 dpi resolution makes Qt turn point sizes into pixels as the print does: a 12-point font
// is 16 units, 12 × 96 / 72.
QImage NewImage(int width, int height, const QColor& fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMetre96);
  image.setDotsPerMeterY(kDotsPerMetre96);
  image.fill(fill);
  return image;
}

QFont FieldFont(const char* face, int size, bool bold, bool italic, bool underline, bool strikeout) {
  QFont font(Utf8(face));
  // The serif hint picks a serif fallback when the named face is not installed.
  font.setStyleHint(QFont::Serif);
  font.setPointSize(size);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strikeout);
  return font;
}

QFont FieldFont(const Object& o) { return FieldFont(o.font, o.size, o.bold, o.italic, o.underline, o.strikeout); }

// The box the print fills with a text.
QRectF PrintedTextBox(const Object& o, const QFontMetrics& metrics) {
  // The top comes from the bottom edge, the font height and the size, so texts hang from y2 as in
  // print, whatever the box's y1.
  const int top = print_rules::TextTop(o.y2, metrics.height(), o.size);
  return QRectF(o.x1, top, o.x2 - o.x1, o.y2 - top);
}

// Alignment codes 0 and 3 are left and 2 is right; any other value is centred. All are top-aligned
// because the box already starts at the text top.
int AlignmentFlags(int align) {
  switch (align) {
    case 0:
    case 3:
      return Qt::AlignLeft | Qt::AlignTop;
    case 2:
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignHCenter | Qt::AlignTop;
  }
}

// A text placed and clipped as the print places it.
void DrawFieldText(QPainter& p, const Object& o, const QString& text, const QColor& colour) {
  p.save();
  p.setFont(FieldFont(o));
  p.setPen(colour);
  const QRectF box = PrintedTextBox(o, p.fontMetrics());
  // Intersects with any existing clip, so overlong text is cut at the box edge as on paper.
  p.setClipRect(box, Qt::IntersectClip);
  p.drawText(box, AlignmentFlags(o.align), text);
  p.restore();
}

// Dots as the print draws them.
void DrawDottedLine(QPainter& p, const Object& o) {
  using namespace print_rules;
  p.save();
  p.setFont(FieldFont(o.font, kDotSize, false, false, false, false));
  p.setPen(kInk);
  // One "." every kDotSpacing units while x < x2, so the last dot starts before x2. Each dot is
  // raised kDotRaise above the bottom.
  for (int x = o.x1; x < o.x2; x += kDotSpacing) {
    p.drawText(QRectF(x, o.y2 - kDotRaise, 40, 40), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("."));
  }
  p.restore();
}

void DrawDecoration(QPainter& p, const Object& o) {
  // A non-empty text is drawn as text. Otherwise the object is a rule: a line when its width or
  // height is zero, else a rectangle. size gives the pen width, and 1 is used when it is not
  // positive.
  if (*o.text) {
    DrawFieldText(p, o, Utf8(o.text), kInk);
    return;
  }
  p.save();
  QPen pen(kRule);
  pen.setWidthF(o.size > 0 ? o.size : 1);
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  if (o.x1 == o.x2 || o.y1 == o.y2) {
    p.drawLine(QPointF(o.x1, o.y1), QPointF(o.x2, o.y2));
  } else {
    p.drawRect(QRectF(o.x1, o.y1, o.x2 - o.x1, o.y2 - o.y1));
  }
  p.restore();
}

void DrawEmblem(QPainter& p, const QRectF& box, const QColor& ink, const QColor& paper) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.topLeft());
  // Scales emblem units to the box independently in x and y, so the emblem stretches to the box's
  // proportions.
  p.scale(box.width() / kEmblemWidth, box.height() / kEmblemHeight);
  for (const EmblemShape& shape : EmblemShapes()) {
    QPolygonF polygon;
    for (const EmblemPoint& point : shape.points) polygon << QPointF(point.x, point.y);
    if (shape.filled) {
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawPolygon(polygon, Qt::WindingFill);
    } else {
      QPen pen(paper);
      pen.setWidthF(shape.width);
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(polygon);
    }
  }
  p.restore();
}

QRectF ObjectBox(const Object& o) { return QRectF(o.x1, o.y1, o.x2 - o.x1, o.y2 - o.y1); }

// The band of a certificate with distinction: white over red along the box's diagonal, cut to
// the box; the white half edged so that it shows on the paper.
void DrawBand(QPainter& p, const Object& o) {
  const QPointF from(o.x1, o.y1), to(o.x2, o.y2);
  const QPointF along = to - from;
  const qreal length = std::hypot(along.x(), along.y());
  if (length <= 0) return;
  const QPointF unit = along / length;
  const QPointF up(unit.y(), -unit.x());  // towards the upper side of the diagonal
  const qreal half = (o.size > 0 ? o.size : 1) / 2.0;
  // For a 100 by 100 box, unit is (0.707, 0.707) and up is (0.707, -0.707). The strips run from
  // 100 units before the top-left corner to 100 after the bottom-right one. Red lies from -half to
  // 0 and white from 0 to half across the diagonal, with width size, or 1 when size is not
  // positive.
  const QPointF a = from - unit * length, b = to + unit * length;  // past the box; the clip cuts it
  const auto strip = [&](qreal near, qreal far) {
    return QPolygonF({a + up * near, b + up * near, b + up * far, a + up * far});
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(ObjectBox(o), Qt::IntersectClip);
  p.setPen(Qt::NoPen);
  p.setBrush(kBandRed);
  p.drawPolygon(strip(-half, 0));
  p.setBrush(Qt::white);
  p.setPen(QPen(kFaint, 1));
  p.drawPolygon(strip(0, half));
  p.restore();
}

// The stamp place: a thin dashed circle within the box.
void DrawStampPlace(QPainter& p, const QRectF& box, const QColor& colour, qreal width) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(colour);
  pen.setWidthF(width);
  pen.setStyle(Qt::DashLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // One thirtieth of the width on each side; a 300-pixel box gives a 10-pixel inset.
  const qreal inset = box.width() / 30;
  p.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
  p.restore();
}

// What a page shows before anything is filled in; the painter maps page units.
void PaintBlankPage(QPainter& p, const layout_table::Table& table, int page, Target target) {
  p.fillRect(QRectF(0, 0, layout_table::kPageWidth, layout_table::kPageHeight), kPaper);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int i = 0; i < table.count; ++i) {
    const Object& o = table.objects[i];
    // Only objects of the requested page number are drawn; the table may hold several pages.
    if (o.page != page) continue;
    switch (o.kind) {
      case Kind::Decoration:
        DrawDecoration(p, o);
        break;
      case Kind::DottedLine:
        DrawDottedLine(p, o);
        break;
      case Kind::Frame:
        p.save();
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(ObjectBox(o));
        p.restore();
        break;
      case Kind::Emblem:
        DrawEmblem(p, ObjectBox(o), kFaint, kPaper);
        break;
      case Kind::Band:
        DrawBand(p, o);
        break;
      case Kind::Stamp:
        DrawStampPlace(p, ObjectBox(o), kFaint, 1.5);
        break;
      case Kind::ScreenLabel:
        // In the window the label itself shows this; the preview has only the picture.
        if (target == Target::Preview) DrawFieldText(p, o, Utf8(o.text), kInk);
        break;
      case Kind::Edit:
      case Kind::Combo:
      case Kind::Memo:
      case Kind::MemoLine:
      case Kind::Label:
        break;  // the window shows them as controls, the print draws them
    }
  }
}

// mkpath also returns true when the folder already exists.
bool EnsureParent(const QString& path, std::string* error) {
  const QString dir = QFileInfo(path).absolutePath();
  if (QDir().mkpath(dir)) return true;
  if (error) *error = "cannot create the folder " + dir.toStdString();
  return false;
}

bool SaveBytes(const QString& path, const QByteArray& bytes, std::string* error) {
  if (!EnsureParent(path, error)) return false;
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit; a short write
  // also counts as failure.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
    return true;
  }
  if (error) *error = "cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
  return false;
}

// Encodes into memory first, so an encoding failure leaves no file. A quality of -1 keeps Qt's
// default.
bool SaveImage(const QString& path, const QImage& image, const char* format, int quality, std::string* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format, quality)) {
    if (error) *error = "cannot encode " + path.toStdString();
    return false;
  }
  return SaveBytes(path, bytes, error);
}

QString Under(const std::string& dir, const std::string& relative) {
  return QDir(QString::fromStdString(dir)).filePath(QString::fromStdString(relative));
}

QImage WindowPicture(const layout_table::Table& table, const PageOutput& out) {
  QImage image = NewImage(out.scanWidth, out.scanHeight, kPaper);
  QPainter p(&image);
  // The same per-axis factors the window uses for its controls, so controls sit over the picture's
  // own boxes.
  p.scale(double(out.scanWidth) / layout_table::kPageWidth, double(out.scanHeight) / layout_table::kPageHeight);
  PaintBlankPage(p, table, out.page, Target::Window);
  return image;
}

QImage PreviewPicture(const layout_table::Table& table, const PageOutput& out) {
  QImage image = NewImage(kPreviewWidth, kPreviewHeight, kDesk);
  QPainter p(&image);
  // A QRect built from QPoint corners includes both corners, so Right - 1 and Bottom - 1 give a
  // sheet exactly kPreviewRight - kPreviewLeft wide. The shadow is the sheet shifted 5 pixels
  // right and down, and the sheet drawn later covers all of it except a 5-pixel edge.
  const QRect sheet(QPoint(kPreviewLeft, kPreviewTop), QPoint(kPreviewRight - 1, kPreviewBottom - 1));
  p.fillRect(sheet.translated(5, 5), kShadow);
  p.translate(kPreviewLeft, kPreviewTop);
  p.scale(double(kPreviewRight - kPreviewLeft) / layout_table::kPageWidth,
          double(kPreviewBottom - kPreviewTop) / layout_table::kPageHeight);
  PaintBlankPage(p, table, out.page, Target::Preview);
  // The painter must finish before the image is converted.
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);  // written as a 24-bit bitmap
}

QImage StampPicture() {
  QImage image = NewImage(300, 300, Qt::white);
  QPainter p(&image);
  // Drawn in full ink, not faint, with a 10-pixel inset on the 300-pixel square.
  DrawStampPlace(p, QRectF(0, 0, 300, 300), kInk, 3);
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

// Outline colours that tell kinds apart on the check picture; every other kind is grey.
QColor KindColour(Kind kind) {
  switch (kind) {
    case Kind::Edit:
      return QColor(0, 90, 220);
    case Kind::Combo:
      return QColor(0, 150, 70);
    case Kind::Label:
      return QColor(200, 110, 0);
    case Kind::ScreenLabel:
      return QColor(150, 0, 170);
    case Kind::DottedLine:
      return QColor(0, 170, 190);
    case Kind::MemoLine:
      return QColor(0, 120, 120);
    default:
      return QColor(120, 120, 120);
  }
}

bool IsText(Kind kind) {
  return kind == Kind::Edit || kind == Kind::Combo || kind == Kind::MemoLine || kind == Kind::Label ||
         kind == Kind::ScreenLabel;
}

}  // namespace

bool Generate(const layout_table::Table& table, const OutputNames& names, const std::string& outDir,
              std::string* error) {
  // An empty name skips that output. The calibration file is written first, then each page's
  // window JPEG at quality 92 and preview BMP, and the first failure returns with error already
  // set.
  if (!names.calibrationFile.empty()) {
    const std::string bytes = CalibrationFileBytes(table);
    if (!SaveBytes(Under(outDir, names.calibrationFile), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                   error)) {
      return false;
    }
  }
  for (const PageOutput& out : names.pages) {
    if (!out.windowPicture.empty() &&
        !SaveImage(Under(outDir, out.windowPicture), WindowPicture(table, out), "JPEG", 92, error)) {
      return false;
    }
    if (!out.previewPicture.empty() &&
        !SaveImage(Under(outDir, out.previewPicture), PreviewPicture(table, out), "BMP", -1, error)) {
      return false;
    }
  }
  return true;
}

bool GenerateSharedPictures(const std::string& outDir, std::string* error) {
  const QString emblem = Under(outDir, "grafika/orzel.emf");
  if (!EnsureParent(emblem, error)) return false;
  // libuemf writes the file itself; write beside it and rename so a failure leaves no half file.
  const QString part = emblem + QStringLiteral(".part");
  if (!WriteEmblemEmf(part.toStdString(), error)) {
    QFile::remove(part);
    return false;
  }
  // QFile::rename does not replace an existing file, so the old emblem is removed first.
  QFile::remove(emblem);
  if (!QFile::rename(part, emblem)) {
    if (error) *error = "cannot write " + emblem.toStdString();
    return false;
  }
  return SaveImage(Under(outDir, "grafika/m_p.bmp"), StampPicture(), "BMP", -1, error);
}

bool GenerateProgramPictures(const std::string& outDir, std::string* error) {
  const std::pair<const char*, QImage> pictures[] = {
      {"formularze/o_programie.png", ProgramIcon(33)}, {"formularze/czekaj.png", WaitPicture()},
      {"ikony/wendolia.png", ProgramIcon(64)},         {"ikony/drukuj.png", PrintIcon(32)},
      {"ikony/dodaj_ucznia.png", AddPupilIcon(32)},    {"ikony/pomoc.png", HelpIcon(32)},
  };
  for (const auto& [name, image] : pictures)
    if (!SaveImage(Under(outDir, name), image, "PNG", -1, error)) return false;
  return true;
}

std::vector<std::string> LayoutWarnings(const layout_table::Table& table) {
  // The 8 by 8 image only gives a painter whose font metrics use the same 96 dpi as the pictures.
  QImage scratch = NewImage(8, 8, Qt::white);
  QPainter p(&scratch);
  std::vector<std::string> warnings;
  for (int i = 0; i < table.count; ++i) {
    const Object& o = table.objects[i];
    // Only text kinds are measured, and alignment code 3 is skipped.
    if (!IsText(o.kind) || o.align == 3) continue;
    p.setFont(FieldFont(o));
    const QFontMetrics metrics = p.fontMetrics();
    const int width = o.x2 - o.x1;
    if (o.kind == Kind::Label || o.kind == Kind::ScreenLabel) {
      const int needed = metrics.horizontalAdvance(Utf8(o.text));
      if (needed > width) {
        warnings.push_back(std::string(o.name) + ": caption is " + std::to_string(needed) + " units wide, the label " +
                           std::to_string(width));
      }
    } else if (o.limit > 0) {
      // Average letters of ordinary words, blanks included.
      static const QString kSample = QStringLiteral("abcdefghijklmnopqrstuvwxyz ");
      // Average width per character of the 27-character sample times the limit. If the sample
      // measures 270 units and limit is 30, the need is 270 × 30 / 27 = 300. Fields with limit 0
      // are not checked.
      const int needed = metrics.horizontalAdvance(kSample) * o.limit / kSample.size();
      if (needed > width) {
        warnings.push_back(std::string(o.name) + ": " + std::to_string(o.limit) + " letters need about " +
                           std::to_string(needed) + " units, the box has " + std::to_string(width));
      }
    }
  }
  return warnings;
}

bool WriteDebugOverlay(const layout_table::Table& table, const OutputNames& names, const std::string& dir,
                       std::string* error) {
  const QString stem = QFileInfo(QString::fromStdString(names.calibrationFile)).completeBaseName();
  for (const PageOutput& out : names.pages) {
    // Page-sized with no scaling: one pixel per page unit.
    QImage image = NewImage(layout_table::kPageWidth, layout_table::kPageHeight, kPaper);
    QPainter p(&image);
    PaintBlankPage(p, table, out.page, Target::Overlay);
    for (int i = 0; i < table.count; ++i) {
      const Object& o = table.objects[i];
      // Decorations and bands keep only their blank-page look; every other object of the page gets
      // a tinted text box or emblem and an outline.
      if (o.page != out.page || o.kind == Kind::Decoration || o.kind == Kind::Band) continue;
      const QColor colour = KindColour(o.kind);
      if (IsText(o.kind)) {
        p.setFont(FieldFont(o));
        const QString text = *o.text ? Utf8(o.text) : QStringLiteral("bardzo dobry");
        // The text turns red when it is wider than the object's box, since the print would cut it.
        const bool cut = p.fontMetrics().horizontalAdvance(text) > o.x2 - o.x1;
        QColor fill = colour;
        fill.setAlpha(30);
        p.fillRect(PrintedTextBox(o, p.fontMetrics()), fill);
        DrawFieldText(p, o, text, cut ? Qt::red : kInk);
      } else if (o.kind == Kind::Emblem) {
        // Full ink over the faint emblem that PaintBlankPage drew, showing where the print puts
        // it.
        DrawEmblem(p, ObjectBox(o), kInk, kPaper);
      }
      p.setPen(QPen(colour, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(ObjectBox(o));
    }
    p.end();
    // A document without a calibration file is named after its page pictures.
    const QString name = stem.isEmpty()
                             ? QFileInfo(QString::fromStdString(out.windowPicture)).completeBaseName() + ".png"
                             : stem + QStringLiteral("_str%1.png").arg(out.page);
    const QString path = QDir(QString::fromStdString(dir)).filePath(name);
    if (!SaveImage(path, image, "PNG", -1, error)) return false;
  }
  return true;
}

}  // namespace formgen
