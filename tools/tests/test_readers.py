# The checker reads levels, help pages and pictures by the game's rules; these cases pin those rules down.
import io
import unittest

from PIL import Image

from datacheck import images
from datacheck.textformat import PropertyFile, TileMap, number


class TextFormatTest(unittest.TestCase):
    def test_blocks_and_pairs(self):
        cases = [
            (b"{obj\nx = 1\ny=2\n}", [(b"obj", [(b"x", b"1"), (b"y", b"2")])]),
            (b"{obj\nx=1}", [(b"obj", [])]),                      # the last line needs a line break
            (b"{obj\nx=1\r\n}", [(b"obj", [(b"x", b"1")])]),
            (b"{obj\nk\t=v\n}", [(b"obj", [])]),                  # TAB ends the line before "="
            (b"{obj\na=b=c\n}", [(b"obj", [(b"a=b", b"c")])]),    # split at the last "="
            (b"{obj\nk=\n}{obj\n=v\n}", [(b"obj", []), (b"obj", [])]),
            (b"{obj\n  =v\n}", [(b"obj", [(b"", b"v")])]),
            (b"{}{ }", [(b"", [])]),
            (b"{ a { b } d }", [(b"a", [])]),                     # braces do not nest
            (b"{ob\xe9j\n}", [(b"ob", [])]),
            (b"no braces {", []),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                pf = PropertyFile(text)
                self.assertEqual([(b.name, b.pairs) for b in pf.blocks], expected)

    def test_title_and_type(self):
        cases = [(b"x#abc#y#z", b"abc", b""), (b"one # only", b"", b""), (b"[\nHI_SCORES\n{a\n}", b"", b"hi_scores"),
                 (b"[ Insect\n#\n..\n#", b"\n..\n", b"insect")]
        for text, title, kind in cases:
            with self.subTest(text=text):
                pf = PropertyFile(text)
                self.assertEqual((pf.title, pf.type), (title, kind))

    def test_numbers(self):
        for text, value in ((b"12", 12.0), (b"-1.5e1x", -15.0), (b".5", 0.5), (b"abc", 0.0), (b"", 0.0),
                            (b"inf", 0.0)):
            with self.subTest(text=text):
                self.assertEqual(number(text), value)


class TileMapTest(unittest.TestCase):
    def test_codes_and_land(self):
        m = TileMap(b"\n0AO\n0au\n")
        self.assertEqual((m.cols, m.rows), (3, 2))
        self.assertEqual(m.cells, [0, 10, 24, 0, 36, 56])
        self.assertEqual([m.kind(c, r) for r in (0, 1) for c in range(3)], [0, 0, 1, 0, 1, 0])

    def test_layout_rules(self):
        cases = [
            (b"ab  \ncd  \n", (2, 2), [36, 37, 38, 39]),        # trailing spaces change nothing
            (b"abc\nd\n", (3, 1), [36, 37, 38]),               # rows = cells / columns: a short row is lost
            (b"a\xffb\nc\xe0d\n", (1, 4), [36, 37, 38, 39]),    # high bytes end the first row, are no cells
            (b" ab\ncd\n", (0, 0), []),                        # a leading space: no columns at all
        ]
        for title, size, cells in cases:
            with self.subTest(title=title):
                m = TileMap(title)
                self.assertEqual(((m.cols, m.rows), m.cells), (size, cells))

    def test_outside_the_map(self):
        m = TileMap(b"..\n..\n")
        self.assertEqual((m.kind(-1, 0), m.kind(0, -1), m.kind(0, 2)), (2, 2, 0))

    def test_land_blocks(self):
        m = TileMap(b"Z0\n")
        for text, code, kind in ((b"{land\nchar='Z'\ntype=free\n}", 35, 0),
                                 (b"{land\nchar=Z\ntype=wall\n}", 35, 0),
                                 (b"{land\ntype=impassable\n}", 0, 2)):
            with self.subTest(text=text):
                m.apply_land(PropertyFile(text).blocks[0])
                self.assertEqual(m.land[code], kind)


def _tga_header(kind, w, h, descriptor=0):
    return bytes([0, 0, kind]) + bytes(9) + w.to_bytes(2, "little") + h.to_bytes(2, "little") + bytes(
        [24, descriptor])


class TgaTest(unittest.TestCase):
    def test_run_length_output_of_the_writer_reads_back(self):
        img = Image.new("RGB", (5, 3), (0, 0, 0))
        img.putpixel((1, 0), (200, 10, 20))
        img.putpixel((4, 2), (1, 2, 3))
        buf = io.BytesIO()
        img.save(buf, format="TGA", compression="tga_rle")
        w, h, rows = images.read_tga(buf.getvalue())
        self.assertEqual([p for row in rows for p in row], list(img.getdata()))

    def test_rows_up_and_down(self):
        pixels = bytes([1, 2, 3, 4, 5, 6])
        _, _, bottom_up = images.read_tga(_tga_header(2, 1, 2) + pixels)
        _, _, top_down = images.read_tga(_tga_header(2, 1, 2, 0x20) + pixels)
        self.assertEqual(bottom_up, [[(6, 5, 4)], [(3, 2, 1)]])
        self.assertEqual(top_down, [[(3, 2, 1)], [(6, 5, 4)]])

    def test_refused_files(self):
        cases = [
            (_tga_header(10, 2, 2) + bytes([0x82, 9, 9, 9, 0x81, 9, 9, 9]), "past the end of row"),
            (_tga_header(1, 1, 1) + bytes(3), "refuses"),
            (_tga_header(2, 2, 1) + bytes(3), "ends early"),
        ]
        for data, message in cases:
            with self.subTest(message=message):
                with self.assertRaisesRegex(images.TgaError, message):
                    images.read_tga(data)


class ColourKeyTest(unittest.TestCase):
    def test_colours_that_pack_to_the_key(self):
        for rgb, key in (((0, 0, 0), True), ((7, 3, 7), True), ((8, 0, 0), False), ((0, 4, 0), False)):
            with self.subTest(rgb=rgb):
                self.assertEqual(images.packs_to_key(rgb), key)

    def test_glyph_widths(self):
        img = Image.new("RGB", (32, 32), (0, 0, 0))
        img.putpixel((6, 3), (255, 255, 255))      # glyph 0: rightmost pixel in column 6
        img.putpixel((2, 4), (255, 255, 255))
        img.putpixel((16, 0), (255, 255, 255))     # glyph 1: only column 0, measures as blank
        widths = images.glyph_widths(img, 2, 2)
        self.assertEqual(widths, [6, 9, 9, 9])
        self.assertEqual(images.text_width(widths, "\x00\x01"), 6 + 3 + 9 + 3)


if __name__ == "__main__":
    unittest.main()
