# The twelve levels: per world two climbs and a boss room, which together let a player meet every object
# type. Files are the game's level format: world word, blocks, then the map between two "#".
#
# A climb is a stack of platforms, each a few rows above the one below. How many rows decides what it
# takes: two rows a tapped jump, three or four a jump with Up held, five to seven a rainbow to stand on
# and jump from (the heights are those of tools/hero_motion.ini, which the data check reads).
import random

from datacheck import hints
from datacheck.textformat import PropertyFile
from datacheck.tree import start_view

from .inventory import COLOURS, SCORE_ITEMS, WORLDS

WALL = "|"
GROUND = "X"
PLATFORM = ("O", "P", "Q", "R")      # left end, middle, middle with a highlight, right end
PLATFORM_ALT = ("S", "T", "U", "V")
DECOR = "12345678"
NORMAL_SIZE = (20, 40)
BOSS_SIZE = (20, 15)
HERO_START = 3
# The start view shows the bottom 13 rows; nothing hostile stands below this row's platforms.
FIRST_SCREEN_ROW = 26
# The hero stands on row 5 or higher at the goal (a normal level's goal is 163.2 pixels from the top).
GOAL_ROW = 5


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
        self.spans = []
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
        self.spans.append((row, c0, c1))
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


def _climb(level, steps, widths):
    """One platform per step, each the given rows above the last and overlapping it by at least three
    columns, so that a jump straight up (or a rainbow thrown from the overlap) reaches it."""
    stand = level.rows - 2
    prev = (1, level.cols - 2)
    left = False
    for k, rise in enumerate(steps):
        stand -= rise
        width = level.rnd.randint(*widths)
        overlap = level.rnd.randint(3, 4)
        if left:
            c1 = max(prev[0] + overlap - 1, 1 + width)
            c0 = c1 - width
        else:
            c0 = min(prev[1] - overlap + 1, level.cols - 2 - width)
            c1 = c0 + width
        level.platform(stand + 1, c0, c1, alt=(k % 3 == 2))
        prev = (c0, c1)
        left = not left
    if stand > GOAL_ROW:
        raise RuntimeError("the climb ends on row %d, below the goal" % stand)


class Placer:
    """Hands out spots on the platforms so that objects do not pile up on one another; hostile ones only
    above the first screen."""

    def __init__(self, level):
        self.level = level
        self.spots = []
        for row, c0, c1 in level.spans:
            for c in range(c0 + 1, c1):
                self.spots.append((row, c))
        level.rnd.shuffle(self.spots)
        self.used = set()

    def take(self, width=1, hostile=False, high=False):
        ordered = sorted(self.spots) if high else self.spots
        for row, c in ordered:
            if hostile and row > FIRST_SCREEN_ROW:
                continue
            cells = [(row, c + d) for d in range(width)]
            if all(cell in self.spots and cell not in self.used for cell in cells):
                self.used.update(cells)
                return row, c
        raise RuntimeError("no room left on the platforms")

    def walker(self, name, **keys):
        row, c = self.take(width=2, hostile=True)
        self.level.put(name, c + 1, row - 1, **keys)

    def flyer(self, name, **keys):
        row, c = self.take(width=2, hostile=True)
        self.level.put(name, c + 1, row - 2, **keys)

    def fort(self, name, **keys):
        """A fort is 128 pixels square, drawn from 64 above its centre, so it stands two rows up."""
        row, c = self.take(width=4, hostile=True)
        self.level.put(name, c + 2, row - 2, **keys)

    def bonus(self, name, high=False, **keys):
        row, c = self.take(high=high)
        self.level.put(name, c, row - 1, **keys)


def _items(index):
    """The score items of level index: every item lands in one level (the chest makes the chest kinds)."""
    return [item for k, item in enumerate(SCORE_ITEMS) if k % 12 == index]


def _water(index):
    """The flood comes sooner and rises faster from world to world, and in the second climb of each."""
    world, k = divmod(index, 3)
    return dict(wait_start=150 - 10 * world - 10 * (k == 1), speed=10 + 2 * world + (k == 1))


