// Tiny module files (MOD, S3M, XM, IT, MTM, UMX) built in memory for the audio tests: one square-wave
// sample struck once on channel 1 of a single pattern.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

namespace module_files {

// Little-endian (and, for MOD, big-endian) byte writers over a growing file image.
class Bytes {
 public:
  Bytes& U8(uint32_t v) {
    data += static_cast<char>(v & 0xFF);
    return *this;
  }
  Bytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  Bytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  Bytes& U16BE(uint32_t v) { return U8(v >> 8).U8(v); }
  Bytes& Text(const char* text, size_t size) {
    for (size_t i = 0; i < size; ++i) U8(*text ? static_cast<uint8_t>(*text++) : 0);
    return *this;
  }
  Bytes& Zeros(size_t n) { return Fill(n, 0); }
  Bytes& Fill(size_t n, uint8_t v) {
    data.append(n, static_cast<char>(v));
    return *this;
  }
  Bytes& Raw(const std::string& bytes) {
    data += bytes;
    return *this;
  }
  // Pads to a multiple of 16 (the paragraph pointers of S3M).
  Bytes& AlignTo16() { return Zeros((16 - data.size() % 16) % 16); }
  void Put16(size_t at, uint32_t v) {
    data[at] = static_cast<char>(v & 0xFF);
    data[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  void Put32(size_t at, uint32_t v) {
    Put16(at, v & 0xFFFF);
    Put16(at + 2, v >> 16);
  }
  size_t Size() const { return data.size(); }
  std::string data;
};

constexpr uint32_t kSampleLength = 1024;  // bytes, 8-bit
constexpr uint32_t kSamplePeriod = 32;    // bytes per square-wave cycle

// Signed 8-bit square wave; the unsigned form adds 128 to every byte.
inline std::string SquareWave(bool unsignedBytes) {
  std::string wave;
  for (uint32_t i = 0; i < kSampleLength; ++i) {
    int v = (i % kSamplePeriod) < kSamplePeriod / 2 ? 100 : -100;
    wave += static_cast<char>(unsignedBytes ? v + 128 : v);
  }
  return wave;
}

// ProTracker "M.K.", 4 channels. A looped sample sounds for the whole pattern; an unlooped one is a short beep.
// With breakRow > 0 the pattern ends after that row (effect D), so the song is short and its looping audible.
inline std::string Mod(bool loopedSample, int breakRow = 0) {
  Bytes b;
  b.Text("tone", 20);
  b.Text("square", 22).U16BE(kSampleLength / 2).U8(0).U8(64);
  if (loopedSample)
    b.U16BE(0).U16BE(kSampleLength / 2);
  else
    b.U16BE(0).U16BE(1);
  for (int i = 1; i < 31; ++i) b.Zeros(22).U16BE(0).U8(0).U8(0).U16BE(0).U16BE(1);
  b.U8(1).U8(127);
  b.Zeros(128);  // order 0 = pattern 0
  b.Text("M.K.", 4);
  const uint32_t period = 428;
  for (int row = 0; row < 64; ++row) {
    for (int channel = 0; channel < 4; ++channel) {
      if (row == 0 && channel == 0) {
        b.U8(period >> 8).U8(period & 0xFF).U8(1 << 4).U8(0);  // sample 1, no effect
      } else if (breakRow > 0 && row == breakRow && channel == 1) {
        b.U8(0).U8(0).U8(0x0D).U8(0);  // pattern break
      } else {
        b.Zeros(4);
      }
    }
  }
  b.Raw(SquareWave(false));
  return b.data;
}

// Scream Tracker 3, unsigned samples, one looped sample.
inline std::string S3m() {
  Bytes b;
  b.Text("tone", 28).U8(0x1A).U8(16).Zeros(2);
  b.U16(2).U16(1).U16(1);  // orders, instruments, patterns
  b.U16(0).U16(0x1320).U16(2);
  b.Text("SCRM", 4);
  b.U8(64).U8(6).U8(125).U8(0xB0).U8(0).U8(0).Zeros(8).U16(0);
  b.U8(0).U8(8).Fill(30, 255);  // channel settings: left 1, right 1
  b.U8(0).U8(255);              // orders
  size_t instrumentPointer = b.Size();
  b.U16(0);
  size_t patternPointer = b.Size();
  b.U16(0);
  b.AlignTo16();

  size_t instrument = b.Size();
  b.Put16(instrumentPointer, static_cast<uint32_t>(instrument / 16));
  b.U8(1).Text("square.smp", 12);
  size_t memseg = b.Size();
  b.Zeros(3);
  b.U32(kSampleLength).U32(0).U32(kSampleLength);
  b.U8(64).U8(0).U8(0).U8(1);  // volume, reserved, not packed, looped
  b.U32(8363).Zeros(12).Text("square", 28).Text("SCRS", 4);
  b.AlignTo16();

  size_t pattern = b.Size();
  b.Put16(patternPointer, static_cast<uint32_t>(pattern / 16));
  Bytes rows;
  rows.U8(0x20).U8(0x40).U8(1).U8(0);  // channel 1: C-4 with instrument 1, end of row
  rows.Zeros(63);
  b.U16(static_cast<uint32_t>(rows.Size() + 2)).Raw(rows.data);
  b.AlignTo16();

  size_t sample = b.Size() / 16;
  b.data[memseg] = static_cast<char>((sample >> 16) & 0xFF);
  b.Put16(memseg + 1, static_cast<uint32_t>(sample & 0xFFFF));
  b.Raw(SquareWave(true));
  return b.data;
}

// FastTracker 2, two channels, delta-coded sample data.
inline std::string Xm() {
  Bytes b;
  b.Text("Extended Module: ", 17).Text("tone", 20).U8(0x1A).Text("tone maker", 20);
  b.U16(0x0104).U32(276);
  b.U16(1).U16(0).U16(2).U16(1).U16(1).U16(1).U16(6).U16(125);
  b.Zeros(256);  // order 0 = pattern 0

  Bytes rows;
  rows.U8(0x83).U8(49).U8(1).U8(0x80);  // C-4 with instrument 1 on channel 1; channel 2 empty
  for (int row = 1; row < 64; ++row) rows.U8(0x80).U8(0x80);
  b.U32(9).U8(0).U16(64).U16(static_cast<uint32_t>(rows.Size())).Raw(rows.data);

  size_t instrument = b.Size();
  b.U32(263).Text("square", 22).U8(0).U16(1).U32(40);
  b.Zeros(96 + 48 + 48 + 14).U16(0);
  b.Zeros(263 - (b.Size() - instrument));
  b.U32(kSampleLength).U32(0).U32(kSampleLength).U8(64).U8(0).U8(1).U8(128).U8(0).U8(0).Text("square", 22);
  std::string wave = SquareWave(false);
  char previous = 0;
  for (char v : wave) {
    b.U8(static_cast<uint8_t>(v - previous));
    previous = v;
  }
  return b.data;
}

// Impulse Tracker in sample mode (no instruments).
inline std::string It() {
  Bytes b;
  b.Text("IMPM", 4).Text("tone", 26).U16(0x1004);
  b.U16(2).U16(0).U16(1).U16(1);  // orders, instruments, samples, patterns
  b.U16(0x0214).U16(0x0200).U16(0x0009).U16(0);
  b.U8(128).U8(48).U8(6).U8(125).U8(128).U8(0).U16(0).U32(0).U32(0);
  b.Fill(64, 32).Fill(64, 64);  // channel pan and volume
  b.U8(0).U8(255);
  size_t sampleOffset = b.Size();
  b.U32(0);
  size_t patternOffset = b.Size();
  b.U32(0);

  size_t header = b.Size();
  b.Put32(sampleOffset, static_cast<uint32_t>(header));
  b.Text("IMPS", 4).Text("square.smp", 12).U8(0).U8(64).U8(0x11).U8(64).Text("square", 26);
  b.U8(1).U8(0).U32(kSampleLength).U32(0).U32(kSampleLength).U32(8363).U32(0).U32(0);
  size_t samplePointer = b.Size();
  b.U32(0).Zeros(4);

  b.Put32(patternOffset, static_cast<uint32_t>(b.Size()));
  Bytes rows;
  rows.U8(0x81).U8(0x03).U8(60).U8(1).U8(0);  // channel 1: C-5 with sample 1, end of row
  rows.Zeros(63);
  b.U16(static_cast<uint32_t>(rows.Size())).U16(64).Zeros(4).Raw(rows.data);

  b.Put32(samplePointer, static_cast<uint32_t>(b.Size()));
  b.Raw(SquareWave(false));
  return b.data;
}

// MultiTracker, four channels, unsigned samples; tracks are shared 64-row columns.
inline std::string Mtm() {
  Bytes b;
  b.Text("MTM", 3).U8(0x10).Text("tone", 20);
  b.U16(1).U8(1).U8(1).U16(0).U8(1).U8(0).U8(64).U8(4);  // tracks, last pattern, last order, ...
  b.U8(0).U8(15).U8(15).U8(0).Zeros(28);                 // pan positions
  b.Text("square", 22).U32(kSampleLength).U32(0).U32(kSampleLength).U8(0).U8(64).U8(0);
  b.U8(0).U8(1).Zeros(126);  // orders: pattern 0, pattern 1
  Bytes track;
  track.U8(24 << 2).U8(1 << 4).U8(0);  // note with sample 1
  track.Zeros(63 * 3);
  b.Raw(track.data);
  for (int pattern = 0; pattern < 2; ++pattern) {
    b.U16(1);
    for (int channel = 1; channel < 32; ++channel) b.U16(0);
  }
  b.Raw(SquareWave(true));
  return b.data;
}

// Unreal's compact index: sign and 6 bits in the first byte, then 7 bits a byte.
inline void CompactIndex(Bytes& b, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value < 0 ? -value : value);
  uint8_t first = (value < 0 ? 0x80 : 0) | (v & 0x3F);
  v >>= 6;
  b.U8(first | (v ? 0x40 : 0));
  while (v) {
    uint8_t next = v & 0x7F;
    v >>= 7;
    b.U8(next | (v ? 0x80 : 0));
  }
}

// An Unreal package (version 61) whose one exported object, of the imported class Core.Music, is an S3M module.
inline std::string Umx() {
  const std::string module = S3m();
  Bytes b;
  b.U32(0x9E2A83C1).U16(61).U16(0).U32(1);
  size_t counts = b.Size();
  b.Zeros(8 * 4);  // names, exports, imports, heritage: count and offset each
  b.Zeros(0x40 - b.Size());

  size_t names = b.Size();
  const char* nameTable[] = {"tone", "Music", "Core", "Class", "None", "s3m"};
  for (const char* name : nameTable) b.Text(name, strlen(name) + 1).U32(0x04070010);

  size_t imports = b.Size();
  CompactIndex(b, 2);  // class package Core
  CompactIndex(b, 3);  // class name Class
  b.U32(0);
  CompactIndex(b, 1);  // object name Music

  size_t heritage = b.Size();
  b.Zeros(16);

  Bytes object;
  CompactIndex(object, 4);  // end of the property list (None)
  CompactIndex(object, 5);  // format name s3m
  CompactIndex(object, static_cast<int32_t>(module.size()));
  object.Raw(module);

  size_t exports = b.Size();
  uint32_t objectOffset = static_cast<uint32_t>(exports + 32);
  CompactIndex(b, -1);  // class: import 0
  CompactIndex(b, 0);   // no super class
  b.U32(0);
  CompactIndex(b, 0);  // object name tone
  b.U32(0x00070004);
  CompactIndex(b, static_cast<int32_t>(object.Size()));
  CompactIndex(b, static_cast<int32_t>(objectOffset));
  b.Zeros(objectOffset - b.Size());
  b.Raw(object.data);
  b.Zeros(b.Size() < 0x800 ? 0x800 - b.Size() : 0);  // smaller packages are not taken for music

  b.Put32(counts, 6);
  b.Put32(counts + 4, static_cast<uint32_t>(names));
  b.Put32(counts + 8, 1);
  b.Put32(counts + 12, static_cast<uint32_t>(exports));
  b.Put32(counts + 16, 1);
  b.Put32(counts + 20, static_cast<uint32_t>(imports));
  b.Put32(counts + 24, 1);
  b.Put32(counts + 28, static_cast<uint32_t>(heritage));
  return b.data;
}

}  // namespace module_files
