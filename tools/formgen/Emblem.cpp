/*
 * Builds the emblem's shapes from fixed point lists and writes them as an enhanced metafile
 * through libuemf. Left-side parts are mirror images of the right-side lists about the vertical
 * centre line. BuildShapes fixes the drawing order: filled ink polygons first, then paper-coloured
 * lines drawn over them. EmfWriter owns the libuemf record buffer and handle table, and every
 * record passes through Append; after the first failure, later appends and Finish fail too.
 */
#include "Emblem.h"

#include <uemf.h>
#include <uemf_utf.h>

#include <algorithm>
#include <cstdlib>

namespace formgen {
namespace {

// Centre line at x = 300; mirroring maps x to 600 - x.
constexpr int kAxis = kEmblemWidth / 2;

using Points = std::vector<EmblemPoint>;

Points Mirrored(const Points& points) {
  Points out;
  out.reserve(points.size());
  // Walking the points backwards restores the winding direction that the reflection reverses. For
  // example, {344, 226} maps to {256, 226}.
  for (auto it = points.rbegin(); it != points.rend(); ++it) out.push_back({2 * kAxis - it->x, it->y});
  return out;
}

// The viewer's right wing; the left one is its mirror image.
const Points kWing = {
    {344, 226}, {366, 184}, {400, 146}, {446, 112}, {498, 88},  {548, 74},  {586, 76},  {596, 128},
    {563, 140}, {592, 194}, {553, 200}, {579, 262}, {537, 258}, {556, 324}, {512, 308}, {521, 378},
    {479, 350}, {474, 414}, {439, 378}, {420, 428}, {394, 384}, {360, 350},
};
// Light lines that part the feathers of the right wing.
const std::vector<Points> kWingLines = {
    {{352, 246}, {392, 196}, {446, 150}, {512, 116}, {576, 100}},
    {{563, 140}, {522, 128}},
    {{553, 200}, {506, 166}},
    {{537, 258}, {488, 206}},
    {{512, 308}, {466, 244}},
    {{479, 350}, {441, 278}},
    {{439, 378}, {414, 306}},
    {{394, 384}, {384, 326}},
};
const Points kLeg = {
    {336, 372}, {368, 396}, {392, 432}, {412, 466}, {454, 496}, {420, 486},
    {442, 528}, {410, 498}, {402, 536}, {392, 500}, {372, 470}, {344, 420},
};
const Points kBody = {
    {262, 206}, {338, 206}, {356, 250}, {358, 320}, {346, 380},
    {330, 432}, {270, 432}, {254, 380}, {242, 320}, {244, 250},
};
const Points kTail = {
    {272, 424}, {328, 424}, {378, 590}, {350, 572}, {356, 628}, {326, 598},
    {300, 660}, {274, 598}, {244, 628}, {250, 572}, {222, 590},
};
// Head turned to the viewer's left.
const Points kHead = {
    {332, 216}, {340, 186}, {334, 158}, {316, 140}, {290, 136}, {268, 142}, {252, 152}, {238, 156},
    {224, 166}, {221, 182}, {232, 176}, {242, 180}, {252, 184}, {258, 198}, {266, 216},
};
const Points kEye = {{270, 156}, {278, 154}, {282, 161}, {276, 166}, {269, 163}, {270, 156}};
const Points kCrown = {
    {252, 136}, {248, 96}, {262, 112}, {272, 82}, {285, 102}, {292, 66},
    {299, 102}, {312, 82}, {322, 112}, {336, 96}, {332, 136},
};
const Points kCrownBand = {{256, 124}, {328, 124}};

// Later shapes paint over earlier ones. The paper-coloured lines come after every fill, so they
// show as gaps cut into the ink.
std::vector<EmblemShape> BuildShapes() {
  std::vector<EmblemShape> shapes;
  auto fill = [&](const Points& p) { shapes.push_back({p, true, 0}); };
  auto line = [&](const Points& p, int width) { shapes.push_back({p, false, width}); };

  fill(kTail);
  fill(kLeg);
  fill(Mirrored(kLeg));
  fill(kWing);
  fill(Mirrored(kWing));
  fill(kBody);
  fill(kHead);
  fill(kCrown);
  for (const Points& p : kWingLines) {
    line(p, 7);
    line(Mirrored(p), 7);
  }
  line({{300, 262}, {300, 400}}, 6);
  line({{278, 446}, {260, 560}}, 5);
  line({{322, 446}, {340, 560}}, 5);
  line({{300, 446}, {300, 610}}, 5);
  line(kCrownBand, 6);
  shapes.push_back({kEye, false, 5});
  return shapes;
}

// Bounding box of the points grown by pad on every side. Line shapes pass their width, so the
// record's bounds cover the stroke; filled shapes pass 0. points must not be empty, since
// points[0] is read.
U_RECTL Bounds(const Points& points, int pad) {
  U_RECTL r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const EmblemPoint& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  r.left -= pad;
  r.top -= pad;
  r.right += pad;
  r.bottom += pad;
  return r;
}

std::vector<U_POINTL> ToPointl(const Points& points) {
  std::vector<U_POINTL> out;
  out.reserve(points.size());
  for (const EmblemPoint& p : points) out.push_back(point32_set(p.x, p.y));
  return out;
}

// Owns the metafile being built and appends records; any failure sticks.
class EmfWriter {
 public:
  // ok_ is true only when both the record buffer and the handle table were created; otherwise
  // every later call fails.
  explicit EmfWriter(const std::string& path) {
    ok_ = emf_start(path.c_str(), 64 * 1024, 16 * 1024, &et_) == 0 && emf_htable_create(32, 32, &eht_) == 0;
  }
  // Frees whatever was created, also after a failed start.
  ~EmfWriter() {
    if (et_) emf_free(&et_);
    if (eht_) emf_htable_free(&eht_);
  }
  EmfWriter(const EmfWriter&) = delete;
  EmfWriter& operator=(const EmfWriter&) = delete;