def _normal(index, world, plan, monsters, bonuses, hint=None, caption=None):
    steps, widths = plan
    level = Level(world, NORMAL_SIZE, "level%02d" % (index + 1))
    level.setting("level_type", type="normal")
    level.setting("water", **_water(index))
    _climb(level, steps, widths)
    if hint:
        # Placed once the items are: see _place_hint.
        level.put("popup_hints", HERO_START - 2, level.rows - 4, text=hint, font_name=hints.HINT_FONT)
        hint_block = level.blocks[-1]
    if caption:
        level.put("show_label", HERO_START, level.rows - 2, sprite_name=caption, life_time=10)
    place = Placer(level)
    for kind, name, keys in monsters:
        getattr(place, kind)(name, **keys)
    for name, keys in bonuses:
        place.bonus(name, **keys)
    for name in _items(index):
        place.bonus(name)
    level.start(HERO_START, dir="right")
    if hint:
        _place_hint(level, hint_block, hint)
    return level


def _place_hint(level, block, text):
    """Moves the hint to the clear place of the first screen nearest to a spot above the hero's head, where
    it is read before he moves."""
    pf = PropertyFile(level.text().encode("ascii"))
    view = start_view(HERO_START * 32, (level.rows - 2) * 32, level.cols * 32, level.rows * 32)
    fonts = hints.generated_fonts()
    found = hints.obstacles(pf, view, fonts[""], hints.caption_sizes())
    place = hints.clear_place(text, fonts[hints.HINT_FONT], view, found, ((HERO_START - 1) * 32, (level.rows - 5) * 32))
    if place is None:
        raise RuntimeError("no clear place on the first screen for the hint %r" % text)
    pairs = block[1]
    pairs[0], pairs[1] = ("x", _num(place[0] / 32)), ("y", _num(place[1] / 32))


def _boss(index, world, boss, x, y, extras=()):
    level = Level(world, BOSS_SIZE, "level%02d" % (index + 1))
    level.setting("level_type", type="normal")
    level.setting("water", wait_start=240, speed=8)
    level.platform(11, 2, 6)
    level.platform(11, 13, 17)
    level.platform(8, 7, 12, alt=True)
    level.platform(5, 2, 5)
    level.platform(5, 14, 17)
    level.put(boss, x, y)
    place = Placer(level)
    for name in extras:
        place.bonus(name)
    for name in _items(index):
        place.bonus(name)
    level.start(HERO_START, dir="right")
    return level


def _w(kind, name, **keys):
    return (kind, name, keys)


def _b(name, **keys):
    return (name, keys)


# Per climb the rises of its platforms (in rows) and the range of platform widths: each world starts
# gentler than it ends, and each world asks more rainbows of narrower platforms than the one before.
PLANS = {
    0: ([2, 2, 2, 3, 3, 4, 3, 5, 2, 3, 4], (8, 10)),
    1: ([2, 3, 4, 5, 3, 4, 6, 2, 4], (7, 9)),
    3: ([2, 3, 4, 5, 4, 3, 5, 3, 4], (7, 9)),
    4: ([3, 4, 6, 3, 5, 4, 6, 2], (6, 8)),
    6: ([2, 4, 5, 4, 3, 6, 4, 5], (6, 8)),
    7: ([3, 5, 4, 6, 3, 7, 5], (6, 7)),
    9: ([2, 4, 6, 4, 5, 5, 7], (6, 7)),
    10: ([4, 6, 5, 7, 4, 7], (5, 7)),
}


