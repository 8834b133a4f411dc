// JPEG files through libjpeg's decoder: an error fails the load instead of ending the program; a warning lets
// decoding go on, as libjpeg's own handling does.
#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "base/common/fatal.h"
#include "base/directdrawgraph/image_loaders.h"
#include "base/directdrawgraph/pixel_format.h"
#include "base/directdrawgraph/surface_16.h"
#include "base/platform/files.h"

namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf failed;
};

[[noreturn]] void Fail(j_common_ptr decoder) { longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->failed, 1); }

// Level -1 is a warning (stray bytes before a marker, an unknown JFIF version, a file cut short): the library
// goes on with what it has, and a cut file shows its top part, as every viewer shows these files.
void OnMessage(j_common_ptr decoder, int level) {
  if (level < 0) ++decoder->err->num_warnings;
}

// Huffman coding spends at least a bit on every 8 x 8 block, so even a flat picture holds no more than about 512
// pixels a byte (the flattest files made here hold 250). A file that claims more than 32 times that is no cut
// picture but a header over nothing, and would only make a huge grey surface.
constexpr uint64_t kMaxPixelsPerByte = 16384;

}  // namespace

int32_t DecodeJpeg(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height, uint32_t* components,
                   uint8_t** pixels) {
  if (!data || size == 0) return kResultFail;
  jpeg_decompress_struct decoder;
  JpegErrors errors;
  decoder.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = Fail;
  errors.manager.emit_message = OnMessage;
  uint8_t* volatile buffer = nullptr;
  if (setjmp(errors.failed)) {
    jpeg_destroy_decompress(&decoder);
    FreeBytes(buffer);
    return kResultFail;
  }
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK || decoder.image_width > kMaxImageSide ||
      decoder.image_height > kMaxImageSide ||
      uint64_t(decoder.image_width) * decoder.image_height > uint64_t(size) * kMaxPixelsPerByte)
    Fail(reinterpret_cast<j_common_ptr>(&decoder));
  // Grey pictures come out as three equal channels; anything the library cannot turn into RGB fails.
  decoder.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decoder);
  if (decoder.output_components != 3) Fail(reinterpret_cast<j_common_ptr>(&decoder));

  size_t rowBytes = size_t(decoder.output_width) * 3;
  buffer = static_cast<uint8_t*>(AllocateBytes(rowBytes * decoder.output_height));
  if (!buffer) Fail(reinterpret_cast<j_common_ptr>(&decoder));
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = buffer + size_t(decoder.output_scanline) * rowBytes;
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  *width = decoder.output_width;
  *height = decoder.output_height;
  jpeg_destroy_decompress(&decoder);

  // The library gives red, green, blue; the program's byte order is blue, green, red.
  uint8_t* bytes = buffer;
  for (size_t i = 0, n = size_t(*width) * *height * 3; i < n; i += 3) {
    uint8_t red = bytes[i];
    bytes[i] = bytes[i + 2];
    bytes[i + 2] = red;
  }
  *components = 3;
  *pixels = bytes;
  return kResultOk;
}

int32_t LoadJpegFile(const char* path, uint32_t* width, uint32_t* height, uint32_t* components, uint8_t** pixels) {
  std::string contents;
  if (!path || !platform::ReadWholeFile(path, contents)) return kResultFail;
  return DecodeJpeg(reinterpret_cast<const uint8_t*>(contents.data()), contents.size(), width, height, components,
                    pixels);
}

bool ReadJpeg(Surface16Base& surface, const uint8_t* data, size_t size) {
  uint32_t width = 0, height = 0, components = 0;
  uint8_t* pixels = nullptr;
  if (DecodeJpeg(data, size, &width, &height, &components, &pixels) < 0) return false;
  bool converted = components == 3 && surface.AllocateImage(width, height);
  for (size_t i = 0, n = converted ? size_t(width) * height : 0; i < n; ++i)
    surface.Pixels()[i] = PackColor(pixels[3 * i + 2], pixels[3 * i + 1], pixels[3 * i]);
  FreeBytes(pixels);
  return converted;
}

bool LoadJpeg(Surface16Base& surface, const char* path) { return ReadImageFile(surface, path, ReadJpeg); }
