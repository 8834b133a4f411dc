# The twelve levels: per world two climbing levels and a boss room, which together place every object type
# a level can name. Files are the game's level format: world word, blocks, then the map between two "#".
import random

from .inventory import COLOURS, SCORE_ITEMS, WORLDS

WALL = "|"
GROUND = "X"
PLATFORM = ("O", "P", "Q", "R")      # left end, middle, middle with a highlight, right end
PLATFORM_ALT = ("S", "T", "U", "V")
DECOR = "12345678"
NORMAL_SIZE = (20, 40)
BOSS_SIZE = (20, 15)
# A platform every three rows: a jump with Up held rises 128 pixels, so the next one is always in reach.
PLATFORM_STEP = 3


def _num(v):
    if isinstance(v, float):
        return ("%.2f" % v).rstrip("0").rstrip(".")
    return str(v)


class Level:
    def __init__(self, world, size, seed):
        self.world = world
        self.cols, self.rows = size
        self.rnd = random.Random(seed)
        self.grid = [["."] * self.cols for _ in range(self.rows)]
        self.blocks = []
        self.hero = None
        self.platform_rows = []
        for r in range(self.rows):
            self.grid[r][0] = self.grid[r][self.cols - 1] = WALL
        for c in range(1, self.cols - 1):
            self.grid[self.rows - 1][c] = GROUND

    def platform(self, row, c0, c1, alt=False):
        """A walkable strip from column c0 to c1 inclusive."""
        chars = PLATFORM_ALT if alt else PLATFORM
        for c in range(c0, c1 + 1):
            ch = chars[0] if c == c0 else chars[3] if c == c1 else chars[1 + (c % 3 == 0)]
            self.grid[row][c] = ch
        if row not in self.platform_rows:
            self.platform_rows.append(row)
        if self.rnd.random() < 0.6:
            c = self.rnd.randint(c0, c1)
            if self.grid[row - 1][c] == ".":
                self.grid[row - 1][c] = self.rnd.choice(DECOR)

    def put(self, name, x, y, **keys):
        pairs = [("x", _num(x)), ("y", _num(y))] + [(k, _num(v)) for k, v in keys.items()]
        self.blocks.append((name, pairs))

    def setting(self, name, **keys):
        self.blocks.append((name, [(k, _num(v)) for k, v in keys.items()]))

    def start(self, col, **keys):
        self.hero = [("x", _num(col)), ("y", _num(self.rows - 2))] + [(k, _num(v)) for k, v in keys.items()]

    def text(self):
        lines = ["[", self.world, ""]
        for name, pairs in self.blocks + [("hero", self.hero)]:
            lines.append("{")
            lines.append(name)
            lines += ["%s=%s" % kv for kv in pairs]
            lines.append("}")
        lines.append("#")
        lines += ["".join(row) for row in self.grid]
        lines += ["#", "]", ""]
        return "\n".join(lines)


def _climb(level, alt_every=3):
    """Platforms from just above the floor up to the goal band, each overlapping the one below it by
    at least three columns so that a straight jump always reaches it."""
    spans = []
    left = True
    row = level.rows - 1 - PLATFORM_STEP
    prev = (1, level.cols - 2)
    while row >= 6:
        width = level.rnd.randint(7, 10)
        if left:
            c0 = level.rnd.randint(2, 4)
        else:
            c0 = level.cols - 2 - width - level.rnd.randint(0, 2)
        c1 = c0 + width
        lo, hi = max(c0, prev[0]), min(c1, prev[1])
        if hi - lo < 2:
            shift = (lo - hi + 2) * (1 if not left else -1)
            c0, c1 = c0 - shift, c1 - shift
        c0, c1 = max(1, c0), min(level.cols - 2, c1)
        level.platform(row, c0, c1, alt=(len(spans) % alt_every == alt_every - 1))
        spans.append((row, c0, c1))
        if level.rnd.random() < 0.5:
            # A short ledge on the far side, for items and monsters.
            e0 = 14 if left else 2
            if all(level.grid[row][c] == "." for c in range(e0 - 1, e0 + 4)):
                level.platform(row, e0, e0 + 2)
                spans.append((row, e0, e0 + 2))
        prev = (c0, c1)
        left = not left
        row -= PLATFORM_STEP
    return spans


