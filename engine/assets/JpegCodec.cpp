// libjpeg reports errors by a callback that must not return: it jumps back to DecodeInto
// with longjmp. DecodeInto is therefore kept free of C++ objects with destructors; only
// libjpeg's C frames lie between the setjmp and the jump. The pixel buffer belongs to the
// caller and is only resized by a call that has returned before any jump can happen.
#include "engine/assets/JpegCodec.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "engine/assets/PngCodec.h"

namespace engine {

namespace {

struct ErrorManager {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->message);
  std::longjmp(error->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings still give a picture; nothing to print

enum class Outcome { Ok, Broken, TooLarge };

bool Resize(std::vector<uint8_t>* pixels, size_t size) {
  try {
    pixels->resize(size);
    return true;
  } catch (...) {
    return false;
  }
}

Outcome DecodeInto(const uint8_t* data, size_t size, unsigned* width, unsigned* height,
                   std::vector<uint8_t>* pixels, char* message) {
  jpeg_decompress_struct cinfo;
  ErrorManager error;
  cinfo.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = OnError;
  error.mgr.emit_message = OnMessage;
  error.message[0] = '\0';
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.message);
    return Outcome::Broken;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  *width = cinfo.image_width;
  *height = cinfo.image_height;
  if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
      static_cast<uint64_t>(cinfo.image_width) * cinfo.image_height > PngCodec::kMaxPixels) {
    jpeg_destroy_decompress(&cinfo);
    return Outcome::TooLarge;
  }
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  const size_t stride = static_cast<size_t>(cinfo.output_width) * 4;
  if (!Resize(pixels, stride * cinfo.output_height)) {
    jpeg_destroy_decompress(&cinfo);
    return Outcome::TooLarge;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels->data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return Outcome::Ok;
}

}  // namespace

bool JpegCodec::IsJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::string JpegCodec::Decode(std::span<const uint8_t> jpeg, int& width, int& height,
                              std::vector<uint8_t>& rgba) {
  if (jpeg.empty()) return "no JPEG data";
  unsigned w = 0, h = 0;
  std::vector<uint8_t> pixels;
  char message[JMSG_LENGTH_MAX] = {};
  switch (DecodeInto(jpeg.data(), jpeg.size(), &w, &h, &pixels, message)) {
    case Outcome::Broken:
      return std::string("broken JPEG: ") + message;
    case Outcome::TooLarge:
      return "JPEG size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
    case Outcome::Ok:
      break;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  rgba = std::move(pixels);
  return {};
}

}  // namespace engine
