// The three image readers. Each fills a surface from a file, or from the file's bytes, and returns true when
// the whole picture was read; on false the caller empties the surface.
#pragma once
#include <cstddef>
#include <cstdint>

class Surface16Base;

// Pictures larger than this in either direction are refused.
constexpr uint32_t kMaxImageSide = 16384;

// Reads the whole file at the path and hands its bytes to the reader.
bool ReadImageFile(Surface16Base& surface, const char* path,
                   bool (*reader)(Surface16Base& surface, const uint8_t* data, size_t size));

bool LoadBmp(Surface16Base& surface, const char* path);
bool ReadBmp(Surface16Base& surface, const uint8_t* data, size_t size);
bool LoadTga(Surface16Base& surface, const char* path);
bool ReadTga(Surface16Base& surface, const uint8_t* data, size_t size);
bool LoadJpeg(Surface16Base& surface, const char* path);
bool ReadJpeg(Surface16Base& surface, const uint8_t* data, size_t size);

// Decodes a JPEG file to width x height x 3 bytes, rows top-down, each pixel blue, green, red. The buffer comes
// from AllocateBytes and is freed by the caller with FreeBytes. Returns kResultOk, or kResultFail when the file
// cannot be read or decoded.
int32_t LoadJpegFile(const char* path, uint32_t* width, uint32_t* height, uint32_t* components, uint8_t** pixels);
int32_t DecodeJpeg(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height, uint32_t* components,
                   uint8_t** pixels);