class Placer:
    """Hands out spots on the platforms so that objects do not pile up on one another."""

    def __init__(self, level, spans):
        self.level = level
        self.spots = []
        for row, c0, c1 in spans:
            for c in range(c0 + 1, c1):
                self.spots.append((row, c))
        level.rnd.shuffle(self.spots)
        self.used = set()

    def take(self, high=False, width=1):
        ordered = sorted(self.spots) if high else self.spots
        for row, c in ordered:
            cells = [(row, c + d) for d in range(width)]
            if all(cell in self.spots and cell not in self.used for cell in cells):
                self.used.update(cells)
                return row, c
        raise RuntimeError("no room left on the platforms")

    def walker(self, name, **keys):
        row, c = self.take(width=2)
        self.level.put(name, c + 1, row - 1, **keys)

    def flyer(self, name, **keys):
        row, c = self.take(width=2)
        self.level.put(name, c + 1, row - 2, **keys)

    def fort(self, name, **keys):
        """A fort is 128 pixels square, drawn from 64 above its centre, so it stands two rows up."""
        row, c = self.take(width=4)
        self.level.put(name, c + 2, row - 2, **keys)

    def bonus(self, name, high=False, **keys):
        row, c = self.take(high)
        self.level.put(name, c, row - 1, **keys)


def _items(index):
    """The score items of level index: every plain item and every chest item lands in one level."""
    names = []
    for k, item in enumerate(SCORE_ITEMS):
        if k % 12 == index:
            names.append(item)
        if (k + 6) % 12 == index:
            names.append("casket_" + item)
    return names


def _normal(index, world, monsters, bonuses):
    level = Level(world, NORMAL_SIZE, "level%02d" % (index + 1))
    level.setting("level_type", type="normal")
    level.setting("water", wait_start=150 + 10 * (index % 3), speed=12)
    spans = _climb(level)
    place = Placer(level, spans)
    for kind, name, keys in monsters:
        getattr(place, kind)(name, **keys)
    for name, keys in bonuses:
        place.bonus(name, **keys)
    for name in _items(index):
        place.bonus(name, high=name.startswith("casket_"))
    level.start(3, dir="right")
    return level


def _boss(index, world, bosses, extras=()):
    level = Level(world, BOSS_SIZE, "level%02d" % (index + 1))
    level.setting("level_type", type="normal")
    level.setting("water", wait_start=240, speed=8)
    level.platform(11, 2, 6)
    level.platform(11, 13, 17)
    level.platform(8, 7, 12, alt=True)
    level.platform(5, 2, 5)
    level.platform(5, 14, 17)
    for name, x, y, keys in bosses:
        level.put(name, x, y, **keys)
    place = Placer(level, [(11, 2, 6), (11, 13, 17), (8, 7, 12), (5, 2, 5), (5, 14, 17)])
    for name in extras:
        place.bonus(name)
    for name in _items(index):
        place.bonus(name)
    level.start(3, dir="right")
    return level


def _w(kind, name, **keys):
    return (kind, name, keys)


def _b(name, **keys):
    return (name, keys)


