# Review pictures of the levels: each map drawn with its world's tiles over its background, every placed
# object's first frame where the level puts it, the hero's first screen and goal line, and per platform
# the rise from the one below with what it takes to climb it.
import os

from PIL import Image, ImageDraw, ImageOps

from datacheck import images, motion
from datacheck.textformat import PropertyFile, TileMap, number
from datacheck.tree import start_view

from . import inventory, registry
from .art import BOLD, SANS, font

TILE = 32
MARGIN = 150
GOAL_DIST = 163.2
VIEW = (640, 413)


def _pictures():
    return {p.path: p for p in inventory.all_pictures()}


class _Sheets:
    """First frames of the sheets, looked up as the game's image search does for a bare name."""

    def __init__(self, data, world):
        self.data, self.world, self.pics, self.cache = data, world, _pictures(), {}

    def frame(self, name):
        if name in self.cache:
            return self.cache[name]
        frame = None
        for folder in (self.world, "default", registry.MAPPED.get(name)):
            pic = self.pics.get("%s/%s" % (folder, name)) if folder else None
            if pic:
                img = Image.open(os.path.join(self.data, pic.file)).convert("RGB")
                w, h = pic.frame if pic.grid else img.size
                frame = img.crop((0, 0, w, h))
                break
        self.cache[name] = frame
        return frame


def _paste_keyed(canvas, img, x, y):
    canvas.paste(img, (int(x), int(y)), img.convert("L").point(lambda v: 255 if v else 0))


def _draw_text(data, canvas, x, y, text, font_name):
    """Text as the game draws it in a glyph grid: each glyph keyed, then its measured width and 3 pixels on."""
    rel = "default/%s.tga" % font_name if font_name else "menu/small_font.tga"
    grid = Image.open(os.path.join(data, rel)).convert("RGB")
    widths = images.glyph_widths(grid)
    cw, ch = grid.size[0] // 16, grid.size[1] // 16
    for c in text:
        k = ord(c) & 0xFF
        _paste_keyed(canvas, grid.crop(((k % 16) * cw, (k // 16) * ch, (k % 16 + 1) * cw, (k // 16 + 1) * ch)), x, y)
        x += widths[k] + 3


def _step_label(rise, reach):
    if rise <= reach.tap_rows:
        return "tapped jump", (120, 230, 120)
    if rise <= reach.held_rows:
        return "held jump", (250, 210, 90)
    if rise <= reach.rainbow_rows:
        return "rainbow", (250, 120, 200)
    return "too high!", (255, 60, 60)


def render(data, rel):
    with open(os.path.join(data, rel), "rb") as f:
        pf = PropertyFile(f.read())
    world = pf.type.decode("latin-1")
    tmap = TileMap(pf.title)
    w, h = tmap.cols * TILE, tmap.rows * TILE
    back = Image.open(os.path.join(data, world, "add_back.jpg")).convert("RGB")
    level = Image.new("RGB", (w, h))
    for y0 in range(0, h, back.size[1]):
        for x0 in range(0, w, back.size[0]):
            level.paste(back, (x0, y0))
    tiles = Image.open(os.path.join(data, world, "tiles.tga")).convert("RGB")
    per_row = tiles.size[0] // TILE
    for r in range(tmap.rows):
        for c in range(tmap.cols):
            code = tmap.code(c, r)
            if code:
                tx, ty = (code % per_row) * TILE, (code // per_row) * TILE
                _paste_keyed(level, tiles.crop((tx, ty, tx + TILE, ty + TILE)), c * TILE, r * TILE)
    sheets = _Sheets(data, world)
    draw = ImageDraw.Draw(level)
    small = font(SANS, 10)
    hero_block = [b for b in pf.blocks if b.name == b"hero"][-1]
    for block in pf.blocks:
        name = block.name.decode("latin-1")
        if name in registry.LEVEL_BLOCKS:
            continue
        x, y = number(block.get(b"x")) * TILE, number(block.get(b"y")) * TILE
        pics = registry.TYPE_PICTURES.get(name) or []
        img = sheets.frame(block.text("sprite") or pics[0]) if pics else None
        if name == "popup_hints":
            _draw_text(data, level, x, y, block.text("text"), block.text("font_name"))
            continue
        if img is None:
            draw.rectangle([x - 6, y - 6, x + 6, y + 6], outline=(255, 255, 255))
        elif name in registry.HOSTILE:
            _paste_keyed(level, img, x - img.size[0] // 2, y - img.size[1] // 2)
        else:
            _paste_keyed(level, img, x, y)
        draw.text((x - 10, y + 14), name, font=small, fill=(255, 255, 255))
    hx, hy = number(hero_block.get(b"x")) * TILE, number(hero_block.get(b"y")) * TILE
    hero = sheets.frame("boy_ss")
    if hero:
        _paste_keyed(level, hero, hx - 32, hy - 32)
    out = Image.new("RGB", (w + MARGIN, h + 30), (30, 32, 40))
    out.paste(level, (0, 30))
    d = ImageDraw.Draw(out)
    boss = any(b.name.decode("latin-1") in registry.BOSSES for b in pf.blocks)
    d.text((6, 6), "%s  (%s%s)" % (rel, world, ", boss room" if boss else ""), font=font(BOLD, 14),
           fill=(235, 235, 235))
    left, top, right, bottom = start_view(hx, hy, w, h)
    d.rectangle([left, top + 30, right - 1, bottom + 29], outline=(120, 200, 255), width=2)
    d.text((left + 6, top + 34), "first screen", font=small, fill=(120, 200, 255))
    if not boss:
        d.line([0, GOAL_DIST + 30, w, GOAL_DIST + 30], fill=(255, 230, 80), width=2)
        d.text((6, GOAL_DIST + 14), "goal", font=small, fill=(255, 230, 80))
        reach = motion.reach()
        rows = sorted({r for r in range(tmap.rows) for c in range(1, tmap.cols - 1) if tmap.kind(c, r) == 1}
                      | {tmap.rows - 1}, reverse=True)
        for lower, upper in zip(rows, rows[1:]):
            text, colour = _step_label(lower - upper, reach)
            d.text((w + 6, upper * TILE + 30 + 8), "+%d rows: %s" % (lower - upper, text), font=small, fill=colour)
    return out


def render_all(data, out_dir):
    """One picture per level and one sheet of them all, side by side at half size."""
    os.makedirs(out_dir, exist_ok=True)
    shots = []
    for rel in inventory.level_files():
        img = render(data, rel)
        img.save(os.path.join(out_dir, os.path.basename(rel).replace(".lev", ".png")), optimize=False)
        shots.append(ImageOps.scale(img, 0.5))
    sheet = Image.new("RGB", (sum(s.size[0] for s in shots) + 10 * len(shots), max(s.size[1] for s in shots)),
                      (20, 20, 26))
    x = 0
    for s in shots:
        sheet.paste(s, (x, 0))
        x += s.size[0] + 10
    sheet.save(os.path.join(out_dir, "all_levels.png"), optimize=False)
    return sheet
