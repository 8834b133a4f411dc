# The desert world's creatures and missiles: amoeba, scarab, golem, mummy, fireballs, the skull and metal
# bombers with their bombs, and the necroarch with his magic fire.
import math

from .art import Pen, darken, lighten, sheet
from .creatures import boss_sheets, grid_of, row_of, runner_sheets, swing, walker, walking_legs

SAND = (214, 180, 110)
GOLD = (250, 200, 40)
BONE = (240, 232, 210)


def amoeba(p, k, dead):
    goo = (220, 80, 200)
    reach = (0, 4, 8, 4)[k]
    p.ellipse(36, 46, 16 - reach * 0.3, 12 + reach * 0.2, goo)
    p.ellipse(20 - reach, 50, 8 + reach, 6, goo)
    p.circle(40, 44, 5, lighten(goo, 0.35))
    p.circle(41, 44, 2.5, darken(goo, 0.3))
    p.eye(26, 40, 5, dead=dead, dead_colour=(250, 250, 250))
    p.ellipse(30, 38, 3, 2, lighten(goo, 0.7))


def amoeba_sheet():
    """Its dying frames follow the death arc's progress: it flattens and splashes apart."""
    def frame(i):
        row, k = divmod(i, 4)
        p = Pen(64, 64)
        if row == 0:
            amoeba(p, k, False)
        else:
            goo = (220, 80, 200)
            p.ellipse(32, 50 - k * 2, 16 + k * 3, 10 - k * 2, goo)
            for n in range(k + 1):
                a = math.pi + n * math.pi / (k + 1)
                p.circle(32 + (14 + k * 5) * math.cos(a), 44 + (10 + k * 4) * math.sin(a), 3, goo)
            p.dead_eye(30, 46 - k * 2, 3, (250, 250, 250))
        return p.finish()
    return sheet(4, 2, 64, 64, frame)


def scarab(p, k, dead):
    shell = (40, 150, 160)
    for j in range(3):
        a = swing(k, 4, 25, j * 2.1)
        x = 26 + j * 9
        p.line([(x, 44), (x - 5 + a * 0.2, 54)], GOLD, 2)
    p.ellipse(38, 40, 16, 11, shell)
    p.line([(38, 30), (38, 50)], darken(shell, 0.4), 1.2)
    p.ellipse(34, 34, 6, 3, lighten(shell, 0.6))
    p.rect(20, 34, 26, 47, GOLD)
    p.circle(18, 42, 6, darken(shell, 0.2))
    p.poly([(14, 38), (6, 30), (12, 40)], GOLD)
    p.eye(15, 42, 2.6, dead=dead, dead_colour=(250, 250, 250))


def _golem(p, g, dead=False):
    rock = (190, 150, 90)
    walking_legs(p, [(26, 44), (38, 44)], 12, g, 8, darken(rock, 0.25), 7, 22)
    p.rect(18, 24, 46, 48, rock, radius=4)
    for x, y in ((24, 30), (38, 40), (30, 44)):
        p.line([(x, y), (x + 5, y + 2)], darken(rock, 0.35), 1.2)
    arm = swing(g, 8, 25, math.pi)
    p.line([(22, 30), (14 - arm * 0.15, 44)], darken(rock, 0.1), 6)
    p.rect(20, 8, 40, 26, lighten(rock, 0.1), radius=3)
    if dead:
        p.dead_eye(25, 17, 2.5, (80, 220, 250))
    else:
        p.rect(21, 14, 29, 19, (80, 220, 250))
        p.rect(21, 15, 24, 18, (230, 255, 255))
    p.line([(24, 23), (30, 23)], darken(rock, 0.4), 1.5)


def _golem_die(p, k):
    rock = (190, 150, 90)
    for n in range(5):
        x = 14 + n * 9 + k * (n - 2) * 2
        y = 52 - (n % 2) * 6 - (3 - k) * 2
        p.rect(x, y - 7, x + 9, y + 2, darken(rock, 0.1 * (n % 3)), radius=2)
    p.rect(24, 30 + k * 4, 40, 44 + k * 4, lighten(rock, 0.1), radius=3)
    p.dead_eye(30, 36 + k * 4, 2.5, (80, 220, 250))


def _mummy(p, g, dead=False):
    wrap = BONE
    walking_legs(p, [(28, 44), (36, 44)], 14, g, 8, darken(wrap, 0.15), 6, 20)
    p.rect(22, 20, 42, 46, wrap, radius=5)
    for y in range(22, 46, 4):
        p.line([(22, y), (42, y + 2)], darken(wrap, 0.25), 1)
    arm = swing(g, 8, 4)
    p.line([(28, 26), (8, 27 + arm)], wrap, 5)
    p.line([(32, 30), (10, 32 - arm)], darken(wrap, 0.1), 5)
    p.circle(30, 12, 8, wrap)
    p.line([(23, 10), (37, 12)], darken(wrap, 0.25), 1)
    p.line([(24, 16), (37, 15)], darken(wrap, 0.25), 1)
    if dead:
        p.dead_eye(26, 12, 2.2, (200, 30, 30))
    else:
        p.circle(26, 12, 2.4, (230, 30, 30))
        p.circle(25.3, 11.5, 0.9, (255, 200, 200))
    p.line([(38, 40), (44, 52)], wrap, 1.5)


