# The checks of a generated data folder: every file of the inventory, read by the game's own rules.
import hashlib
import os
import re
import subprocess
import wave

from PIL import Image

from datagen import icon, inventory, registry
from datagen.inventory import WORLDS

from . import hints, images, motion
from .textformat import Block, PropertyFile, TileMap, number

IMAGE_EXTENSIONS = (".bmp", ".tga", ".jpg", ".jpeg")
MAX_FOLDER_BYTES = 20 * 1024 * 1024
KEPT = ("save",)
GOAL_DIST = 163.2
HELP_BUTTON_TOP = 420
SCREEN = (640, 480)


class Report:
    def __init__(self):
        self.failures = []

    def fail(self, where, message):
        self.failures.append("%s: %s" % (where, message))

    def __bool__(self):
        return not self.failures


# ---- files ----------------------------------------------------------------------------------------------

def expected_files():
    files = [p.file for p in inventory.all_pictures()]
    files += inventory.sound_files() + list(inventory.MUSIC.values())
    files += inventory.level_files() + inventory.help_files()
    files.append(icon.ICON_FILE)
    return files


def check_files(data, report):
    expected = set(expected_files())
    present = set()
    for root, dirs, names in os.walk(data):
        rel_root = os.path.relpath(root, data)
        if rel_root == ".":
            dirs[:] = [d for d in dirs if d not in KEPT]
        for n in names:
            present.add(os.path.normpath(os.path.join(rel_root, n)).replace(os.sep, "/"))
    for f in sorted(expected - present):
        report.fail(f, "missing")
    for f in sorted(present - expected):
        report.fail(f, "not in the inventory")
    for f in sorted(present):
        if f != "insect/Insect_back.jpg" and f != f.lower():
            report.fail(f, "upper-case letters in a name the game looks up in lower case")
    total = 0
    for f in present:
        total += os.path.getsize(os.path.join(data, f))
    if total >= MAX_FOLDER_BYTES:
        report.fail(data, "%d bytes, the limit is %d" % (total, MAX_FOLDER_BYTES))
    return total


# ---- pictures -------------------------------------------------------------------------------------------

def _frames(pic):
    cols, rows = pic.grid
    fw, fh = pic.frame
    file_rows = rows // 2 if pic.flip else rows
    for r in range(file_rows):
        for c in range(cols):
            yield c * fw, r * fh, fw, fh


