# The glyph grids: 16 x 16 cells from character 0, white letters on black, with a grey shadow (the menu
# fonts) or a dark outline all round (the hint font, which levels draw over any world's background).
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .art import BOLD, CONDENSED_BOLD, font

# The game tints text by multiplying, so the letters are white and the shadow a grey that tints dark.
FACE = 255
RIM = 64
# Dark on any background, yet above the 16-bit colour key.
OUTLINE_GREY = 36


def glyph_grid(cell_w, cell_h, size, baseline):
    """Characters 33 to 126, each pushed against the left edge of its cell: the game's fixed 3-pixel
    spacing is then the whole gap between letters. The shadow column means no glyph lies in column 0
    alone, which the game would measure as blank. Every other cell stays black."""
    f = font(BOLD, size)
    grid = Image.new("L", (cell_w * 16, cell_h * 16), 0)
    for ch in range(33, 127):
        col, row = ch % 16, ch // 16
        letter = Image.new("L", (cell_w * 2, cell_h), 0)
        ImageDraw.Draw(letter).text((4, baseline), chr(ch), font=f, fill=255, anchor="ls")
        letter = letter.point(lambda v: 255 if v >= 100 else 0)
        left = letter.getbbox()[0]
        face = Image.new("L", (cell_w, cell_h), 0)
        face.paste(letter.crop((left, 0, left + cell_w - 1, cell_h)), (0, 0))
        # A one-pixel shadow down and right keeps white text readable over a bright scene.
        shadow = ImageChops.subtract(ImageChops.offset(face, 1, 1), face)
        ImageDraw.Draw(shadow).line([(0, 0), (cell_w - 1, 0)], fill=0)
        ImageDraw.Draw(shadow).line([(0, 0), (0, cell_h - 1)], fill=0)
        cell = Image.composite(Image.new("L", face.size, RIM), Image.new("L", face.size, 0), shadow)
        cell = Image.composite(Image.new("L", face.size, FACE), cell, face)
        grid.paste(cell, (col * cell_w, row * cell_h))
    return Image.merge("RGB", (grid, grid, grid))


def outlined_grid(cell_w, cell_h, size, baseline, path=CONDENSED_BOLD):
    """Characters 33 to 126 as white letters ringed by a one-pixel dark outline, each pushed against the
    left edge of its cell like the shadowed grids. The outline is what the game measures and spaces."""
    f = font(path, size)
    grid = Image.new("L", (cell_w * 16, cell_h * 16), 0)
    for ch in range(33, 127):
        col, row = ch % 16, ch // 16
        letter = Image.new("L", (cell_w * 2, cell_h), 0)
        ImageDraw.Draw(letter).text((4, baseline), chr(ch), font=f, fill=255, anchor="ls")
        letter = letter.point(lambda v: 255 if v >= 100 else 0)
        left = letter.getbbox()[0] - 1
        face = Image.new("L", (cell_w, cell_h), 0)
        face.paste(letter.crop((left, 0, left + cell_w - 1, cell_h)), (0, 0))
        ring = ImageChops.subtract(face.filter(ImageFilter.MaxFilter(3)), face)
        cell = Image.composite(Image.new("L", face.size, OUTLINE_GREY), Image.new("L", face.size, 0), ring)
        cell = Image.composite(Image.new("L", face.size, FACE), cell, face)
        grid.paste(cell, (col * cell_w, row * cell_h))
    return Image.merge("RGB", (grid, grid, grid))


MAKERS = {
    "menu/small_font": lambda: glyph_grid(16, 16, 13, 12),
    "menu/middle_font": lambda: glyph_grid(20, 24, 17, 19),
    "default/hint_font": lambda: outlined_grid(16, 16, 13, 12),
}
