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


ROBE = (120, 50, 170)
NEMES_BLUE = (40, 90, 210)
GHOST = (150, 255, 200)


def _nemes(p, c, top):
    """The striped gold headdress, its top at row top."""
    p.poly([(c - 30, top + 36), (c - 22, top), (c + 22, top), (c + 30, top + 36), (c + 16, top + 36),
            (c - 16, top + 36)], GOLD)
    for n in range(5):
        y = top + 4 + n * 7
        p.line([(c - 24 - n, y), (c - 18, y)], NEMES_BLUE, 3)
        p.line([(c + 18, y), (c + 24 + n, y)], NEMES_BLUE, 3)
    p.poly([(c - 22, top + 2), (c, top - 14), (c + 22, top + 2)], GOLD)
    p.circle(c, top - 6, 3, NEMES_BLUE)


def _necroarch(p, k, dead=False):
    """Floating over his fire: from frame 0 to 3 he rises, sways his staff forward and lifts his casting
    hand, so the back-and-forth of the frames reads as a slow hover and a spell."""
    c = 64
    if dead:
        _necroarch_dead(p, c)
        return
    lift = -3 * k
    hem = [(c - 36 + 5 * math.sin(n * 1.3 + k * 1.1), 116 + lift + 4 * math.sin(n * 2.1 + k)) for n in range(7)]
    hem = [(c - 36 + n * 12, y) for n, (x, y) in enumerate(hem)]
    p.poly([(c - 24, 50 + lift), (c + 24, 50 + lift)] + list(reversed(hem)), ROBE)
    for x in (-20, 0, 20):
        p.line([(c + x * 0.6, 56 + lift), (c + x * 1.3, 112 + lift)], darken(ROBE, 0.3), 1.5)
    # The casting hand rises with the frames; a green spark grows in it.
    hand = (c - 34 - 2 * k, 84 + lift - 9 * k)
    p.line([(c - 22, 62 + lift), hand], ROBE, 8)
    p.circle(hand[0], hand[1], 4, BONE)
    p.star(hand[0] - 2, hand[1] - 6, 4 + 2 * k, 2, 6, GHOST, turn=k * 15)
    p.rect(c + 22, 60 + lift, c + 32, 90 + lift, ROBE, radius=3)
    _nemes(p, c, 20 + lift)
    _skull(p, c, 36 + lift, 15)
    # The staff, held at its middle, leans further out frame by frame.
    tilt = math.radians(-4 + 8 * k)
    hx, hy = c + 32, 80 + lift
    tip = (hx + 44 * math.sin(tilt), hy - 44 * math.cos(tilt))
    p.line([(hx - 36 * math.sin(tilt), hy + 36 * math.cos(tilt)), tip], GOLD, 3)
    p.ring(tip[0], tip[1] - 6, 7, GOLD, 3)
    p.line([(tip[0] - 8, tip[1] + 3), (tip[0] + 8, tip[1] + 3)], GOLD, 3)
    p.circle(hx, hy, 4, BONE)
    glow = (80 + k * 40, 255, 200)
    for dx in (-6, 6):
        p.circle(c + dx, 36 + lift, 2.5 + k * 0.4, glow)


def _necroarch_dead(p, c):
    """Fallen: an empty robe in a heap, the headdress knocked off beside it, the skull on top with its
    eyes out, the staff snapped in two and his ghost leaving."""
    p.ellipse(c, 112, 50, 12, darken(ROBE, 0.25))
    p.poly([(c - 48, 114), (c - 30, 90), (c - 8, 84), (c + 14, 88), (c + 40, 98), (c + 50, 114)], ROBE)
    for x0, x1 in ((-30, -20), (-8, -2), (14, 24)):
        p.line([(c + x0, 92), (c + x1, 112)], darken(ROBE, 0.35), 2)
    p.line([(c - 56, 118), (c - 20, 104)], GOLD, 3)
    p.line([(c - 14, 106), (c + 22, 122)], GOLD, 3)
    p.ring(c + 28, 122, 5, GOLD, 2.5)
    head = Pen(128, 128)
    _nemes(head, 64, 60)
    head.rotate(-70, 64, 78)
    p.paste(head, 30, 20)
    _skull(p, c - 4, 78, 13, dead=True)
    for n in range(3):
        p.circle(c - 10 + n * 8, 54 - n * 14, 6 - n * 1.5, GHOST)


def fire():
    """The magic fire under the floating necroarch: round-bottomed tongues that curl, flare and sink in
    turn over the eight frames, with sparks rising out of them."""
    def tongue(p, x, base, h, w, lean, colour):
        p.circle(x, base - w, w, colour)
        side = []
        for n in range(8):
            t = n / 7.0
            side.append((x + lean * t * t - w * (1 - t) ** 1.3, base - w - (h - w) * t))
        other = [(2 * x - px + 2 * lean * ((base - w - py) / max(1.0, h - w)) ** 2, py) for px, py in side]
        p.poly(side + list(reversed(other)), colour)

    def draw(p, i):
        phase = 2 * math.pi * i / 8
        for n, (x, size) in enumerate(((12, 0.7), (22, 1.0), (33, 1.2), (44, 1.0), (53, 0.7))):
            h = size * (16 + 16 * (0.5 + 0.5 * math.sin(phase + n * 2.4)))
            lean = 7 * math.sin(phase + n * 1.7)
            tongue(p, x, 54, h, 7 * size, lean, (30, 150, 110))
            tongue(p, x, 54, h * 0.7, 4.5 * size, lean * 0.8, (110, 235, 140))
            tongue(p, x, 54, h * 0.38, 2.4 * size, lean * 0.5, (235, 255, 210))
        for n in range(4):
            y = 36 - ((i * 5 + n * 11) % 32)
            p.circle(12 + n * 13 + 3 * math.sin(phase + n), y, 1.8, (200, 255, 210))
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
