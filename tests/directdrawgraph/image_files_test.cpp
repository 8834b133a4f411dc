// Image files: pictures made by ImageMagick in every variant load to the same pixels; damaged files load empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "base/directdrawgraph/image_loaders.h"
#include "base/directdrawgraph/pixel_format.h"
#include "base/directdrawgraph/surface_16.h"
#include "support/test_folder.h"

namespace {

// Checks the BMP, TGA and JPEG loaders through Surface16Base. The tests compute a small picture
// from a formula, write it as PPM, let ImageMagick turn it into the format under test, load that
// and compare the 16-bit pixels with the formula's colours packed by PackColor. JPEG loses detail,
// so its channels are compared within a tolerance. Damaged files are cut or patched from good ones
// or built byte by byte, and must leave an empty surface and a line in the log. WritePpm has to
// run before a Convert that names its picture.
const int kWidth = 7, kHeight = 5;  // 35 colours: ImageMagick then writes a paletted BMP with 8 bits

// The casts keep the low 8 bits, so a value outside a byte wraps in the same way in the file and
// in Expected: at (6, 4) green is 282 and becomes 26, blue is -5 and becomes 251.
void PictureColour(int x, int y, uint8_t rgb[3]) {
  rgb[0] = static_cast<uint8_t>(x * 40 + y * 3);
  rgb[1] = static_cast<uint8_t>(y * 60 + x * 7);
  rgb[2] = static_cast<uint8_t>(255 - x * 30 - y * 20);
}

// A smooth picture for the lossy format.
void SmoothColour(int x, int y, uint8_t rgb[3]) {
  rgb[0] = static_cast<uint8_t>(x * 8);
  // Fits a byte up to row 25; in row 26 the product 260 is stored as 4.
  rgb[1] = static_cast<uint8_t>(y * 10);
  rgb[2] = static_cast<uint8_t>(128 + x * 2 - y * 3);
}

void WritePpm(const std::string& name, int w, int h, void (*colour)(int, int, uint8_t*)) {
  // A binary PPM is the mark P6, width, height and largest value as text, a single whitespace
  // character, and then the raw bytes in the order red, green, blue.
  std::string ppm = "P6 " + std::to_string(w) + " " + std::to_string(h) + " 255\n";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t rgb[3];
      colour(x, y, rgb);
      ppm.append(reinterpret_cast<char*>(rgb), 3);
    }
  WriteTestFile(name, ppm);
}

// ASSERT_EQ needs a function that returns void, and on failure it leaves just this helper: the
// test is marked as failed but carries on with its next line.
void Convert(const std::string& arguments) { ASSERT_EQ(RunInTestFolder("convert " + arguments), 0) << arguments; }

// Packs the formula's colour as a surface stores it, so exact comparison is possible although 16
// bits hold less than the 24 in the file.
uint16_t Expected(int x, int y) {
  uint8_t rgb[3];
  PictureColour(x, y, rgb);
  return PackColor(rgb[0], rgb[1], rgb[2]);
}

std::string Log() { return ReadTestFile("test.log"); }

// Rows stored top-down: ImageMagick writes bottom-up only, so the test flips the picture and marks the height
// negative.
void MakeTopDownBmp(const std::string& name) {
  // A bottom-up file of the flipped picture stores the original's top row first, which is the row
  // order of a top-down file. What remains is to change the height.
  Convert("picture.ppm -flip BMP3:" + name);
  std::string file = ReadTestFile(name);
  int32_t height = -kHeight;
  // The height sits at byte 22: 14 bytes of file header, then the info header's size and width
  // with 4 each. It becomes -5, and the sign is what marks the rows as top-down.
  file.replace(22, 4, reinterpret_cast<const char*>(&height), 4);
  WriteTestFile(name, file);
}

