/*
 * Turns an EMF file into SVG with libemf2svg and keeps a Qt SVG renderer for it, whose default
 * size becomes the image's width and height; stretching hands that renderer on as a vector
 * picture.
 */
#include "platform/Emf.h"

#include <emf2svg.h>

#include <QSvgRenderer>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/Files.h"

namespace platform {

bool EmfToSvg(const std::string& emf, std::string& svg) {
  if (emf.empty()) return false;
  // The converter takes non-const buffers; it gets a copy of its own.
  std::vector<char> contents(emf.begin(), emf.end());
  char nameSpace[] = "";
  generatorOptions options{};
  options.nameSpace = nameSpace;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* out = nullptr;
  size_t length = 0;
  const int ok = emf2svg(contents.data(), contents.size(), &out, &length, &options);
  // Any result but 1, a null buffer or a zero length is failure; free takes null, so the buffer is
  // released either way.
  if (ok != 1 || !out || length == 0) {
    std::free(out);
    return false;
  }
  svg.assign(out, length);
  std::free(out);
  return true;
}

bool TEmfImage::LoadFromFile(const std::string& path) {
  std::string bytes, svg;
  if (!ReadFileBytes(path, bytes)) return false;
  if (!EmfToSvg(bytes, svg)) {
    SetLastError(EINVAL);
    return false;
  }
  auto renderer = std::make_shared<QSvgRenderer>(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  if (!renderer->isValid()) {
    SetLastError(EINVAL);
    return false;
  }
  // Members change only here, so a failed load leaves the previous picture in place.
  svg_ = std::move(renderer);
  width_ = svg_->defaultSize().width();
  height_ = svg_->defaultSize().height();
  return true;
}

TPictureItem TEmfImage::StretchedInto(const TRect& rect) const { return TPictureItem{rect, QImage(), svg_}; }

}  // namespace platform
