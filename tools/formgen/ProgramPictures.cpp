/*
 * Draws the program's own small pictures with QPainter and returns each one as a QImage. The icon
 * functions share Canvas, which starts the caller's painter on a transparent square and scales it
 * so every icon is drawn in 64 x 64 design units at whatever size is asked for. Each icon function
 * must call end on that painter before it returns the image. WaitPicture does not use Canvas: it
 * paints an opaque picture of fixed size. Inside each function, later shapes cover earlier ones,
 * so the order of the steps sets the layering.
 */
#include "ProgramPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace formgen {

namespace {

// A transparent square picture drawn in a 64 x 64 design space.
QImage Canvas(int size, QPainter& p) {
  // ARGB32 keeps an alpha channel, so the corners outside the drawn shapes stay transparent.
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  p.begin(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Design units become pixels by this factor: at size 32 one unit is half a pixel, and at 128 it
  // is two pixels.
  p.scale(size / 64.0, size / 64.0);
  return image;
}

}  // namespace

QImage ProgramIcon(int size) {
  QPainter p;
  QImage image = Canvas(size, p);
  QLinearGradient ground(0, 0, 0, 64);
  ground.setColorAt(0, QColor(46, 104, 178));
  ground.setColorAt(1, QColor(24, 62, 122));
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  // The certificate with its folded corner and written lines.
  p.setBrush(QColor(0, 0, 0, 60));
  // The shadow is the sheet's body moved 3 units right and down (17..49 against 14..46). It is
  // drawn first, so the sheet covers all but an L-shaped rim.
  p.drawRect(QRectF(17, 10, 32, 46));
  QPainterPath sheet;
  sheet.moveTo(14, 7);
  sheet.lineTo(38, 7);
  // The outline cuts the corner from (38,7) to (46,15), and the triangle below fills that cut as
  // the fold.
  sheet.lineTo(46, 15);
  sheet.lineTo(46, 53);
  sheet.lineTo(14, 53);
  sheet.closeSubpath();
  p.setBrush(QColor(255, 253, 245));
  p.drawPath(sheet);
  p.setBrush(QColor(210, 205, 190));
  p.drawPolygon(QPolygonF({QPointF(38, 7), QPointF(38, 15), QPointF(46, 15)}));
  p.setPen(QPen(QColor(120, 120, 120), 1.6));
  // The first line ends at x 34 and the other two at 42, so the top line is shorter.
  for (int y : {17, 22, 27}) p.drawLine(QPointF(18, y), QPointF(y == 17 ? 34 : 42, y));
  // A quaver.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 20));
  p.save();
  // Translating to the head's centre before rotating tilts the ellipse about (24,45); save and
  // restore keep the tilt off the stem that follows.
  p.translate(24, 45);
  p.rotate(-20);
  p.drawEllipse(QRectF(-4.5, -3.2, 9, 6.4));
  p.restore();
  p.setPen(QPen(QColor(20, 20, 20), 2));
  p.drawLine(QPointF(28, 44), QPointF(28, 31));
  p.drawLine(QPointF(28, 31), QPointF(33, 36));
  // The school's seal.
  p.setPen(QPen(QColor(150, 20, 20), 1.2));
  p.setBrush(QColor(200, 40, 40));
  p.drawEllipse(QPointF(41, 46), 6.5, 6.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 200, 200), 1));
  p.drawEllipse(QPointF(41, 46), 4, 4);
  p.end();
  return image;
}

QImage WaitPicture() {
  // RGB32 has no alpha, and the gradient fills every pixel; the size is fixed rather than scaled.
  QImage image(193, 49, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient ground(0, 0, 0, 49);
  ground.setColorAt(0, QColor(40, 90, 170));
  ground.setColorAt(1, QColor(18, 52, 120));
  p.fillRect(image.rect(), ground);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font("Arial");
  font.setPixelSize(20);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8("Proszę czekać..."));
  p.end();
  return image;
}

QImage PrintIcon(int size) {
  QPainter p;
  QImage image = Canvas(size, p);
  p.setPen(QPen(QColor(60, 60, 60), 2));
  // The sheet going in.
  p.setBrush(Qt::white);
  // The body is drawn after this sheet and starts at y 22, so only 6..22 of it stays visible.
  p.drawRect(QRectF(18, 6, 28, 20));
  // The printer's body with its slot and light.
  QLinearGradient body(0, 22, 0, 46);
  body.setColorAt(0, QColor(150, 150, 155));
  body.setColorAt(1, QColor(95, 95, 100));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(6, 22, 52, 24), 5, 5);
  p.setBrush(QColor(40, 40, 40));
  p.drawRect(QRectF(14, 36, 36, 4));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 200, 80));
  p.drawEllipse(QPointF(50, 29), 2.5, 2.5);
  // The printed sheet coming out.
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(Qt::white);
  // This sheet is drawn after the body, so it covers the lower half of the dark slot at 36..40.
  p.drawRect(QRectF(16, 38, 32, 20));
  p.setPen(QPen(QColor(120, 120, 120), 2));
  for (int y : {45, 51}) p.drawLine(QPointF(21, y), QPointF(43, y));
  p.end();
  return image;
}

QImage AddPupilIcon(int size) {
  QPainter p;
  QImage image = Canvas(size, p);
  p.setPen(QPen(QColor(20, 55, 110), 2));
  p.setBrush(QColor(70, 130, 200));
  p.drawEllipse(QPointF(25, 19), 10, 10);
  QPainterPath body;
  body.moveTo(5, 56);
  body.cubicTo(5, 36, 45, 36, 45, 56);
  body.closeSubpath();
  p.drawPath(body);
  // The plus.
  p.setPen(QPen(QColor(20, 110, 40), 2));
  p.setBrush(QColor(60, 180, 80));
  p.drawEllipse(QPointF(48, 42), 13, 13);
  p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(48, 35), QPointF(48, 49));
  p.drawLine(QPointF(41, 42), QPointF(55, 42));
  p.end();
  return image;
}

QImage HelpIcon(int size) {
  QPainter p;
  QImage image = Canvas(size, p);
  // A question mark on a round blue badge: the sign of help that no one takes for "close".
  QLinearGradient ground(0, 4, 0, 60);
  ground.setColorAt(0, QColor(70, 140, 220));
  ground.setColorAt(1, QColor(24, 72, 150));
  p.setPen(QPen(QColor(16, 50, 110), 2));
  p.setBrush(ground);
  p.drawEllipse(QPointF(32, 32), 28, 28);
  QPainterPath mark;
  mark.moveTo(21, 24);
  // The arc begins at 180 degrees on a circle of radius 11 around (32,22) and sweeps 225 degrees
  // clockwise, ending near (39.8,29.8). The curve then drops to (32,39), where the round cap of
  // the 7-unit pen reaches y 42.5, just above the dot's top at 44.5.
  mark.arcTo(QRectF(21, 11, 22, 22), 180, -225);
  mark.quadTo(QPointF(32, 31), QPointF(32, 39));
  p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(mark);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(32, 49), 4.5, 4.5);
  p.end();
  return image;
}

}  // namespace formgen
