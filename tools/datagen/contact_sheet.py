# The review picture: every sprite sheet as the game cuts it (mirrored half included), each labelled.
from PIL import Image, ImageDraw, ImageOps

from .art import SANS, font

BACKDROP = (72, 76, 92)
PANEL = (46, 48, 60)
GRID = (120, 200, 255)
MIRROR_GRID = (255, 170, 90)
LABEL = (235, 235, 235)
WIDTH = 2400
GAP = 10


def _as_game_sees(pic, img, scale):
    """The file with the mirrored copy below when the game adds one, and frame lines over it."""
    if pic.flip:
        both = Image.new("RGB", (img.size[0], img.size[1] * 2))
        both.paste(img, (0, 0))
        both.paste(ImageOps.mirror(img), (0, img.size[1]))
        img = both
    # Black is transparent in the game: show it as the backdrop colour.
    mask = img.convert("L").point(lambda v: 255 if v > 0 else 0)
    shown = Image.new("RGB", img.size, BACKDROP)
    shown.paste(img, (0, 0), mask)
    if scale != 1:
        shown = shown.resize((int(shown.size[0] * scale), int(shown.size[1] * scale)), Image.NEAREST)
    if pic.grid:
        d = ImageDraw.Draw(shown)
        cols, rows = pic.grid
        fw, fh = shown.size[0] / cols, shown.size[1] / rows
        small = font(SANS, 9)
        for r in range(rows):
            colour = MIRROR_GRID if pic.flip and r >= rows // 2 else GRID
            for c in range(cols):
                x0, y0 = int(c * fw), int(r * fh)
                d.rectangle([x0, y0, int(x0 + fw) - 1, int(y0 + fh) - 1], outline=colour)
                if fw >= 24 and fh >= 16 and cols * rows > 1:
                    d.text((x0 + 2, y0 + 1), str(r * cols + c), font=small, fill=colour)
    return shown


def _scale_for(pic):
    w, h = pic.size
    if w >= 600:
        return 0.25
    if max(w, h) <= 32:
        return 2
    return 1


def build(items, title="Toffeeden data set"):
    """items: (Picture, PIL image) pairs in inventory order; returns one labelled picture."""
    label_font = font(SANS, 12)
    tiles = []
    for pic, img in items:
        shown = _as_game_sees(pic, img, _scale_for(pic))
        text = pic.file
        if pic.grid:
            text += "  %dx%d%s" % (pic.grid[0], pic.grid[1], " mirrored" if pic.flip else "")
        tw = int(label_font.getlength(text)) + 6
        w = max(shown.size[0], tw) + 8
        h = shown.size[1] + 24
        tile = Image.new("RGB", (w, h), PANEL)
        ImageDraw.Draw(tile).text((4, 3), text, font=label_font, fill=LABEL)
        tile.paste(shown, (4, 20))
        tiles.append(tile)
    # Shelf packing in inventory order, so related sheets stay together.
    x, y, shelf_h = GAP, 40, 0
    places = []
    for t in tiles:
        if x + t.size[0] + GAP > WIDTH:
            x, y, shelf_h = GAP, y + shelf_h + GAP, 0
        places.append((x, y))
        x += t.size[0] + GAP
        shelf_h = max(shelf_h, t.size[1])
    out = Image.new("RGB", (WIDTH, y + shelf_h + GAP), (30, 32, 40))
    ImageDraw.Draw(out).text((GAP, 10), title + "  (blue: frames of the file, orange: the mirrored copy the "
                             "game adds; backdrop colour = transparent)", font=font(SANS, 16), fill=LABEL)
    for t, p in zip(tiles, places):
        out.paste(t, p)
    return out