def check_picture(data, pic, report):
    path = os.path.join(data, pic.file)
    if not os.path.isfile(path):
        return
    img = Image.open(path).convert("RGB")
    if img.size != pic.size:
        report.fail(pic.file, "is %dx%d, the inventory says %dx%d" % (img.size + pic.size))
        return
    w, h = img.size
    if pic.flip:
        h *= 2
    if pic.grid:
        cols, rows = pic.grid
        if w % cols or h % rows:
            report.fail(pic.file, "%dx%d does not divide into %dx%d frames" % (w, h, cols, rows))
        elif (w // cols, h // rows) != pic.frame:
            report.fail(pic.file, "frames of %dx%d, expected %dx%d" % ((w // cols, h // rows) + pic.frame))
    if pic.ext == ".tga":
        with open(path, "rb") as f:
            raw = f.read()
        try:
            tw, th, rows_ = images.read_tga(raw)
        except images.TgaError as e:
            report.fail(pic.file, str(e))
            return
        if (tw, th) != img.size or [p for row in rows_ for p in row] != list(img.getdata()):
            report.fail(pic.file, "the game's TGA reading gives other pixels than the file holds")
    check_animation(pic, img, report)
    pixels = list(img.getdata())
    if pic.keyed:
        dark = [p for p in pixels if p != (0, 0, 0) and min(p) < 16]
        if dark:
            report.fail(pic.file, "%d drawn pixels darker than (16, 16, 16), e.g. %s" % (len(dark), dark[0]))
    else:
        keyed = [p for p in pixels if images.packs_to_key(p)]
        if keyed:
            report.fail(pic.file, "%d pixels that the game would take for the transparent colour" % len(keyed))
    if pic.margin and pic.grid:
        px = img.load()
        for x0, y0, fw, fh in _frames(pic):
            border = [px[x0 + x, y0] for x in range(fw)] + [px[x0 + x, y0 + fh - 1] for x in range(fw)]
            border += [px[x0, y0 + y] for y in range(fh)] + [px[x0 + fw - 1, y0 + y] for y in range(fh)]
            if any(p != (0, 0, 0) for p in border):
                report.fail(pic.file, "the frame at (%d, %d) touches its border" % (x0, y0))
                break


# Neighbouring frames of an animation must differ in more than this share of the pixels either one draws,
# or the animation reads as a still; a channel must move by more than FRAME_TONE to count.
FRAME_CHANGE = 0.05
FRAME_TONE = 24
# Sheets whose frames are separate pictures, not steps of an animation.
NOT_ANIMATED = ("tiles", "small_font", "middle_font", "hint_font")


def changed_share(a, b):
    """The share of the pixels drawn in frame a or b (black is transparent) that differ visibly."""
    drawn = changed = 0
    for p, q in zip(a.getdata(), b.getdata()):
        if p != (0, 0, 0) or q != (0, 0, 0):
            drawn += 1
            changed += max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > FRAME_TONE
    return changed / drawn if drawn else 1.0


def check_animation(pic, img, report):
    if not pic.grid or pic.path.split("/")[-1] in NOT_ANIMATED:
        return
    frames = [img.crop((x, y, x + w, y + h)) for x, y, w, h in _frames(pic)]
    for k in range(len(frames) - 1):
        share = changed_share(frames[k], frames[k + 1])
        if share <= FRAME_CHANGE:
            report.fail(pic.file, "frames %d and %d differ in %.1f%% of their pixels, an animation needs more "
                                  "than %d%%" % (k, k + 1, 100 * share, 100 * FRAME_CHANGE))


def check_font(data, path, report):
    img = Image.open(os.path.join(data, path)).convert("RGB")
    widths = images.glyph_widths(img)
    gw, gh = img.size[0] // 16, img.size[1] // 16
    px = img.load()
    for ch in range(256):
        x0, y0 = (ch % 16) * gw, (ch // 16) * gh
        lit = [(x, y) for y in range(gh) for x in range(gw) if px[x0 + x, y0 + y] != (0, 0, 0)]
        if 33 <= ch <= 126:
            if not lit:
                report.fail(path, "no glyph for %r" % chr(ch))
            elif max(x for x, y in lit) == 0:
                report.fail(path, "glyph %r lies in its cell's first column alone: the game measures it "
                                  "as blank" % chr(ch))
            elif max(x for x, y in lit) >= gw - 1:
                report.fail(path, "glyph %r fills its cell to the last column" % chr(ch))
            elif any(px[x0 + x, y0 + y][0] != px[x0 + x, y0 + y][1] for x, y in lit):
                report.fail(path, "glyph %r is not grey: the game tints text by multiplying" % chr(ch))
        elif lit:
            report.fail(path, "cell %d should be blank" % ch)
    return widths


# ---- sounds and music -----------------------------------------------------------------------------------

def check_sound(data, rel, report):
    try:
        with wave.open(os.path.join(data, rel), "rb") as w:
            params = w.getparams()
            frames = w.readframes(params.nframes)
    except (wave.Error, EOFError, OSError) as e:
        report.fail(rel, "does not decode: %s" % e)
        return
    if (params.nchannels, params.sampwidth, params.framerate) != (1, 2, 22050):
        report.fail(rel, "expected 22050 Hz 16-bit mono, got %s" % (params,))
    seconds = params.nframes / float(params.framerate)
    if not 0.03 <= seconds <= 3.0:
        report.fail(rel, "lasts %.2f s" % seconds)
    samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), 2)]
    if max(abs(s) for s in samples) < 3000:
        report.fail(rel, "is nearly silent")


def check_music(data, report):
    digests = {}
    for name, rel in inventory.MUSIC.items():
        path = os.path.join(data, rel)
        if not os.path.isfile(path):
            continue
        run = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"],
                             capture_output=True)
        if run.returncode != 0:
            report.fail(rel, "does not decode: %s" % run.stderr.decode(errors="replace").strip())
            continue
        pcm = run.stdout
        rate = int(subprocess.run(["soxi", "-r", path], capture_output=True, text=True).stdout.strip() or 0)
        seconds = len(pcm) / 2.0 / max(1, rate)
        if seconds < 15:
            report.fail(rel, "the %s tune lasts only %.1f s" % (name, seconds))
        loud = sum(1 for i in range(0, len(pcm), 2000) if abs(int.from_bytes(pcm[i:i + 2], "little",
                                                                              signed=True)) > 1500)
        if loud < len(pcm) / 2000 * 0.2:
            report.fail(rel, "the %s tune is mostly silence" % name)
        digests.setdefault(hashlib.sha256(pcm).hexdigest(), []).append(name)
    for names in digests.values():
        if len(names) > 1:
            report.fail("music", "the tunes %s are the same" % ", ".join(names))


# ---- levels ---------------------------------------------------------------------------------------------

def find_picture(data, world, name):
    """The image search of the game for a bare name: world folder, default folder, mapped folder."""
    folders = [world, "default"]
    if name in registry.MAPPED:
        folders.append(registry.MAPPED[name])
    for folder in folders:
        for ext in IMAGE_EXTENSIONS:
            if os.path.isfile(os.path.join(data, folder, name + ext)):
                return True
    return False


def _pictures_of(block):
    name = block.name.decode()
    pictures = list(registry.TYPE_PICTURES.get(name, []))
    # A block may name its own sheet or the type its cocoon releases; both must be found too.
    if block.text("sprite"):
        pictures.append(block.text("sprite"))
    if block.text("monster_type"):
        pictures += registry.TYPE_PICTURES.get(block.text("monster_type"), [])
    return pictures


def standing(tmap, c, r):
    return (0 <= c < tmap.cols and 0 < r < tmap.rows - 1 and tmap.kind(c, r) != 2
            and tmap.kind(c, r - 1) != 2 and tmap.solid(c, r + 1))


def _land_from(tmap, c, r):
    """Where a hero coming down from row r in column c comes to rest, or None if it falls out."""
    if tmap.kind(c, r) == 2 or tmap.kind(c, r - 1) == 2:
        return None
    while r < tmap.rows - 1:
        if tmap.solid(c, r + 1):
            return (c, r)
        r += 1
        if tmap.kind(c, r) == 2:
            return None
    return None


def _jumps(tmap, c, r, rows, drift):
    """Spots reached by a jump from the hero's centre in (c, r) that rises at most rows, drifting sideways."""
    for k in range(1, rows + 1):
        # The rise stops under a wall cell above the hero's head; platforms let it through.
        if tmap.kind(c, r - k) == 2 or tmap.kind(c, r - k - 1) == 2:
            return
        for side in (-1, 1):
            for d in range(0, drift + 1):
                cc = c + side * d
                if tmap.kind(cc, r - k) == 2 or tmap.kind(cc, r - k - 1) == 2:
                    break
                yield _land_from(tmap, cc, r - k)


def _rainbow_perches(tmap, c, r, reach):
    """The columns of the arc's top for a rainbow thrown from (c, r) that the hero can walk up onto."""
    for side in (-1, 1):
        perch = int((c * reach.tile + reach.tile / 2 + side * reach.throw * reach.tile) // reach.tile)
        if not (0 < perch < tmap.cols - 1) or not standing(tmap, c + side, r):
            continue
        span = range(min(c, perch), max(c, perch) + 1)
        if any(tmap.kind(cc, rr) == 2 for cc in span for rr in range(r - 3, r)):
            continue
        yield perch


# The ways up, from the least a player must know to the most.
TOOLS = ("tapped jump", "held jump", "rainbow")


def reachable(tmap, start, reach, tools=TOOLS):
    """Every spot a hero can stand on from start by walking, falling and the given ways up."""
    seen = {start}
    todo = [start]
    rows = reach.held_rows if "held jump" in tools else reach.tap_rows
    drift = reach.drift_columns if "held jump" in tools else reach.drift_columns // 2
    while todo:
        c, r = todo.pop()
        moves = [_land_from(tmap, c + dc, r) for dc in (-1, 1)]
        moves += list(_jumps(tmap, c, r, rows, drift))
        if "rainbow" in tools:
            # The hero stands on the arc's top, rainbow_jump_base above the floor, and jumps from there.
            for perch in _rainbow_perches(tmap, c, r, reach):
                moves += list(_jumps(tmap, perch, r, reach.rainbow_rows, reach.drift_columns))
        for m in moves:
            if m and m not in seen:
                seen.add(m)
                todo.append(m)
    return seen


def start_view(hero_x, hero_y, w, h):
    """The view of the first screen, as the hero's camera sets it on a level of w x h pixels."""
    x = min(max(hero_x, 16), w - 16)
    y = min(max(hero_y, 0), h - 48)
    left, top = int(x) - 320, int(y) - 206
    right, bottom = int(x) + 320, int(y) + 207
    if left < 0:
        left, right = 0, 640
    if top < 0:
        top, bottom = 0, 413
    if right > w:
        left, right = w - 640, w
    if bottom > h:
        top, bottom = h - 413, h
    return left, top, right, bottom


def _near(spots, x, y, cells):
    return any(abs(c - x) <= cells and abs(r - y) <= cells for c, r in spots)


def check_hints(rel, pf, view, fonts, report):
    """Each hint must read whole on the first screen, clear of everything drawn there. fonts maps a font
    name as a block gives it ("" for the small font) to its glyph widths and height."""
    blocks = [b for b in pf.blocks if b.name == b"popup_hints"]
    if not blocks:
        return
    found = hints.obstacles(pf, view, fonts[""], hints.caption_sizes())
    for block in blocks:
        font_name = block.text("font_name")
        where = "the hint %r" % block.text("text")
        if font_name not in fonts:
            report.fail(rel, "%s is in the font %r, which the data folder does not hold" % (where, font_name))
            continue
        trouble = hints.hint_trouble(block, fonts[font_name], view, found)
        if trouble:
            report.fail(rel, "%s %s" % (where, trouble))


def check_level(data, rel, report, placed, reach=None, fonts=None):
    """Checks one level; returns what the level set's checks need, or None when it cannot be read. fonts is
    check_hints' table, by default the fonts as the generator draws them."""
    reach = reach or motion.reach()
    fonts = hints.generated_fonts() if fonts is None else fonts
    with open(os.path.join(data, rel), "rb") as f:
        raw = f.read()
    if b"\r" in raw:
        report.fail(rel, "carriage returns: the game keeps them inside lines")
    if any(b >= 0x80 for b in raw):
        report.fail(rel, "bytes above 0x7F")
    pf = PropertyFile(raw)
    world = pf.type.decode("latin-1")
    if world not in WORLDS:
        report.fail(rel, "world word %r is not a world folder" % world)
        return None
    if not pf.blocks:
        report.fail(rel, "no blocks: the game does not load it")
        return None
    # Every key=value line inside a block must come out as a pair; a lost line means a broken block.
    for m in re.finditer(rb"\{([^{}]*)\}", raw):
        lines = [ln for ln in m.group(1).split(b"\n") if b"=" in ln]
        if len(lines) != len(Block(m.group(1)).pairs):
            report.fail(rel, "a block lost key=value lines: %r" % m.group(1)[:60])
    tmap = TileMap(pf.title)
    if tmap.cols < 20 or tmap.rows < 13:
        report.fail(rel, "map of %dx%d, smaller than the 20x13 view" % (tmap.cols, tmap.rows))
        return None
    rows = pf.title.strip(b"\n").split(b"\n")
    if any(len(row) != tmap.cols for row in rows) or len(rows) != tmap.rows:
        report.fail(rel, "map rows of unequal length")
    if any(ch in pf.title for ch in b"{}"):
        report.fail(rel, "braces in the map would open blocks")
    for block in pf.blocks:
        if block.name == b"land":
            tmap.apply_land(block)
    for c in range(tmap.cols):
        for r in (0, 1):
            if 0 < c < tmap.cols - 1 and tmap.solid(c, r):
                report.fail(rel, "the top two rows must stay free (cell %d, %d)" % (c, r))
        if not tmap.solid(c, tmap.rows - 1):
            report.fail(rel, "the bottom row is open at column %d" % c)
    heroes = [b for b in pf.blocks if b.name == b"hero"]
    if not heroes:
        report.fail(rel, "no hero block")
        return None
    hero = heroes[-1]
    start = (int(number(hero.get(b"x"))), int(number(hero.get(b"y"))))
    if not standing(tmap, *start):
        report.fail(rel, "the hero does not start on the ground at %s" % (start,))
    spots = reachable(tmap, start, reach)
    view = start_view(number(hero.get(b"x")) * 32, number(hero.get(b"y")) * 32, tmap.cols * 32, tmap.rows * 32)
    bosses = [b for b in pf.blocks if b.name.decode("latin-1") in registry.BOSSES]
    for block in pf.blocks:
        name = block.name.decode("latin-1")
        if name in registry.LEVEL_BLOCKS:
            continue
        if name not in registry.TYPE_NAMES:
            report.fail(rel, "block %r is not an object type" % name)
            continue
        if name in registry.SPAWNED_ONLY:
            report.fail(rel, "%s is made in play by another object; placed, it wakes on its own" % name)
        if name == "show_label" and block.text("sprite_name") == "info_hurry_up":
            report.fail(rel, "a flood warning placed in the level, where no flood comes")
        placed.add(name)
        x, y = number(block.get(b"x")), number(block.get(b"y"))
        if not (0 < x < tmap.cols and 0 <= y < tmap.rows) or tmap.kind(int(x), int(y)) == 2:
            report.fail(rel, "%s at (%s, %s) is outside the level or inside a wall" % (name, x, y))
        elif name in registry.HOSTILE and not bosses:
            left, top, right, bottom = view
            if left <= x * 32 < right and top <= y * 32 < bottom:
                report.fail(rel, "%s at (%s, %s) is on the first screen, where the hero starts" % (name, x, y))
        # A wand reaches from its wall up to max_len pixels into the room; it meets the hero anywhere on it.
        reach_cols = number(block.get(b"max_len")) / 32 if name.startswith("wand") else 0
        along = [x + (reach_cols * k / 4) * (-1 if name == "wand_left" else 1) for k in range(5)]
        if name != "show_label" and not any(_near(spots, int(ax), int(y), 3) for ax in along):
            report.fail(rel, "%s at (%s, %s) is out of the hero's way: no spot he reaches is near" % (name, x, y))
        for pic in _pictures_of(block):
            if not find_picture(data, world, pic):
                report.fail(rel, "%s needs %r, which the %s world cannot find" % (name, pic, world))
        if name == "show_label" and not find_picture(data, "menu/label", block.text("sprite_name")):
            report.fail(rel, "show_label names a missing caption %r" % block.text("sprite_name"))
    if len(bosses) > 1:
        report.fail(rel, "%d bosses in one room: the game draws one bar" % len(bosses))
    for block in bosses:
        if abs(number(block.get(b"x")) - start[0]) < 6:
            report.fail(rel, "the boss starts within six columns of the hero")
    climb = hops = None
    if not bosses:
        climb = [any(r * 32 < GOAL_DIST for c, r in reachable(tmap, start, reach, TOOLS[:k + 1]))
                 for k in range(len(TOOLS))]
        hops = any(r < start[1] for c, r in reachable(tmap, start, reach, TOOLS[:1]))
        if not climb[-1]:
            top_row = min(r for c, r in spots)
            report.fail(rel, "the hero cannot climb to the goal: he gets no higher than row %d, even with a "
                             "rainbow and a held jump of %g pixels" % (top_row, motion.read()["held_jump"]))
        check_hints(rel, pf, view, fonts, report)
    return world, len(bosses), climb, hops


def check_levels(data, report, fonts=None):
    placed = {"hero"}
    sequence = []
    for rel in inventory.level_files():
        if os.path.isfile(os.path.join(data, rel)):
            sequence.append(check_level(data, rel, report, placed, fonts=fonts))
    names = sorted(os.listdir(os.path.join(data, "levels")))
    if names != [os.path.basename(f) for f in inventory.level_files()]:
        report.fail("levels", "file names do not sort in play order: %s" % names)
    expected = [(w, k == 2) for w in WORLDS for k in range(3)]
    got = [(s[0], bool(s[1])) if s else None for s in sequence]
    if got != expected:
        report.fail("levels", "expected two climbs and a boss room per world in order, got %s" % got)
    check_teaching(sequence, report)
    check_met(placed, [k for k, s in enumerate(sequence) if s and not s[1]], report)


def check_teaching(sequence, report):
    """The climbs teach every way up: each needs a held jump and a rainbow at least once, and each world
    has a climb whose first steps a tapped jump reaches. sequence holds check_level's results in play
    order."""
    for index, s in enumerate(sequence):
        if s and s[2] and s[2][-1]:
            for k, tool in enumerate(TOOLS[:-1]):
                if s[2][k]:
                    report.fail(inventory.level_files()[index], "climbs with no more than a %s: the %s is "
                                "never needed" % (tool, TOOLS[k + 1]))
    for world in WORLDS:
        if not any(s and s[0] == world and s[3] for s in sequence):
            report.fail("levels", "no climb of the %s world starts with a step a tapped jump reaches" % world)


def met_types(placed, climb_indexes):
    """Every type a player meets: those placed, those the placed ones make in play, and their twins."""
    met = set(placed) | set(registry.LEVEL_SPAWNS)
    for index in climb_indexes:
        met.update(registry.CASKET_ITEMS[min(index, 26):min(index, 26) + 6])
    todo = list(met)
    while todo:
        for made in registry.SPAWNS.get(todo.pop(), []):
            if made not in met:
                met.add(made)
                todo.append(made)
    met |= {a for a, b in registry.TWINS.items() if b in met} | {b for a, b in registry.TWINS.items() if a in met}
    return met


def check_met(placed, climb_indexes, report):
    met = met_types(placed, climb_indexes)
    missing = [n for n in registry.TYPE_NAMES if n not in met]
    if missing:
        report.fail("levels", "types a player never meets: %s" % ", ".join(missing))


# ---- help pages -----------------------------------------------------------------------------------------

def _image_size(data, rel_no_ext):
    for ext in IMAGE_EXTENSIONS:
        p = os.path.join(data, rel_no_ext.replace("\\", "/") + ext)
        if os.path.isfile(p):
            return Image.open(p).size
    return None


def check_help(data, report, small_widths, fonts):
    names = sorted(n for n in os.listdir(os.path.join(data, "menu")) if re.match(r"help_page.*\.cfg$", n))
    if names != [os.path.basename(f) for f in inventory.help_files()]:
        report.fail("help", "pages do not sort in order: %s" % names)
    for name in names:
        rel = "menu/" + name
        with open(os.path.join(data, rel), "rb") as f:
            raw = f.read()
        pf = PropertyFile(raw)
        x0 = y0 = 0
        text_font = "small_font"
        for block in pf.blocks:
            kind = block.name.decode()
            x, y = int(number(block.get(b"x"))), int(number(block.get(b"y")))
            if kind == "options":
                x0 = int(number(block.get(b"text_x0"))) if block.get(b"text_x0") else x0
                y0 = int(number(block.get(b"text_y0"))) if block.get(b"text_y0") else y0
                text_font = block.text("text_font") or text_font
                continue
            if kind == "image":
                src = block.text("src")
                path = src[src.index("..") + 3:] if ".." in src else "menu\\" + src
                size = _image_size(data, path)
                if not size:
                    report.fail(rel, "image %r not found" % src)
                    continue
                w, h = size
            elif kind == "sprite":
                src = block.text("src")
                size = _image_size(data, src)
                if not size:
                    report.fail(rel, "sprite %r not found" % src)
                    continue
                cols = int(number(block.get(b"col"))) if block.get(b"col") else 4
                rows = int(number(block.get(b"row"))) if block.get(b"row") else 4
                fw, fh2 = size[0], size[1] * 2
                if not cols or not rows or fw % cols or fh2 % rows:
                    report.fail(rel, "sprite %r does not cut into %dx%d (with its mirror)" % (src, cols, rows))
                    continue
                last = max(int(number(block.get(b"frame_begin"))), int(number(block.get(b"frame_end"))))
                if last >= cols * rows:
                    report.fail(rel, "sprite %r has no frame %d" % (src, last))
                w, h = fw // cols, fh2 // rows
            elif kind == "string":
                font = block.text("font")
                if font not in fonts:
                    report.fail(rel, "string in font %r, which is not a font of the menu folder" % font)
                    continue
                w, h = images.text_width(fonts[font][0], block.text("text")), fonts[font][1]
            else:
                report.fail(rel, "block %r is not a help element" % kind)
                continue
            if x < 0 or y < 0 or x + w > SCREEN[0] or y + h > HELP_BUTTON_TOP:
                report.fail(rel, "%s at (%d, %d) of %dx%d leaves the page" % (kind, x, y, w, h))
        lines = pf.title.split(b"\n")[:-1]
        widths, glyph_h = fonts.get(text_font, (small_widths, 16))
        for i, line in enumerate(lines):
            wdt = images.text_width(widths, line.decode("latin-1"))
            if x0 + wdt > SCREEN[0] - 10:
                report.fail(rel, "line %d is %d pixels wide from x %d" % (i, wdt, x0))
        if lines and y0 + 24 * (len(lines) - 1) + glyph_h > HELP_BUTTON_TOP:
            report.fail(rel, "%d text lines run into the buttons" % len(lines))


# ---- main menu ------------------------------------------------------------------------------------------

# The title layer is centred with its top bobbing from 86 to 94; the still layers are drawn over it at (0, 0)
# and the first entry's picture starts at row 160.
TITLE_TOPS = range(86, 95)
FIRST_ENTRY_TOP = 160


def check_main_menu(data, report):
    """The whole title must read at every bob: no drawn pixel of the layers above covers a letter, and the
    letters stay above the first entry."""
    layers = {}
    for k in (2, 3, 4):
        path = os.path.join(data, "menu/back/layer%d.tga" % k)
        if not os.path.isfile(path):
            return
        layers[k] = Image.open(path).convert("RGB")
    title = layers[2]
    left = (SCREEN[0] - title.size[0]) // 2
    lit = [(x, y) for (x, y), p in zip(((x, y) for y in range(title.size[1]) for x in range(title.size[0])),
                                       title.getdata()) if not images.packs_to_key(p)]
    if not lit:
        report.fail("menu/back/layer2.tga", "draws no title")
        return
    if TITLE_TOPS[-1] + max(y for x, y in lit) >= FIRST_ENTRY_TOP:
        report.fail("menu/back/layer2.tga", "the title reaches row %d, onto the first entry at row %d"
                    % (TITLE_TOPS[-1] + max(y for x, y in lit), FIRST_ENTRY_TOP))
    over = [layer.load() for layer in (layers[3], layers[4])]
    covered = {(left + x, top + y) for top in TITLE_TOPS for x, y in lit
               if any(not images.packs_to_key(px[left + x, top + y]) for px in over)}
    if covered:
        report.fail("menu/back", "layers 3 and 4 cover %d pixels of the title, e.g. at %s"
                    % (len(covered), min(covered)))


# ---- all ------------------------------------------------------------------------------------------------

def check(data):
    report = Report()
    total = check_files(data, report)
    for pic in inventory.all_pictures():
        check_picture(data, pic, report)
    fonts = {}
    for rel in ("menu/small_font.tga", "menu/middle_font.tga", "default/%s.tga" % hints.HINT_FONT):
        if os.path.isfile(os.path.join(data, rel)):
            widths = check_font(data, rel, report)
            fonts[os.path.basename(rel)[:-4]] = (widths, Image.open(os.path.join(data, rel)).size[1] // 16)
    for rel in inventory.sound_files():
        if os.path.isfile(os.path.join(data, rel)):
            check_sound(data, rel, report)
    check_music(data, report)
    check_main_menu(data, report)
    # Hints name their font as a level block does: no name is the small font.
    hint_fonts = {name: fonts[key] for name, key in (("", "small_font"), (hints.HINT_FONT, hints.HINT_FONT))
                  if key in fonts}
    check_levels(data, report, hint_fonts)
    if "small_font" in fonts:
        check_help(data, report, fonts["small_font"][0], fonts)
    return report, total
