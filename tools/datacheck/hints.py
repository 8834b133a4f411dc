# Where a level's hint text travels on the first screen, and what it must keep clear of there: the drawn
# tiles, the items with the score popups they make, the hero, the caption and the level plate. The data
# check refuses a hint that meets one of them; the level generator asks it for a clear place.
from datagen import fonts, inventory, registry

from .images import glyph_widths, text_width
from .textformat import TileMap, number

TILE = 32
# A hint (and a score popup) lives 3 s, moving 40/3 pixels right and 80/3 up a second while it fades out.
# It stands still while the level's title card shows, and is read there and over the first half of its
# drift, until it is half faded: that is the sweep kept clear.
DRIFT_X, DRIFT_Y = 20, 40
# Score popups share the drift; this text is at least as wide as any first-screen item's points.
WIDEST_POPUP = "+00000"
# The level plate, centred at the view's top + 8, and a caption (show_label), centred 64 above the middle.
PLATE_SIZE = (200, 40)
PLATE_TOP = 8
CAPTION_RISE = 64
VIEW_SIZE = (640, 413)
# The font a level's hints name (found in the default folder); no name means the menu's small font.
HINT_FONT = "hint_font"


def _frames():
    """Frame size of each picture the game finds by a bare name, keyed by (folder, name)."""
    frames = {}
    for pic in inventory.all_pictures():
        folder, _, name = pic.path.rpartition("/")
        frames[(folder, name)] = pic.frame if pic.grid else pic.size
    return frames


_FRAMES = None


def picture_frame(world, name):
    """The frame the game draws for a bare picture name in a world, searched as the game searches."""
    global _FRAMES
    if _FRAMES is None:
        _FRAMES = _frames()
    folder, _, base = name.rpartition("/")
    for top in (world, "default", registry.MAPPED.get(base)):
        key = ("/".join(p for p in (top, folder) if p), base)
        if top and key in _FRAMES:
            return _FRAMES[key]
    return None


_GENERATED = {}


def generated_fonts():
    """The hint fonts' glyph widths and heights as the generator draws them, by the name a block gives."""
    if not _GENERATED:
        for name, path in (("", "menu/small_font"), (HINT_FONT, "default/" + HINT_FONT)):
            img = fonts.MAKERS[path]()
            _GENERATED[name] = (glyph_widths(img), img.size[1] // 16)
    return _GENERATED


def caption_sizes():
    """The size of each caption picture a show_label block can name."""
    return {pic.path.rpartition("/")[2]: pic.size for pic in inventory.all_pictures()
            if pic.path.startswith("menu/label/")}


def overlap(a, b):
    """Boxes are (left, top, right, bottom) with right and bottom outside; touching boxes do not meet."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def sweep(x, y, w, h):
    """Everything a text of w x h whose top-left starts at (x, y) covers while it drifts."""
    return (x, y - DRIFT_Y, x + w + DRIFT_X, y + h)


def hint_sweep(block, font):
    """font is (glyph widths, glyph height) of the hint's font."""
    widths, height = font
    x, y = number(block.get(b"x")) * TILE, number(block.get(b"y")) * TILE
    return sweep(x, y, text_width(widths, block.text("text")), height)


def obstacles(pf, view, popup_font, captions):
    """What a hint on the first screen must not meet, each as (box, what it is). captions maps a caption's
    picture name to its size."""
    world = pf.type.decode("latin-1")
    left, top, right, bottom = view
    found = []
    tmap = TileMap(pf.title)
    for block in pf.blocks:
        if block.name == b"land":
            tmap.apply_land(block)
    for r in range(max(0, top // TILE), min(tmap.rows, -(-bottom // TILE))):
        for c in range(max(0, left // TILE), min(tmap.cols, -(-right // TILE))):
            if tmap.code(c, r):
                found.append(((c * TILE, r * TILE, c * TILE + TILE, r * TILE + TILE), "the tile at (%d, %d)" % (c, r)))
    found.append(((left + (VIEW_SIZE[0] - PLATE_SIZE[0]) // 2, top + PLATE_TOP,
                   left + (VIEW_SIZE[0] + PLATE_SIZE[0]) // 2, top + PLATE_TOP + PLATE_SIZE[1]), "the level plate"))
    popup_w = text_width(popup_font[0], WIDEST_POPUP)
    hero = [b for b in pf.blocks if b.name == b"hero"][-1:]
    hero_frame = picture_frame(world, registry.TYPE_PICTURES["hero"][0])
    for block in hero:
        x, y = number(block.get(b"x")) * TILE, number(block.get(b"y")) * TILE
        w, h = hero_frame
        found.append(((x - w // 2, y - h // 2, x + w // 2, y + h // 2), "the hero"))
    for block in pf.blocks:
        name = block.name.decode("latin-1")
        if name == "show_label":
            w, h = captions.get(block.text("sprite_name"), (0, 0))
            cx, cy = left + (VIEW_SIZE[0] - w) // 2, top + (VIEW_SIZE[1] - h) // 2 - CAPTION_RISE
            found.append(((cx, cy, cx + w, cy + h), "the caption %s" % block.text("sprite_name")))
            continue
        if name in registry.LEVEL_BLOCKS or name in registry.HOSTILE or name == "popup_hints":
            continue
        pictures = registry.TYPE_PICTURES.get(name) or []
        frame = picture_frame(world, block.text("sprite") or pictures[0]) if pictures else None
        if not frame:
            continue
        x, y = number(block.get(b"x")) * TILE, number(block.get(b"y")) * TILE
        box = (x, y, x + frame[0], y + frame[1])
        if not overlap(box, view):
            continue
        found.append((box, name))
        # A collected item's popup starts at its centre, a star maker's (no picture of its own) at its corner:
        # the sweep from the corner covers both.
        sx, sy, sr, sb = sweep(x, y, frame[0] // 2 + popup_w, frame[1] // 2 + popup_font[1])
        found.append(((sx, sy, sr, sb), "the score popup of %s" % name))
    return found


def hint_trouble(block, font, view, found):
    """Why the hint block cannot stand where it is, or None when it is clear."""
    box = hint_sweep(block, font)
    left, top, right, bottom = view
    if not (left <= box[0] and top <= box[1] and box[2] <= right and box[3] <= bottom):
        return "runs off the first screen"
    for other, what in found:
        if overlap(box, other):
            return "meets %s" % what
    return None


def clear_place(text, font, view, found, near):
    """The clear start for a hint nearest to the point near, on an 8-pixel grid (a quarter tile, so the
    level file holds it exactly); None when the first screen has no room."""
    widths, height = font
    w = text_width(widths, text)
    best = None
    left, top, right, bottom = view
    for y in range(-(-(top + DRIFT_Y) // 8) * 8, bottom - height + 1, 8):
        for x in range(-(-left // 8) * 8, right - w - DRIFT_X + 1, 8):
            box = sweep(x, y, w, height)
            if any(overlap(box, other) for other, _ in found):
                continue
            d = (x - near[0]) ** 2 + (y - near[1]) ** 2
            if best is None or d < best[0]:
                best = (d, x, y)
    return best and best[1:]