TEST(ImageFiles, EveryVariantLoadsToTheSamePixels) {
  WritePpm("picture.ppm", kWidth, kHeight, PictureColour);
  struct Variant {
    const char* file;
    const char* arguments;  // of convert, after the input
  } variants[] = {
      {"bmp24.bmp", "BMP3:bmp24.bmp"},
      {"bmp8.bmp", "-type Palette -compress None BMP3:bmp8.bmp"},
      {"topdown.bmp", nullptr},
      // ImageMagick stores TGA rows in picture order whatever the descriptor says: bottom-up files are flipped.
      {"plain.tga", "-flip -compress None plain.tga"},
      {"topdown.tga", "-orient TopLeft -compress None topdown.tga"},
      {"alpha.tga", "-flip -alpha on -compress None alpha.tga"},
      {"packed.tga", "-flip -compress RLE packed.tga"},
      {"packedalpha.tga", "-flip -alpha on -compress RLE packedalpha.tga"},
      {"packedtopdown.tga", "-orient TopLeft -compress RLE packedtopdown.tga"},
      {"CAPITALS.BMP", "BMP3:CAPITALS.BMP"},
  };
  for (const Variant& v : variants) {
    // No arguments means that convert cannot write this variant directly and MakeTopDownBmp builds
    // it.
    if (v.arguments)
      Convert(std::string("picture.ppm ") + v.arguments);
    else
      MakeTopDownBmp(v.file);
    Surface16Base s(v.file, false);
    // The size is asserted first, so that a picture that failed to load ends the test here with
    // its file name, not at the first pixel.
    ASSERT_EQ(s.GetWidth(), uint32_t(kWidth)) << v.file;
    ASSERT_EQ(s.GetHeight(), uint32_t(kHeight)) << v.file;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ASSERT_EQ(s.GetPixel(x, y), Expected(x, y)) << v.file << " " << x << "," << y;
    EXPECT_NE(Log().find(std::string("load sur. file ") + v.file + "\n"), std::string::npos) << v.file;
    EXPECT_EQ(s.FileName(), MiniString(v.file));
  }
}

TEST(ImageFiles, HeaderDetailsTheFilesRelyOn) {
  WritePpm("picture.ppm", kWidth, kHeight, PictureColour);
  // One pixel wide: each 3-byte row is padded to 4.
  Convert("picture.ppm -crop 1x5+3+0 +repage BMP3:narrow.bmp");
  Surface16Base narrow("narrow.bmp", false);
  ASSERT_EQ(narrow.GetWidth(), 1u);
  for (int y = 0; y < kHeight; ++y) EXPECT_EQ(narrow.GetPixel(0, y), Expected(3, y)) << y;

  // Descriptor bit 0x10 alone (right-to-left, which nothing uses) still reads bottom-up.
  Convert("picture.ppm -flip -compress None sideways.tga");
  std::string tga = ReadTestFile("sideways.tga");
  tga[17] = 0x10;
  WriteTestFile("sideways.tga", tga);
  Surface16Base sideways("sideways.tga", false);
  EXPECT_EQ(sideways.GetPixel(0, 0), Expected(0, 0));

  // A packet running past the row's end is cut there; the next row starts with a packet of its own.
  std::string packed("\0\0\x0a\0\0\0\0\0\0\0\0\0\x02\0\x02\0\x18\x20", 18);
  packed += std::string("\x82\x10\x20\x30", 4);                           // 3 pixels of one colour for a 2-pixel row
  packed += std::string("\x02\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10);  // raw 3, one too many
  WriteTestFile("cut.tga", packed);
  Surface16Base cut("cut.tga", false);
  ASSERT_EQ(cut.GetWidth(), 2u);
  EXPECT_EQ(cut.GetPixel(1, 0), PackColor(0x30, 0x20, 0x10));
  EXPECT_EQ(cut.GetPixel(1, 1), PackColor(0x06, 0x05, 0x04));
}

TEST(ImageFiles, FlipLoadsTheMirrorBelow) {
  WritePpm("picture.ppm", kWidth, kHeight, PictureColour);
  Convert("picture.ppm BMP3:picture.bmp");
  Surface16Base* s = LoadSurface16("picture.bmp", true);
  ASSERT_EQ(s->GetHeight(), uint32_t(2 * kHeight));
  EXPECT_TRUE(s->IsFlip());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(s->GetPixel(x, y), Expected(x, y));
      // The lower half is mirrored left to right but not upside down: (0, 0) reappears at (6, 5)
      // and (6, 4) at (0, 9).
      ASSERT_EQ(s->GetPixel(kWidth - 1 - x, kHeight + y), Expected(x, y));
    }
  // LoadSurface16 hands over a counted object, not a local one, so the test has to release it; 0
  // shows that nobody else held it.
  EXPECT_EQ(s->Release(), 0);
}

