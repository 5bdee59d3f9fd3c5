/*
 * Turns JPEG files into pictures with libjpeg: Decode fills a malloc'd pixel buffer from bytes in
 * memory, DecodeJpeg converts it to a 32-bit RGB QImage, and DecodeRecent keeps a small shared
 * cache of recent results in front of it for TJPEGImage::LoadFromFile. JpegSize reads only a
 * file's header. Both libjpeg paths long-jump back to their own frame on a library error, so a
 * broken file returns false.
 */
#include "platform/Jpeg.h"

#include <jpeglib.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/FileRewrite.h"
#include "platform/Files.h"

namespace platform {

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// Returns to the setjmp in Decode or ReadSize; the cast needs pub to be ErrorManager's first
// member.
[[noreturn]] void OnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }

void Quiet(j_common_ptr) {}

struct Pixels {
  unsigned char* data;  // malloc'd, rows of width * components bytes
  int width, height, components;
  bool cmyk, adobeInverted;
};

// Only plain C objects live in this frame, so the long jump of libjpeg's error exit skips no
// destructor.
bool Decode(const unsigned char* bytes, unsigned long size, Pixels* out) {
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  // Volatile because it is set after setjmp and read after the long jump, where a plain local
  // would be indeterminate.
  unsigned char* volatile data = nullptr;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  errors.pub.output_message = Quiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::free(data);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes, size);
  jpeg_read_header(&cinfo, TRUE);
  // YCCK is converted to CMYK by libjpeg too, so both reach DecodeJpeg's CMYK branch as four
  // components.
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  if (cmyk)
    cinfo.out_color_space = JCS_CMYK;
  else if (cinfo.jpeg_color_space == JCS_GRAYSCALE)
    cinfo.out_color_space = JCS_GRAYSCALE;
  else
    cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const size_t stride = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
  // One block, row y at y * stride: 300 bytes a row for a 100-pixel RGB picture.
  data = static_cast<unsigned char*>(std::malloc(stride * cinfo.output_height));
  if (!data) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = data + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  out->width = static_cast<int>(cinfo.output_width);
  out->height = static_cast<int>(cinfo.output_height);
  out->components = cinfo.output_components;
  out->cmyk = cmyk;
  out->adobeInverted = cinfo.saw_Adobe_marker;
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  // Ownership of the buffer passes to the caller, which must free it.
  out->data = data;
  return true;
}

// As Decode, the header only.
bool ReadSize(std::FILE* file, int* width, int* height) {
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  errors.pub.output_message = Quiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  *width = static_cast<int>(cinfo.image_width);
  *height = static_cast<int>(cinfo.image_height);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

bool JpegSize(const std::string& path, QSize& size) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  // On success fclose below closes fd as well; on failure the descriptor is still open and is
  // closed by hand.
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    SetLastError(errno);
    ::close(fd);
    return false;
  }
  int width = 0, height = 0;
  const bool ok = ReadSize(file, &width, &height);
  std::fclose(file);
  if (!ok) {
    SetLastError(EINVAL);
    return false;
  }
  size = QSize(width, height);
  return true;
}

bool DecodeJpeg(const std::string& bytes, QImage& image) {
  Pixels pixels{};
  if (bytes.empty() ||
      !Decode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()), &pixels))
    return false;
  QImage result(pixels.width, pixels.height, QImage::Format_RGB32);
  if (result.isNull()) {
    std::free(pixels.data);
    return false;
  }
  for (int y = 0; y < pixels.height; ++y) {
    const unsigned char* in = pixels.data + static_cast<size_t>(y) * pixels.width * pixels.components;
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < pixels.width; ++x, in += pixels.components) {
      if (pixels.components == 1) {
        line[x] = qRgb(in[0], in[0], in[0]);
      } else if (pixels.cmyk) {
        // Adobe's writers store CMYK inverted.
        int c = in[0], m = in[1], ye = in[2], k = in[3];
        if (!pixels.adobeInverted) c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
        // Each channel is scaled by the black value: with an Adobe marker, stored c = 255 and k =
        // 255 give red 255 * 255 / 255 = 255; without one, 0 and 0 are first flipped to 255 and
        // give the same.
        line[x] = qRgb(c * k / 255, m * k / 255, ye * k / 255);
      } else {
        line[x] = qRgb(in[0], in[1], in[2]);
      }
    }
  }
  std::free(pixels.data);
  image = result;
  return true;
}

namespace {

// Many forms show the same blank pages: a picture whose bytes were decoded lately is taken again
// (a QImage shares its pixels) rather than decoded once more.
bool DecodeRecent(const std::string& bytes, QImage& image) {
  static std::mutex mutex;
  static std::deque<std::pair<std::string, QImage>> recent;
  constexpr size_t kKept = 8;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    // A hit does not move its entry forward, so entries leave in the order they were added; the
    // lock is released while decoding, so two threads may decode the same bytes.
    for (const auto& [seen, picture] : recent) {
      if (seen == bytes) {
        image = picture;
        return true;
      }
    }
  }
  if (!DecodeJpeg(bytes, image)) return false;
  const std::lock_guard<std::mutex> lock(mutex);
  recent.emplace_front(bytes, image);
  if (recent.size() > kKept) recent.pop_back();
  return true;
}

}  // namespace

bool TJPEGImage::LoadFromFile(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  QImage image;
  if (!DecodeRecent(bytes, image)) {
    // A file that reads but does not decode reports EINVAL, and the picture held before is kept.
    SetLastError(EINVAL);
    return false;
  }
  SetImage(image);
  return true;
}

}  // namespace platform