def build_levels():
    insect, piratic, egypt, caramel = WORLDS
    return [
        _normal(0, insect, PLANS[0],
                [_w("walker", "cpillar"), _w("walker", "cpillar", dir="right"), _w("walker", "evil_cpillar"),
                 _w("walker", "monster"), _w("walker", "spider"), _w("walker", "monster_spider")],
                [_b("bonus_hero_accel"), _b("bonus_add_rainbow"), _b("bonus_fast_rainbows"),
                 _b("bonus_add_life"), _b("star0"), _b("star1"), _b("star", type=2), _b("bonus")],
                hint="Hold Up to jump high", caption="hint_rainbow"),
        _normal(1, insect, PLANS[1],
                [_w("flyer", "bee"), _w("flyer", "bee", dir="right"), _w("flyer", "monster_flight"),
                 _w("flyer", "bird"), _w("flyer", "monster_bird"), _w("walker", "bug"),
                 _w("walker", "monster_bug"), _w("walker", "cocon"),
                 _w("walker", "cocon", monster_type="monster_bird", amount=2)],
                [_b("%s_diamond" % c) for c in COLOURS]
                + [_b("bonus_add_star_0"), _b("bonus_add_star_1"), _b("bonus_add_star_2"),
                   _b("bonus_add_star_3"), _b("star2"), _b("star3")],
                hint="Too high? Jump off a rainbow"),
        _boss(2, insect, "boss_spider", 13.5, 6),
        _normal(3, piratic, PLANS[3],
                [_w("walker", "mouse"), _w("walker", "mouse"), _w("walker", "gun"), _w("fort", "fort"),
                 _w("walker", "seaman")],
                [_b("bonus_add_10p_step"), _b("bonus_add_100p_rainbow"), _b("bonus_add_1000p_jump")],
                hint="A fort takes 3 rainbows"),
        _normal(4, piratic, PLANS[4],
                [_w("flyer", "gull"), _w("flyer", "gull", dir="right"), _w("flyer", "parrot"),
                 _w("flyer", "parrot", dir="right"), _w("walker", "monkey"), _w("walker", "monkey", dir="right")],
                [_b("bonus_yellow_books"), _b("bonus_blue_books")]),
        _boss(5, piratic, "boss_piratic", 12, 12),
        _normal(6, egypt, PLANS[6],
                [_w("walker", "amoeba"), _w("walker", "amoeba", dir="right"), _w("walker", "scarab"),
                 _w("walker", "golem"), _w("walker", "mummy"), _w("walker", "cocon_scarab")],
                [_b("bonus_add_life"), _b("star1")],
                hint="Mummies shoot fire: keep low"),
        _normal(7, egypt, PLANS[7],
                [_w("flyer", "bomber_scull"), _w("flyer", "bomber_met"), _w("walker", "scarab"),
                 _w("walker", "golem")],
                [_b("bonus_%s_cane" % c) for c in COLOURS]),
        _boss(8, egypt, "necroarch", 12, 6),
        _normal(9, caramel, PLANS[9],
                [_w("walker", "mm"), _w("walker", "mm"), _w("walker", "gum"), _w("walker", "bear"),
                 _w("walker", "caramel")],
                [_b("bonus_hero_accel"), _b("star0")],
                hint="Mind the wands across the gaps"),
        _normal(10, caramel, PLANS[10],
                [_w("flyer", "angel"), _w("flyer", "angel", dir="right"), _w("walker", "gum"),
                 _w("walker", "bear")],
                [_b("bonus_red_ball"), _b("bonus_green_ball"), _b("bonus_yellow_ball")]),
        _boss(11, caramel, "boss_caramel", 12, 6),
    ]


def _add_wands(level):
    """Two wands on the caramel climb, one from each side wall, each reaching over the end of the platform
    nearest its wall (a wand grows up to 160 pixels), so that the hero must pass it."""
    spans = [sp for sp in level.spans if sp[0] <= FIRST_SCREEN_ROW]
    left_row = min(spans, key=lambda sp: sp[1])[0]
    right_row = max(spans, key=lambda sp: sp[2])[0]
    level.put("wand", 1, left_row - 2, len=60, max_len=160)
    # A wand's x is its base; the one reaching left is based on the right wall's inner edge.
    level.put("wand_left", level.cols - 1.25, right_row - 2, len=60, max_len=160)


def level_texts():
    levels = build_levels()
    _add_wands(levels[9])
    return {"levels/%02d.lev" % (k + 1): lv.text() for k, lv in enumerate(levels)}