// Reads the pixels of a binary PPM that ImageMagick wrote.
std::string PpmPixels(const std::string& name) {
  std::string file = ReadTestFile(name);
  size_t at = 0;
  // Steps over the four header fields: the mark, the width, the height and the largest value.
  for (int fields = 0; fields < 4; ++fields) {
    while (at < file.size() && isspace(static_cast<unsigned char>(file[at]))) ++at;
    while (at < file.size() && !isspace(static_cast<unsigned char>(file[at]))) ++at;
  }
  // Exactly one whitespace character follows the header. Skipping more would be wrong, since the
  // first pixel byte may itself have the value of a space or newline.
  return file.substr(at + 1);
}

TEST(ImageFiles, JpegLoadsCloseToThePicture) {
  const int w = 32, h = 24;
  WritePpm("smooth.ppm", w, h, SmoothColour);
  struct Variant {
    const char* file;
    const char* arguments;
    const char* reference;  // the picture it should show
  } variants[] = {
      {"baseline.jpg", "-quality 95 baseline.jpg", "smooth.ppm"},
      {"progressive.jpeg", "-quality 95 -interlace Plane progressive.jpeg", "smooth.ppm"},
      // A grey picture comes out as three equal channels; its grey levels are the converter's own.
      {"grey.jpg", "-quality 95 -colorspace Gray grey.jpg", "grey.ppm"},
  };
  // The grey reference is made by the same converter, so that its own weighting of the channels is
  // not counted as a decoding error. TrueColor keeps three channels for each pixel, as PpmPixels'
  // callers expect.
  Convert("smooth.ppm -colorspace Gray -depth 8 -type TrueColor grey.ppm");
  for (const Variant& v : variants) {
    Convert(std::string("smooth.ppm ") + v.arguments);
    std::string reference = PpmPixels(v.reference);
    // 32 * 24 * 3 = 2304 bytes; a shorter reference would be read past its end in the loop below.
    ASSERT_EQ(reference.size(), size_t(w * h * 3)) << v.reference;
    Surface16Base s(v.file, false);
    ASSERT_EQ(s.GetWidth(), uint32_t(w)) << v.file;
    ASSERT_EQ(s.GetHeight(), uint32_t(h)) << v.file;
    int worst = 0;
    for (int i = 0; i < w * h; ++i) {
      const uint8_t* rgb = reinterpret_cast<const uint8_t*>(reference.data()) + 3 * i;
      uint8_t want[3], got[3];
      // The reference goes through the same packing and unpacking as the loaded picture, so the
      // precision lost by 16-bit pixels is in both sides of the comparison.
      UnpackColor(PackColor(rgb[0], rgb[1], rgb[2]), &want[0], &want[1], &want[2]);
      UnpackColor(s.GetPixel(i % w, i / w), &got[0], &got[1], &got[2]);
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(got[c]) - int(want[c])));
    }
    // The largest difference of a single channel over the whole picture; one bad pixel is enough
    // to fail, where an average would hide it.
    EXPECT_LE(worst, 12) << v.file;
  }
}