def _mummy_die(p, k):
    _mummy(p, 0, True)
    p.rotate((180, 225, 270, 315)[k], 32, 32)


def fierball():
    """Round and flickering, so the same frames serve both directions of flight."""
    def draw(p, k):
        p.star(16, 16, 14 - k % 2, 8, 9, (250, 90, 20), turn=k * 10)
        p.circle(16, 16, 8.5, (255, 180, 40))
        p.circle(16, 16, 4.5, (255, 250, 190))
    return row_of(4, 32, draw)


def _flame(p, k, c, scale, colours):
    for n, colour in enumerate(colours):
        r = scale * (1.0 - n * 0.3)
        sway = math.sin(k * 1.7 + n) * scale * 0.15
        p.poly([(c - r * 0.6, c + r * 0.5), (c + sway, c - r * 1.0), (c + r * 0.6, c + r * 0.5)], colour)
        p.circle(c, c + r * 0.4, r * 0.6, colour)


def fierball_small():
    return row_of(4, 16, lambda p, k: _flame(p, k, 8, 6, ((250, 100, 20), (255, 210, 60))))


def _skull(p, cx, cy, r, colour=BONE, dead=False):
    p.circle(cx, cy, r, colour)
    p.rect(cx - r * 0.6, cy + r * 0.5, cx + r * 0.6, cy + r * 1.05, colour, radius=2)
    for dx in (-0.4, 0.4):
        if dead:
            p.dead_eye(cx + dx * r, cy, r * 0.2, (60, 40, 50))
        else:
            p.circle(cx + dx * r, cy, r * 0.28, (60, 40, 50))
            p.circle(cx + dx * r, cy, r * 0.1, (250, 60, 40))
    p.poly([(cx, cy + r * 0.25), (cx - r * 0.12, cy + r * 0.5), (cx + r * 0.12, cy + r * 0.5)], (60, 40, 50))
    for dx in (-0.3, 0, 0.3):
        p.line([(cx + dx * r, cy + r * 0.7), (cx + dx * r, cy + r * 1.0)], darken(colour, 0.35), 1)


def _bat_wings(p, cx, cy, k, colour):
    lift = swing(k, 4, 28)
    for side in (-1, 1):
        pen = Pen(64, 64)
        pts = [(cx + side * 8, cy - 4), (cx + side * 30, cy - 14), (cx + side * 26, cy + 2),
               (cx + side * 20, cy - 2), (cx + side * 16, cy + 6)]
        pen.poly(pts, colour)
        pen.rotate(-side * lift, cx + side * 8, cy)
        p.paste(pen)


def scull_sheet():
    """A bomber seen from the front: it flies with the same frames both ways."""
    def frame(i):
        row, k = divmod(i, 4)
        p = Pen(64, 64)
        _bat_wings(p, 32, 30, k, (110, 60, 120))
        _skull(p, 32, 28, 13, dead=(row == 1))
        if row == 1:
            p.line([(26, 18), (31, 26), (28, 32)], (90, 70, 60), 1.5)
            p.rotate((180, 225, 270, 315)[k], 32, 32)
        return p.finish()
    return sheet(4, 2, 64, 64, frame)


def _bomb(p, k, body, emblem):
    p.circle(32, 38, 17, body)
    p.ellipse(26, 31, 5, 3, lighten(body, 0.5))
    p.rect(27, 18, 37, 24, darken(body, 0.2), radius=2)
    fuse = 14 - k * 3.5
    p.line([(32, 18), (36, 18 - fuse)], (200, 170, 120), 2)
    p.star(36, 18 - fuse, 4 + k, 1.6, 6, (255, 200 - k * 40, 40), turn=k * 15)
    emblem(p, k)


def scull_bomb():
    return row_of(4, 64, lambda p, k: _bomb(p, k, (80, 70, 90), lambda p, k: _skull(p, 32, 38, 8)))


def _lamp(p, k):
    p.circle(32, 40, 5, (250, 40 + k * 50, 40))
    p.circle(31, 39, 1.6, (255, 220, 220))
    for x in (18, 46):
        p.rect(x - 2, 30, x + 2, 48, (190, 195, 210))


def metal_bomb():
    return row_of(4, 64, lambda p, k: _bomb(p, k, (130, 135, 150), _lamp))


def _bits(colour, shape):
    def draw(p, k):
        for n in range(3):
            a = k * 0.8 + n * 2.1
            x, y = 8 + 3.5 * math.cos(a), 8 + 3.5 * math.sin(a)
            if shape == "bone":
                p.line([(x - 2, y - 1), (x + 2, y + 1)], colour, 1.6)
                p.circle(x - 2, y - 1, 1.2, colour)
                p.circle(x + 2, y + 1, 1.2, colour)
            else:
                p.poly([(x - 2, y), (x, y - 2.5), (x + 2.5, y + 1)], colour)
    return draw