def build_levels():
    insect, piratic, egypt, caramel = WORLDS
    return [
        _normal(0, insect,
                [_w("walker", "cpillar"), _w("walker", "cpillar", dir="right"), _w("walker", "evil_cpillar"),
                 _w("walker", "monster"), _w("walker", "spider"), _w("walker", "monster_spider")],
                [_b("bonus_hero_accel"), _b("bonus_add_rainbow"), _b("bonus_fast_rainbows"),
                 _b("bonus_add_life"), _b("star0"), _b("star1"), _b("star", type=2), _b("bonus"),
                 _b("popup_hints", text="Hold Up to jump higher!"), _b("rainbow")]),
        _normal(1, insect,
                [_w("flyer", "bee"), _w("flyer", "bee", dir="right"), _w("flyer", "monster_flight"),
                 _w("flyer", "bird"), _w("flyer", "monster_bird"), _w("walker", "bug"),
                 _w("walker", "monster_bug"), _w("walker", "cocon"),
                 _w("walker", "cocon", monster_type="monster_bird", amount=2)],
                [_b("%s_diamond" % c) for c in COLOURS]
                + [_b("bonus_add_star_0"), _b("bonus_add_star_1"), _b("bonus_add_star_2"),
                   _b("bonus_add_star_3"), _b("star2"), _b("star3"), _b("star_fire")]),
        _boss(2, insect, [("boss_spider", 6.5, 6, {}), ("monster_boss_spider", 13.5, 6, {"dir": "right"})]),
        _normal(3, piratic,
                [_w("walker", "mouse"), _w("walker", "mouse"), _w("walker", "gun"), _w("fort", "fort"),
                 _w("walker", "seaman"), _w("flyer", "barrel"), _w("flyer", "dynamite"),
                 _w("flyer", "dynamite_splinters"), _w("flyer", "gun_kernel"),
                 _w("flyer", "gun_kernel_splinters")],
                [_b("bonus_add_10p_step"), _b("bonus_add_100p_rainbow"), _b("bonus_add_1000p_jump")]),
        _normal(4, piratic,
                [_w("flyer", "gull"), _w("flyer", "gull", dir="right"), _w("flyer", "parrot"),
                 _w("flyer", "parrot", dir="right"), _w("walker", "monkey"), _w("walker", "monkey", dir="right"),
                 _w("flyer", "horizontal_shot")],
                [_b("bonus_yellow_books"), _b("bonus_blue_books"),
                 _b("show_label", sprite_name="info_hurry_up", life_time=6)]),
        _boss(5, piratic, [("boss_piratic", 10, 12, {})]),
        _normal(6, egypt,
                [_w("walker", "amoeba"), _w("walker", "amoeba", dir="right"), _w("walker", "scarab"),
                 _w("walker", "golem"), _w("walker", "mummy"), _w("walker", "cocon_scarab"),
                 _w("flyer", "fierball"), _w("flyer", "fierball_splinters")],
                [_b("bonus_add_life"), _b("star1")]),
        _normal(7, egypt,
                [_w("flyer", "bomber_scull"), _w("flyer", "bomber_met"), _w("walker", "scarab"),
                 _w("flyer", "scull_bomb"), _w("flyer", "scull_bomb_splinters"), _w("walker", "golem")],
                [_b("bonus_%s_cane" % c) for c in COLOURS]),
        _boss(8, egypt, [("necroarch", 10, 6, {})]),
        _normal(9, caramel,
                [_w("walker", "mm"), _w("walker", "mm"), _w("walker", "gum"), _w("walker", "bear"),
                 _w("walker", "caramel"), _w("flyer", "caramel_head")],
                [_b("bonus_hero_accel"), _b("star0")]),
        _normal(10, caramel,
                [_w("flyer", "angel"), _w("flyer", "angel", dir="right"), _w("flyer", "angel_milk"),
                 _w("flyer", "angel_milk_drops"), _w("walker", "gum"), _w("walker", "bear")],
                [_b("bonus_red_ball"), _b("bonus_green_ball"), _b("bonus_yellow_ball"), _b("bubble")]),
        _boss(11, caramel, [("boss_caramel", 10, 6, {})]),
    ]


def _add_wands(level):
    """Two wands on the caramel climb: one from each side wall, reaching across between platforms."""
    rows = sorted(level.platform_rows)
    high, low = rows[2], rows[5]
    level.put("wand", 1, high - 2, len=60, max_len=160)
    # A wand's x is its base; the one reaching left is based on the right wall's inner edge.
    level.put("wand_left", level.cols - 1.25, low - 2, len=60, max_len=160)


def level_texts():
    levels = build_levels()
    _add_wands(levels[9])
    return {"levels/%02d.lev" % (k + 1): lv.text() for k, lv in enumerate(levels)}
