# The glyph grids: 16 x 16 cells from character 0, white letters on black, with a grey shadow (the menu
# fonts) or a dark outline all round (the hint font, which levels draw over any world's background).
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .art import BOLD, CONDENSED_BOLD, font

# The game tints text by multiplying, so the letters are white and the shadow a grey that tints dark.
FACE = 255
RIM = 64
# Dark on any background, yet above the 16-bit colour key.
OUTLINE_GREY = 36


def _grid(cell_w, cell_h, size, baseline, path, indent, edge, grey):
    """Characters 33 to 126, each pushed to column indent of its cell: the game's fixed 3-pixel spacing is
    then the whole gap between letters. edge(face) gives the pixels drawn in grey around the white face.
    Every other cell stays black."""
    f = font(path, size)
    grid = Image.new("L", (cell_w * 16, cell_h * 16), 0)
    for ch in range(33, 127):
        col, row = ch % 16, ch // 16
        letter = Image.new("L", (cell_w * 2, cell_h), 0)
        ImageDraw.Draw(letter).text((4, baseline), chr(ch), font=f, fill=255, anchor="ls")
        letter = letter.point(lambda v: 255 if v >= 100 else 0)
        left = letter.getbbox()[0] - indent
        face = Image.new("L", (cell_w, cell_h), 0)
        face.paste(letter.crop((left, 0, left + cell_w - 1, cell_h)), (0, 0))
        cell = Image.composite(Image.new("L", face.size, grey), Image.new("L", face.size, 0), edge(face))
        cell = Image.composite(Image.new("L", face.size, FACE), cell, face)
        grid.paste(cell, (col * cell_w, row * cell_h))
    return Image.merge("RGB", (grid, grid, grid))


def _shadow(face):
    """One pixel down and right: keeps white text readable over a bright scene."""
    shadow = ImageChops.subtract(ImageChops.offset(face, 1, 1), face)
    ImageDraw.Draw(shadow).line([(0, 0), (face.size[0] - 1, 0)], fill=0)
    ImageDraw.Draw(shadow).line([(0, 0), (0, face.size[1] - 1)], fill=0)
    return shadow


def _ring(face):
    return ImageChops.subtract(face.filter(ImageFilter.MaxFilter(3)), face)


def glyph_grid(cell_w, cell_h, size, baseline):
    """The menu fonts: the shadow column means no glyph lies in column 0 alone, which the game would
    measure as blank."""
    return _grid(cell_w, cell_h, size, baseline, BOLD, 0, _shadow, RIM)


def outlined_grid(cell_w, cell_h, size, baseline, path=CONDENSED_BOLD):
    """The hint font: white letters ringed by a one-pixel dark outline, which the game measures and spaces."""
    return _grid(cell_w, cell_h, size, baseline, path, 1, _ring, OUTLINE_GREY)


MAKERS = {
    "menu/small_font": lambda: glyph_grid(16, 16, 13, 12),
    "menu/middle_font": lambda: glyph_grid(20, 24, 17, 19),
    "default/hint_font": lambda: outlined_grid(16, 16, 13, 12),
}
