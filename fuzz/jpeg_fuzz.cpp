// Feeds arbitrary bytes to the JPEG reader: it must refuse or read them without touching memory it does not own.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

#include "base/directdrawgraph/image_loaders.h"
#include "base/directdrawgraph/surface_16.h"

namespace {

struct HeaderErrors {
  jpeg_error_mgr manager;
  jmp_buf failed;
};

[[noreturn]] void HeaderFailed(j_common_ptr decoder) {
  longjmp(reinterpret_cast<HeaderErrors*>(decoder->err)->failed, 1);
}
void Quiet(j_common_ptr, int) {}

// A hundred bytes can declare a picture of 16384 x 16384 that libjpeg fills in from nothing; decoding that
// under the sanitizers takes longer than the run's per-input limit and finds nothing new, so such headers are
// left out of the run. The reader's own side limit is tested by the unit tests.
bool DeclaresAHugePicture(const uint8_t* data, size_t size) {
  jpeg_decompress_struct decoder;
  HeaderErrors errors;
  decoder.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = HeaderFailed;
  errors.manager.emit_message = Quiet;
  if (setjmp(errors.failed)) {
    jpeg_destroy_decompress(&decoder);
    return false;
  }
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
  bool huge = jpeg_read_header(&decoder, TRUE) == JPEG_HEADER_OK &&
              uint64_t(decoder.image_width) * decoder.image_height > (uint64_t(1) << 22);
  jpeg_destroy_decompress(&decoder);
  return huge;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One surface for the whole run: each read replaces its pixels, and no destructor writes to the log.
  static Surface16Base* surface = new Surface16Base(0u, 0u);
  if (size > 0 && DeclaresAHugePicture(data, size)) return 0;
  ReadJpeg(*surface, data, size);
  return 0;
}