TEST(ImageFiles, NamesThatGiveNoPicture) {
  WriteTestFile("notes.png", "not a picture");
  Surface16Base other("notes.png", false);
  EXPECT_TRUE(other.IsEmpty());
  // The loader is chosen by the name's ending, and with none for .png the file is not even
  // reported as missing, unlike missing.bmp below.
  EXPECT_EQ(Log().find("notes.png"), std::string::npos) << "no loader, nothing logged";

  Surface16Base missing("missing.bmp", false);
  EXPECT_TRUE(missing.IsEmpty());
  EXPECT_NE(Log().find("not find file missing.bmp\n"), std::string::npos);

  ASSERT_EQ(RunInTestFolder("mkdir folder.tga"), 0);
  // The name has a known ending but belongs to a directory, so the loader has no file contents to
  // read and the surface must stay empty.
  Surface16Base folder("folder.tga", false);
  EXPECT_TRUE(folder.IsEmpty());

  // A name longer than a path may be is not cut short: cut, this one would open the picture of another name.
  std::string longest = "d\\e\\" + std::string(251, 'p') + ".bmp";  // 259 bytes
  ASSERT_EQ(RunInTestFolder("mkdir -p d/e"), 0);
  Convert("-size 2x2 xc:red BMP3:d/e/" + std::string(251, 'p') + ".bmp");
  EXPECT_EQ(Surface16Base(longest.c_str(), false).GetWidth(), 2u) << "the longest path still loads";
  // 263 bytes. Cut to 259 it would be exactly the name of the picture just loaded, so an empty
  // surface proves that it was refused and not shortened.
  Surface16Base tooLong((longest + ".tga").c_str(), false);
  EXPECT_TRUE(tooLong.IsEmpty());
}

std::string Patched(std::string file, size_t at, const std::string& bytes) {
  return file.replace(at, bytes.size(), bytes);
}

// The fixed seed gives the same bytes in each run, so a failure can be repeated.
std::string Garbage(size_t n) {
  std::string bytes;
  uint32_t seed = 99;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Bits 16 to 23 are used because the low bits of such a generator repeat after a few steps.
    bytes += static_cast<char>(seed >> 16);
  }
  return bytes;
}

// Lowest byte first, as BMP and TGA store numbers, whatever the byte order of the machine: 16385
// in 2 bytes is 01 40.
std::string Little(uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
  return text;
}

// Whole files of black pixels, larger than ImageMagick's own limits let it write.
std::string BlackBmp(uint32_t w, uint32_t h) {
  // BMP rows are padded to a multiple of 4 bytes: 16385 pixels take 49155 bytes and are stored in
  // 49156.
  uint32_t stride = (w * 3 + 3) & ~3u;
  std::string file = "BM" + Little(54 + stride * h, 4) + Little(0, 4) + Little(54, 4);
  // The info header has 40 bytes: 16 from the numbers before the filler and 24 zeros, which among
  // other things say that there is no compression. With the 14 bytes before it, the pixels start
  // at 54.
  file += Little(40, 4) + Little(w, 4) + Little(h, 4) + Little(1, 2) + Little(24, 2) + std::string(24, '\0');
  return file + std::string(stride * h, '\0');
}

std::string BlackTga(uint32_t w, uint32_t h) {
  std::string file("\0\0\x02\0\0\0\0\0\0\0\0\0", 12);
  // Completes the 18 header bytes with 24 bits a pixel and a zero descriptor. The zero is added as
  // a string of length 1, because a zero inside a plain literal would end it.
  file += Little(w, 2) + Little(h, 2) + "\x18" + std::string(1, '\0');
  return file + std::string(w * h * 3, '\0');
}