def metal_sheet():
    """A mechanical bomber seen from the front, rotor on top."""
    steel = (150, 160, 180)

    def frame(i):
        row, k = divmod(i, 4)
        p = Pen(64, 64)
        spin = (k % 2) * 0.5 + 0.5
        p.ellipse(32, 12, 24 * spin, 3, (200, 205, 220))
        p.rect(30, 12, 34, 20, steel)
        p.ellipse(32, 34, 18, 14, steel)
        p.rect(14, 32, 50, 38, darken(steel, 0.25))
        if row == 0:
            p.circle(32, 32, 6, (250, 40, 40))
            p.circle(31, 31, 2, (255, 210, 210))
        else:
            p.dead_eye(32, 32, 4, (250, 40, 40))
            p.star(44, 24, 6, 2, 5, (255, 220, 80))
        for x in (20, 44):
            p.line([(x, 46), (x + (x - 32) * 0.2, 54)], darken(steel, 0.3), 2)
        if row == 1:
            p.rotate((180, 225, 270, 315)[k], 32, 32)
        return p.finish()
    return sheet(4, 2, 64, 64, frame)


def _necroarch(p, k, dead=False):
    c = 64
    robe = (120, 50, 170)
    flutter = swing(k, 4, 4)
    if dead:
        p.ellipse(c, 110, 44, 12, robe)
        p.poly([(c - 30, 100), (c - 20, 84), (c + 20, 84), (c + 30, 100)], (40, 90, 210))
        _skull(p, c, 92, 12, dead=True)
        p.line([(c + 20, 112), (c + 50, 96)], GOLD, 3)
        return
    p.poly([(c - 24, 50), (c + 24, 50), (c + 36 + flutter, 118), (c - 36 - flutter, 118)], robe)
    for x in (-20, 0, 20):
        p.line([(c + x * 0.6, 56), (c + x * 1.3, 116)], darken(robe, 0.3), 1.5)
    p.rect(c - 30, 60, c - 22, 90, robe, radius=3)
    p.rect(c + 22, 60, c + 30, 90, robe, radius=3)
    p.line([(c + 30, 30), (c + 30, 112)], GOLD, 3)
    p.ring(c + 30, 24, 7, GOLD, 3)
    p.line([(c + 22, 34), (c + 38, 34)], GOLD, 3)
    stripes = [(40, 90, 210), GOLD]
    p.poly([(c - 30, 56), (c - 22, 20), (c + 22, 20), (c + 30, 56), (c + 16, 56), (c - 16, 56)], GOLD)
    for n in range(5):
        y = 24 + n * 7
        p.line([(c - 24 - n, y), (c - 18, y)], stripes[0], 3)
        p.line([(c + 18, y), (c + 24 + n, y)], stripes[0], 3)
    p.poly([(c - 22, 22), (c, 6), (c + 22, 22)], GOLD)
    p.circle(c, 14, 3, (40, 90, 210))
    _skull(p, c, 36, 15)
    glow = (80 + k * 40, 255, 200)
    for dx in (-6, 6):
        p.circle(c + dx, 36, 2.5, glow)


def fire():
    """Magic flames burning under the floating necroarch."""
    def draw(p, i):
        for n, x in enumerate((18, 32, 46)):
            h = 20 + 6 * math.sin(i * 0.9 + n * 2.0)
            p.poly([(x - 9, 50), (x + 3 * math.sin(i + n), 50 - h), (x + 9, 50)], (80, 230, 120))
            p.poly([(x - 5, 50), (x + 2 * math.sin(i + n + 1), 50 - h * 0.6), (x + 5, 50)], (200, 255, 210))
        p.ellipse(32, 52, 24, 5, (60, 180, 110))
    return grid_of(4, 2, 64, draw)


MAKERS = {
    "egypt/amoeba": amoeba_sheet,
    "egypt/scarab": lambda: walker(scarab),
    "egypt/fierball": fierball,
    "egypt/fierball_small": fierball_small,
    "egypt/scull": scull_sheet,
    "egypt/scull_bomb": scull_bomb,
    "egypt/scull_bomb_small": lambda: row_of(4, 16, _bits(BONE, "bone")),
    "egypt/metal": metal_sheet,
    "egypt/metal_bomb": metal_bomb,
    "egypt/metal_bomb_small": lambda: row_of(4, 16, _bits((200, 205, 220), "shard")),
    "egypt/fire": fire,
}
MAKERS.update(boss_sheets("egypt/", "boss_move", "boss_dead", _necroarch))
MAKERS.update(runner_sheets("egypt/", "golem", _golem, _golem_die))
MAKERS.update(runner_sheets("egypt/", "mummy", _mummy, _mummy_die))
