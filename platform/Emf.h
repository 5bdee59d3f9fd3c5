// Enhanced metafiles (EMF): converted to SVG by libemf2svg and drawn as vector by Qt SVG.
#pragma once

#include <memory>
#include <string>

#include "platform/Graphics.h"

namespace platform {

// The SVG document of an EMF file's bytes; false when they are no metafile libemf2svg can read.
bool EmfToSvg(const std::string& emf, std::string& svg);

class TEmfImage : public TGraphic {
 public:
  bool LoadFromFile(const std::string& path) override;
  bool Empty() const override { return !svg_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TPictureItem StretchedInto(const TRect& rect) const override;

 private:
  std::shared_ptr<QSvgRenderer> svg_;
  int width_ = 0, height_ = 0;
};

}  // namespace platform