TEST(ImageFiles, DamagedFilesLoadEmpty) {
  WritePpm("picture.ppm", kWidth, kHeight, PictureColour);
  Convert("picture.ppm BMP3:good24.bmp");
  Convert("picture.ppm -type Palette -compress None BMP3:good8.bmp");
  Convert("picture.ppm -compress None good.tga");
  Convert("picture.ppm -compress RLE goodpacked.tga");
  Convert("picture.ppm -quality 90 good.jpg");
  Convert("picture.ppm -quality 90 -colorspace CMYK cmyk.jpg");
  // Complete files one pixel beyond the largest side allowed; one at the limit loads.
  WriteTestFile("limit.bmp", BlackBmp(16384, 1));
  EXPECT_EQ(Surface16Base("limit.bmp", false).GetWidth(), 16384u);
  std::string bmp24 = ReadTestFile("good24.bmp"), bmp8 = ReadTestFile("good8.bmp");
  std::string tga = ReadTestFile("good.tga"), packed = ReadTestFile("goodpacked.tga"), jpg = ReadTestFile("good.jpg");
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"empty.bmp", ""},
      {"truncated.bmp", bmp24.substr(0, bmp24.size() - 10)},
      {"header-only.bmp", bmp24.substr(0, 40)},
      {"wide.bmp", Patched(bmp24, 18, std::string("\x01\x40\0\0", 4))},  // 16385 columns
      {"tall.bmp", Patched(bmp24, 22, std::string("\x01\x40\0\0", 4))},
      {"negative-width.bmp", Patched(bmp24, 18, std::string("\xf9\xff\xff\xff", 4))},
      {"palette-too-big.bmp", Patched(bmp8, 46, std::string("\x2c\x01\0\0", 4))},  // 300 colours
      {"palette-cut.bmp", bmp8.substr(0, 54 + 100)},
      {"four-bits.bmp", Patched(bmp24, 28, std::string("\x04\0", 2))},
      {"run-length.bmp", Patched(bmp8, 30, std::string("\x01\0\0\0", 4))},
      {"pixels-past-end.bmp", Patched(bmp24, 10, std::string("\x60\0\0\0", 4))},
      {"garbage.bmp", Garbage(300)},
      {"oversized.bmp", BlackBmp(16385, 1)},
      {"oversized.tga", BlackTga(1, 16385)},
      {"empty.tga", ""},
      {"truncated.tga", tga.substr(0, tga.size() - 3)},
      {"truncated-packets.tga", packed.substr(0, packed.size() - 4)},
      {"wide.tga", Patched(tga, 12, std::string("\x01\x40", 2))},
      {"colour-map.tga", Patched(tga, 1, std::string("\x01", 1))},
      {"grey-type.tga", Patched(tga, 2, std::string("\x03", 1))},
      {"sixteen-bits.tga", Patched(tga, 16, std::string("\x10", 1))},
      {"no-size.tga", Patched(tga, 12, std::string("\0\0", 2))},
      {"garbage.tga", Garbage(300)},
      {"empty.jpg", ""},
      {"truncated.jpg", jpg.substr(0, jpg.size() / 2)},
      {"header-only.jpg", jpg.substr(0, 120)},
      {"garbage.jpg", std::string("\xff\xd8", 2) + Garbage(400)},
      {"cmyk.jpg", ReadTestFile("cmyk.jpg")},
  };
  for (const Case& c : cases) {
    WriteTestFile(c.file, c.bytes);
    Surface16Base s(c.file, false);
    EXPECT_TRUE(s.IsEmpty()) << c.file;
    EXPECT_EQ(s.GetWidth(), 0u) << c.file;
    EXPECT_NE(Log().find(std::string("not find file ") + c.file + "\n"), std::string::npos) << c.file;
  }
}

}  // namespace

