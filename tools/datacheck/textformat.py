# The game's text data format and tile map, read byte for byte as the game reads them.
import re


def _is_control(b):
    return b < 0x20


def _is_separator(b):
    # Taken as a signed byte: 0x00-0x20 and 0x80-0xFF.
    return b <= 0x20 or b >= 0x80


def trim_spaces(s):
    return s.strip(b" ")


def first_token(s):
    i = 0
    while i < len(s) and (_is_separator(s[i]) or s[i] == ord("{")):
        i += 1
    j = i
    while j < len(s) and not _is_separator(s[j]):
        j += 1
    return s[i:j]


class Block:
    def __init__(self, text):
        self.name = first_token(text)
        self.pairs = []
        prev = 0
        start = 0
        last_eq = 0
        for i, b in enumerate(text):
            if not _is_control(b) and (i == 0 or _is_control(prev)):
                start = i
            if _is_control(b) and i > 0 and not _is_control(prev):
                if start < last_eq < i:
                    key, value = text[start:last_eq], text[last_eq + 1:i]
                    if key and value:
                        self.pairs.append((trim_spaces(key), trim_spaces(value)))
            if b == ord("="):
                last_eq = i
            prev = b

    def get(self, key):
        for k, v in self.pairs:
            if k == key:
                return v
        return b""

    def text(self, key):
        return self.get(key.encode()).decode("latin-1")


class PropertyFile:
    def __init__(self, data):
        self.blocks = []
        pos = 0
        while True:
            a = data.find(b"{", pos)
            if a < 0:
                break
            b = data.find(b"}", a + 1)
            if b < 0:
                break
            if b > a + 1:
                self.blocks.append(Block(data[a + 1:b]))
            pos = b
        h1 = data.find(b"#")
        h2 = data.find(b"#", h1 + 1) if h1 >= 0 else -1
        self.title = data[h1 + 1:h2] if h1 >= 0 and h2 >= 0 else b""
        k = data.find(b"[")
        rest = data[k + 1:] if k >= 0 else b""
        zero = rest.find(b"\0")
        if zero >= 0:
            rest = rest[:zero]
        self.type = first_token(rest).lower()


def tile_code(ch):
    if 48 <= ch <= 57:
        return ch - 48
    if 65 <= ch <= 90:
        return ch - 65 + 10
    if 97 <= ch <= 124:
        return ch - 97 + 36
    return 0


FREE, PLATFORM, IMPASSABLE = 0, 1, 2


def default_land_types():
    types = []
    for code in range(256):
        if code >= 62:
            types.append(IMPASSABLE)
        elif 24 <= code <= 55:
            types.append(PLATFORM)
        else:
            types.append(FREE)
    return types


class TileMap:
    """cols from the first run of printable bytes, rows from the count of all of them, as the game does."""

    def __init__(self, title):
        signed = [b if b < 128 else b - 256 for b in title]
        i = 0
        while i < len(signed) and signed[i] < 32:
            i += 1
        j = i
        while j < len(signed) and signed[j] > 32:
            j += 1
        self.cols = j - i
        cell_bytes = [b for b in title if 32 < b < 128]
        self.rows = len(cell_bytes) // self.cols if self.cols else 0
        n = self.cols * self.rows
        self.cells = [tile_code(cell_bytes[k]) if k < len(cell_bytes) else 0 for k in range(n)]
        self.land = default_land_types()

    def apply_land(self, block):
        if not block.pairs:
            return
        value = trim_spaces(block.get(b"char"))
        code = 0
        if value:
            ch = value[0]
            for k, b in enumerate(value[:-1]):
                if b in (ord("'"), ord('"')):
                    ch = value[k + 1]
                    break
            code = tile_code(ch)
        kind = {b"free": FREE, b"platform": PLATFORM, b"impassable": IMPASSABLE}.get(block.get(b"type"), FREE)
        self.land[min(code, 63)] = kind

    def code(self, col, row):
        return self.cells[row * self.cols + col]

    def kind(self, col, row):
        """Land type of a cell; beside or above the map counts as wall, below it as free."""
        if row >= self.rows:
            return FREE
        if col < 0 or col >= self.cols or row < 0:
            return IMPASSABLE
        return self.land[min(self.code(col, row), 63)]

    def solid(self, col, row):
        return self.kind(col, row) != FREE


_NUMBER = re.compile(rb"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def number(value):
    """A decimal number as the game reads one: the leading part that parses, else 0."""
    m = _NUMBER.match(value if isinstance(value, bytes) else value.encode())
    return float(m.group(0)) if m else 0.0
