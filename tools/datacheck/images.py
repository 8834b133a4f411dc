# Pictures read the way the game reads them: its TGA rules, the 16-bit colour key and glyph widths.
import struct


class TgaError(Exception):
    pass


def read_tga(data):
    """Decodes a TGA as the game does: types 2 and 10 only, no colour map, and run-length packets that
    never carry over from one row into the next. Returns (width, height, rows of (r, g, b))."""
    if len(data) < 18:
        raise TgaError("shorter than its header")
    id_len, cmap_type, kind = data[0], data[1], data[2]
    width, height = struct.unpack_from("<HH", data, 12)
    depth, descriptor = data[16], data[17]
    if cmap_type != 0 or kind not in (2, 10):
        raise TgaError("type %d with colour map %d: the game refuses it" % (kind, cmap_type))
    size = 4 if depth == 32 else 3
    pos = 18 + id_len
    rows = [None] * height

    def pixel(p):
        if p + size > len(data):
            raise TgaError("pixel data ends early")
        b, g, r = data[p], data[p + 1], data[p + 2]
        return (r, g, b)

    for file_row in range(height):
        row = []
        while len(row) < width:
            if kind == 2:
                row.append(pixel(pos))
                pos += size
                continue
            if pos >= len(data):
                raise TgaError("packet data ends early")
            head = data[pos]
            pos += 1
            count = (head & 0x7F) + 1
            if len(row) + count > width:
                raise TgaError("a packet runs past the end of row %d" % file_row)
            if head & 0x80:
                row.extend([pixel(pos)] * count)
                pos += size
            else:
                for _ in range(count):
                    row.append(pixel(pos))
                    pos += size
        image_row = file_row if descriptor & 0x20 else height - 1 - file_row
        rows[image_row] = row
    return width, height, rows


def packs_to_key(rgb):
    """True when the 16-bit RGB565 form of the colour is 0, the colour key."""
    r, g, b = rgb
    return (r >> 3) == 0 and (g >> 2) == 0 and (b >> 3) == 0


def glyph_widths(img, cols=16, rows=16):
    """The width the game measures for each glyph: the last non-black column of its cell (9 when 0)."""
    w, h = img.size
    gw, gh = w // cols, h // rows
    px = img.load()
    widths = []
    for j in range(rows):
        for i in range(cols):
            last = 0
            for y in range(gh):
                for x in range(gw):
                    if not packs_to_key(px[i * gw + x, j * gh + y]):
                        last = max(last, x)
            widths.append(last if last else 9)
    return widths


def text_width(widths, text, spacing=3):
    return sum(widths[ord(c) & 0xFF] + spacing for c in text)