// Files that make the decoder only warn, as Pillow and every viewer show them: stray bytes before the end
// marker, a JFIF version the decoder does not know, and a file cut short, which shows its top part.
TEST(ImageFiles, JpegWarningsKeepDecoding) {
  // 32 x 32 pixels make four rows of 8 x 8 blocks, enough for the shortened file to lose its lower
  // part and still show its top.
  const int w = 32, h = 32;
  WritePpm("smooth.ppm", w, h, SmoothColour);
  // The script is one double-quoted shell argument, so the Python in it may use single quotes
  // only, and a doubled backslash here reaches Python as one. Byte 11 is the major JFIF version
  // and ff d9 the end marker; if the assert finds anything else there, Python exits with an error
  // and the test stops.
  ASSERT_EQ(RunInTestFolder("/usr/bin/python3 -c \""
                            "from PIL import Image\n"
                            "Image.open('smooth.ppm').save('whole.jpg', quality=95, subsampling=0)\n"
                            "data = open('whole.jpg', 'rb').read()\n"
                            "assert data[11] == 1 and data.endswith(b'\\xff\\xd9')\n"
                            "open('stray.jpg', 'wb').write(data[:-2] + b'\\x00\\x17\\x2a' + data[-2:])\n"
                            "open('version.jpg', 'wb').write(data[:11] + b'\\x03' + data[12:])\n"
                            "open('cut.jpg', 'wb').write(data[:len(data) * 3 // 4])\n"
                            "\""),
            0);
  std::string reference = PpmPixels("smooth.ppm");
  const struct {
    const char* file;
    // Without colour subsampling a row of blocks is 8 pixels high, so of cut.jpg just the first
    // such row is checked. Its size must still be the full 32 x 32, which the header gives.
    int wholeRows;  // rows that must show the picture
  } cases[] = {{"whole.jpg", h}, {"stray.jpg", h}, {"version.jpg", h}, {"cut.jpg", 8}};
  for (const auto& c : cases) {
    Surface16Base s(c.file, false);
    ASSERT_EQ(s.GetWidth(), uint32_t(w)) << c.file;
    ASSERT_EQ(s.GetHeight(), uint32_t(h)) << c.file;
    int worst = 0;
    // Both pictures are walked row by row from the top, so stopping early leaves out the lowest
    // rows: for cut.jpg 32 * 8 = 256 pixels are compared.
    for (int i = 0; i < w * c.wholeRows; ++i) {
      const uint8_t* rgb = reinterpret_cast<const uint8_t*>(reference.data()) + 3 * i;
      uint8_t want[3], got[3];
      UnpackColor(PackColor(rgb[0], rgb[1], rgb[2]), &want[0], &want[1], &want[2]);
      UnpackColor(s.GetPixel(i % w, i / w), &got[0], &got[1], &got[2]);
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(got[k]) - int(want[k])));
    }
    // The same tolerance as for undamaged files, so a warning may not cost any quality in the rows
    // compared.
    EXPECT_LE(worst, 12) << c.file;
  }
}

// A few hundred bytes whose header claims a picture of 8000 x 8000 would make a surface of 128 MB: a JPEG holds
// at least a bit for every 8 x 8 block, so a file cannot hold an area that far beyond its size. Real files cut
// short, even flat ones, keep loading and show their top part.
TEST(ImageFiles, AJpegThatClaimsFarMoreThanItsBytesHoldIsRefused) {
  ASSERT_EQ(
      RunInTestFolder("/usr/bin/python3 -c \""
                      "from PIL import Image\n"
                      "Image.new('RGB', (16, 16), (200, 30, 60)).save('small.jpg', quality=90)\n"
                      "data = bytearray(open('small.jpg', 'rb').read())\n"
                      "sof = data.index(b'\\xff\\xc0')\n"
                      "data[sof + 5:sof + 9] = (8000).to_bytes(2, 'big') * 2\n"
                      "open('claims.jpg', 'wb').write(bytes(data))\n"
                      "Image.new('RGB', (2048, 2048), (200, 30, 60)).save('flat.jpg', quality=75, progressive=True)\n"
                      "flat = open('flat.jpg', 'rb').read()\n"
                      "open('flat-cut.jpg', 'wb').write(flat[:len(flat) // 8])\n"
                      "\""),
      0);
  ASSERT_LT(ReadTestFile("claims.jpg").size(), 1000u);
  Surface16Base claims("claims.jpg", false);
  EXPECT_TRUE(claims.IsEmpty());
  EXPECT_EQ(claims.GetWidth(), 0u);
  EXPECT_NE(Log().find("not find file claims.jpg\n"), std::string::npos);
  for (const char* kept : {"small.jpg", "flat.jpg", "flat-cut.jpg"}) {
    Surface16Base s(kept, false);
    EXPECT_FALSE(s.IsEmpty()) << kept;
    EXPECT_EQ(s.GetWidth(), std::string(kept) == "small.jpg" ? 16u : 2048u) << kept;
    uint8_t r = 0, g = 0, b = 0;
    UnpackColor(s.GetPixel(0, 0), &r, &g, &b);
    EXPECT_GT(r, 180) << kept << ": the top part shows the picture";
  }
}