  // A null record means a libuemf builder failed. On success, emf_append with U_REC_FREE takes the
  // record. On any failure, including an earlier one, the record is freed here.
  void Append(char* record) {
    if (!record) {
      ok_ = false;
      return;
    }
    if (ok_ && emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et_, U_REC_FREE) == 0) return;
    ok_ = false;
    std::free(record);
  }
  // Solid geometric pen with round joins, width in logical units; createpen_set writes the handle
  // it takes from the handle table into handle.
  uint32_t CreatePen(U_COLORREF colour, int width) {
    uint32_t handle = 0;
    Append(createpen_set(&handle, eht_,
                         logpen_set(U_PS_SOLID | U_PS_GEOMETRIC | U_PS_JOIN_ROUND, point32_set(width, 0), colour)));
    return handle;
  }
  uint32_t CreateBrush(U_COLORREF colour) {
    uint32_t handle = 0;
    Append(createbrushindirect_set(&handle, eht_, logbrush_set(U_BS_SOLID, colour, U_HS_SOLIDCLR)));
    return handle;
  }
  void Select(uint32_t handle) { Append(selectobject_set(handle, eht_)); }
  // Releases the handle's slot in the handle table so it can be reused.
  void Delete(uint32_t handle) { Append(deleteobject_set(&handle, eht_)); }
  // Appends the end-of-file record and has emf_finish write the file; this does nothing when an
  // earlier step failed.
  bool Finish() {
    if (!ok_) return false;
    Append(U_EMREOF_set(0, nullptr, et_));
    return ok_ && emf_finish(et_, eht_) == 0;
  }
  bool ok() const { return ok_; }

 private:
  EMFTRACK* et_ = nullptr;
  EMFHANDLES* eht_ = nullptr;
  bool ok_ = false;
};

}  // namespace

// Built once on first use; the metafile and the Qt drawing in FormGenerator read the same list.
const std::vector<EmblemShape>& EmblemShapes() {
  static const std::vector<EmblemShape> shapes = BuildShapes();
  return shapes;
}

bool WriteEmblemEmf(const std::string& path, std::string* error) {
  EmfWriter emf(path);
  if (!emf.ok()) {
    if (error) *error = "cannot start the metafile " + path;
    return false;
  }

  // Reference device: an A4 sheet at 10 pixels per millimetre, so one logical unit in text
  // mapping mode is one emblem unit (0.1 mm).
  const U_SIZEL device = sizel_set(2100, 2970);
  const U_SIZEL millimetres = sizel_set(210, 297);
  // bounds are in logical units, 0 to 599 across. frame is in hundredths of a millimetre, so each
  // 0.1 mm emblem unit counts 10.
  const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(kEmblemWidth - 1, kEmblemHeight - 1));
  const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(kEmblemWidth * 10 - 1, kEmblemHeight * 10 - 1));
  uint16_t* description = U_Utf8ToUtf16le("Wendolia\1orzel\1", 0, nullptr);
  if (!description) {
    if (error) *error = "cannot build the metafile description";
    return false;
  }
  const int descriptionLength = 2 + static_cast<int>(wchar16len(description));
  U_Utf16leEdit(description, U_Utf16le(1), 0);
  emf.Append(U_EMRHEADER_set(bounds, frame, nullptr, descriptionLength, description, device, millimetres, 0));
  std::free(description);

  emf.Append(U_EMRSETMAPMODE_set(U_MM_TEXT));
  emf.Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
  // Winding fill, matching the Qt::WindingFill that DrawEmblem uses.
  emf.Append(U_EMRSETPOLYFILLMODE_set(U_WINDING));

  const U_COLORREF ink = colorref3_set(0, 0, 0);
  const U_COLORREF paper = colorref3_set(255, 255, 255);
  const uint32_t inkPen = emf.CreatePen(ink, 1);
  const uint32_t inkBrush = emf.CreateBrush(ink);
  // A stock object, so it is selected for lines without being created or deleted.
  const uint32_t nullBrush = U_NULL_BRUSH;
  emf.Select(inkPen);
  emf.Select(inkBrush);

  for (const EmblemShape& shape : EmblemShapes()) {
    const std::vector<U_POINTL> points = ToPointl(shape.points);
    const U_RECTL box = Bounds(shape.points, shape.width);
    if (shape.filled) {
      emf.Append(U_EMRPOLYGON_set(box, static_cast<uint32_t>(points.size()), points.data()));
    } else {
      // Each line gets its own paper-coloured pen of its width. Ink pen and brush are selected
      // again before the pen is deleted, so a selected object is never deleted.
      const uint32_t pen = emf.CreatePen(paper, shape.width);
      emf.Select(pen);
      emf.Select(nullBrush);
      emf.Append(U_EMRPOLYLINE_set(box, static_cast<uint32_t>(points.size()), points.data()));
      emf.Select(inkPen);
      emf.Select(inkBrush);
      emf.Delete(pen);
    }
  }

  // Fails when any earlier record failed; GenerateSharedPictures then removes the partial file.
  if (!emf.Finish()) {
    if (error) *error = "cannot write the metafile " + path;
    return false;
  }
  return true;
}

}  // namespace formgen
