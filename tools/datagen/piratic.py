# The pirate world's creatures and missiles: gull, parrot, barrel, mouse, fort, dynamite, blast, walking gun,
# cannonball, monkey, seaworm and the crab captain with his claws and chain.
import math

from .art import Pen, darken, lighten, sheet
from .creatures import boss_sheets, grid_of, row_of, runner_sheets, swing, walker, walking_legs

WOOD = (160, 100, 50)
IRON = (110, 110, 125)
SKIN = (255, 206, 164)


def gull(p, k, dead):
    body = (245, 245, 245)
    lift = swing(k, 4, 40)
    pen = Pen(64, 64)
    pen.poly([(38, 32), (60, 22), (56, 30)], (150, 160, 175))
    pen.rotate(lift, 38, 32)
    p.paste(pen)
    p.poly([(46, 34), (60, 30), (58, 40)], (170, 175, 185))
    p.ellipse(36, 36, 14, 8, body)
    p.circle(22, 31, 7, body)
    p.poly([(15, 30), (5, 33), (15, 34)], (250, 200, 40))
    p.circle(9, 33.5, 1, (230, 50, 40))
    p.eye(20, 29, 2.6, dead=dead)
    pen = Pen(64, 64)
    pen.poly([(30, 32), (10, 16), (26, 34)], (150, 160, 175))
    pen.rotate(-lift, 30, 32)
    p.paste(pen)
    p.line([(34, 43), (33, 49)], (250, 190, 60), 1.4)


def parrot(p, k, dead):
    red = (230, 40, 40)
    p.poly([(40, 40), (60, 54), (54, 58), (38, 46)], (40, 120, 230))
    p.poly([(40, 38), (62, 48), (58, 52), (40, 44)], (250, 210, 40))
    p.ellipse(34, 36, 12, 11, red)
    p.circle(22, 26, 9, red)
    p.circle(18, 25, 4, (255, 255, 255))
    p.poly([(13, 24), (6, 26), (8, 33), (13, 31)], (250, 220, 90))
    p.poly([(8, 30), (13, 31), (12, 35)], (60, 50, 50))
    p.eye(18, 24, 2.6, dead=dead)
    lift = swing(k, 4, 45)
    pen = Pen(64, 64)
    pen.ellipse(38, 26, 7, 15, (50, 180, 70))
    pen.ellipse(38, 18, 5, 7, (40, 120, 230))
    pen.rotate(lift + 30, 36, 36)
    p.paste(pen)
    p.line([(30, 46), (28, 52)], (90, 90, 90), 1.6)
    p.line([(36, 46), (37, 52)], (90, 90, 90), 1.6)


def _barrel_body(p, cx, cy, scale=1.0):
    w, h = 14 * scale, 18 * scale
    p.ellipse(cx, cy, w, h, WOOD)
    for dx in (-7, 0, 7):
        p.line([(cx + dx * scale, cy - h + 2), (cx + dx * scale * 1.2, cy + h - 2)], darken(WOOD, 0.3), 1)
    for dy in (-10, 10):
        p.rect(cx - w + 1, cy + dy * scale - 1.5, cx + w - 1, cy + dy * scale + 1.5, IRON)
    p.text(cx, cy + 1, "X", 10 * scale, (250, 230, 200))


def barrel():
    def draw(p, k):
        if k == 0:
            _barrel_body(p, 32, 32)
            return
        r = 6 + k * 7
        p.star(32, 32, r + 6, r * 0.5, 9, (255, 160, 40), turn=k * 13)
        p.circle(32, 32, r * 0.6, (255, 240, 120))
        for n in range(6):
            a = n * math.pi / 3 + k * 0.4
            d = 8 + k * 7
            x, y = 32 + d * math.cos(a), 32 + d * math.sin(a)
            p.line([(x - 3 * math.sin(a), y + 3 * math.cos(a)), (x + 3 * math.sin(a), y - 3 * math.cos(a))],
                   WOOD, 3)
    return row_of(4, 64, draw)


def _mouse(p, g, n, dead):
    fur = (170, 170, 180)
    p.line([(44, 46), (54, 42), (60, 30)], (240, 170, 170), 1.6)
    walking_legs(p, [(26, 48), (40, 48)], 8, g, n, darken(fur, 0.3), 2.6, 35, feet=(240, 170, 170))
    p.ellipse(34, 42, 13, 9, fur)
    p.circle(20, 36, 8, fur)
    p.poly([(13, 34), (6, 39), (14, 41)], fur)
    p.circle(6, 38.5, 1.6, (230, 100, 120))
    p.circle(24, 27, 5, (240, 170, 190))
    p.circle(24, 27, 3, (255, 210, 220))
    p.pie(20, 33, 9, 180, 360, (220, 30, 40))
    for x in (15, 21, 26):
        p.circle(x, 28.5, 1, (250, 250, 250))
    p.line([(28, 30), (34, 26)], (220, 30, 40), 2)
    p.eye(16, 35, 2.6, dead=dead)


def mouse_sheet():
    def frame(i):
        p = Pen(64, 64)
        if i < 8:
            _mouse(p, i, 8, False)
        else:
            _mouse(p, 0, 8, True)
            p.rotate((180, 225, 270, 315)[i - 8], 32, 32)
        return p.finish()
    return sheet(4, 3, 64, 64, frame)


STONE = (175, 165, 150)
FLAG = (40, 40, 50)


def _flag(p, x, y, k, length=36, torn=False):
    """A pirate flag on a pole top at (x, y), its wave moving along it frame by frame."""
    pts = []
    for n in range(10):
        fx = x + n * length / 9
        pts.append((fx, y + 4 * math.sin(n * 0.8 - k * math.pi / 2) * n / 9))
    bottom = [(fx, fy + 18 - (6 * (n % 2) if torn and n > 5 else 0)) for n, (fx, fy) in enumerate(pts)]
    p.poly(pts + list(reversed(bottom)), FLAG)
    sx, sy = pts[4]
    p.circle(sx, sy + 8, 3.5, (250, 250, 250))
    p.line([(sx - 4, sy + 13), (sx + 4, sy + 15)], (250, 250, 250), 1.2)
    p.line([(sx - 4, sy + 15), (sx + 4, sy + 13)], (250, 250, 250), 1.2)


def _fort(p, k):
    """The fort's four frames: its flag waves, its cannon runs out of the gun port, fires and smokes, and a
    lookout ducks from merlon to merlon."""
    p.rect(30, 44, 98, 124, STONE)
    for x in range(30, 98, 14):
        p.rect(x, 34, x + 8, 46, STONE)
    for y in range(52, 124, 12):
        p.line([(30, y), (97, y)], darken(STONE, 0.25), 1)
        for x in range(34 + (y // 12 % 2) * 7, 97, 14):
            p.line([(x, y), (x, y + 12)], darken(STONE, 0.25), 1)
    p.rect(52, 92, 76, 124, (110, 70, 40), radius=10)
    p.rect(80, 60, 90, 74, (50, 50, 60), radius=2)
    # The gun port on the left: the barrel runs out, fires (a flash) and is pulled back in the smoke.
    out = (4, 12, 6, 0)[k]
    p.rect(36, 58, 50, 76, (50, 50, 60), radius=2)
    p.rect(36 - out, 62, 50, 70, IRON, radius=3)
    if k == 2:
        p.star(30 - out, 66, 11, 4, 9, (255, 210, 60))
        p.circle(30 - out, 66, 4, (255, 250, 200))
    for n in range(k if k in (2, 3) else 0):
        p.circle(24 - 8 * n - 4 * (k - 2), 58 - 7 * n - 6 * (k - 2), 6 + 2 * n, (215, 215, 220))
    # The lookout between the merlons, a different gap each frame.
    gap = (38, 66, 80, 52)[k]
    p.circle(gap + 3, 36, 5.5, SKIN)
    p.rect(gap - 3, 29, gap + 9, 33, (200, 40, 40), radius=2)
    p.eye(gap + 1, 36, 1.8)
    p.line([(64, 34), (64, 4)], (120, 80, 40), 2.5)
    _flag(p, 64, 6, k)


def _fort_ruin(p):
    """The fallen fort: a broken stump of wall with a gaping door, stones scattered round it, the pole
    snapped and leaning with its torn flag, and dust still rising."""
    p.poly([(30, 124), (30, 84), (38, 76), (44, 88), (52, 70), (60, 80), (70, 66), (78, 82), (88, 74),
            (98, 90), (98, 124)], STONE)
    for y in (94, 106, 118):
        p.line([(30, y), (97, y)], darken(STONE, 0.25), 1)
    for x in (40, 58, 76, 90):
        p.line([(x, 94), (x, 106)], darken(STONE, 0.25), 1)
    p.poly([(54, 124), (54, 102), (60, 96), (70, 98), (74, 124)], (60, 40, 30))
    for x, y, w, h, turn in ((14, 112, 14, 10, 20), (100, 114, 16, 10, -15), (22, 100, 10, 8, 40),
                             (106, 100, 10, 7, 10), (40, 68, 9, 7, 30), (84, 62, 8, 6, -20)):
        stone = Pen(128, 128)
        stone.rect(x, y, x + w, y + h, lighten(STONE, 0.1) if turn > 0 else darken(STONE, 0.1), radius=2)
        stone.rotate(turn, x + w / 2, y + h / 2)
        p.paste(stone)
    p.line([(74, 70), (104, 40)], (120, 80, 40), 3)
    pole = Pen(128, 128)
    _flag(pole, 64, 30, 1, length=28, torn=True)
    pole.rotate(-30, 64, 30)
    p.paste(pole, 40, 10)
    for n in range(3):
        p.circle(50 + n * 14, 52 - n * 10, 6 - n, (200, 195, 185))


def fort():
    return grid_of(2, 2, 128, lambda p, i: _fort(p, i))


def fort_down():
    return grid_of(1, 1, 128, lambda p, i: _fort_ruin(p))


def fort_expl():
    """The thrown dynamite: the stick turns over in flight and its fuse spits sparks."""
    def draw(p, k):
        stick = Pen(32, 32)
        stick.rect(10, 8, 22, 28, (210, 40, 40), radius=2)
        stick.rect(10, 12, 22, 15, (250, 230, 200))
        stick.rect(10, 22, 22, 24, (250, 230, 200))
        stick.line([(16, 8), (19, 3)], (90, 70, 50), 1.4)
        stick.star(19, 3, 3 + k % 2 * 1.5, 1.2, 6, (255, 220, 60), turn=k * 20)
        stick.rotate(-k * 45, 16, 17)
        p.paste(stick)
    return row_of(4, 32, draw)


def _chips(colour):
    def draw(p, k):
        for n in range(3):
            a = k * 0.7 + n * 2.1
            x, y = 8 + 3.5 * math.cos(a), 8 + 3.5 * math.sin(a)
            p.line([(x - 2 * math.cos(a + 1), y - 2 * math.sin(a + 1)), (x + 2 * math.cos(a + 1),
                    y + 2 * math.sin(a + 1))], colour, 2)
    return draw


def explode():
    def draw(p, k):
        if k < 4:
            r = 8 + k * 6
            p.star(32, 32, r + 8, r * 0.55, 10, (250, 120, 30), turn=k * 9)
            p.circle(32, 32, r * 0.75, (255, 210, 60))
            p.circle(32, 32, r * 0.4, (255, 250, 200))
        else:
            s = k - 4
            for n in range(5):
                a = n * 2 * math.pi / 5 + s * 0.3
                d = 8 + s * 5
                p.circle(32 + d * math.cos(a), 32 + d * math.sin(a), 10 - s * 1.5,
                         lighten((120, 110, 110), s * 0.15))
    return grid_of(4, 2, 64, draw)


def _gun(p, k, mode):
    """A cannon on a walking carriage, the muzzle to the left; mode: walk, fire (k: 0-3) or smoke."""
    recoil = (0, 3, 5, 3)[k] if mode == "fire" else 0
    p.rect(22 + recoil, 36, 52 + recoil, 48, WOOD, radius=3)
    p.rect(8 + recoil, 26, 42 + recoil, 38, (90, 90, 105), radius=5)
    p.rect(4 + recoil, 24, 12 + recoil, 40, (120, 120, 135), radius=3)
    p.circle(46 + recoil, 32, 6, (90, 90, 105))
    if mode == "fire" and k in (1, 2):
        p.star(0 + recoil + 4, 32, 10 - k * 2, 4, 8, (255, 200, 50))
    if mode == "smoke" or (mode == "fire" and k == 3):
        for n in range(3):
            p.circle(6 + n * 4, 20 - n * 5, 5 - n, (200, 200, 200))
    spin = k * math.pi / 8 if mode == "walk" else 0
    for cx in (28 + recoil, 46 + recoil):
        p.circle(cx, 52, 8, (110, 70, 40))
        p.circle(cx, 52, 6, (190, 130, 70))
        for n in range(4):
            a = spin + n * math.pi / 4
            p.line([(cx - 6 * math.cos(a), 52 - 6 * math.sin(a)), (cx + 6 * math.cos(a), 52 + 6 * math.sin(a))],
                   (110, 70, 40), 1.2)
    p.eye(18 + recoil, 31, 3.2)


def gun_sheet():
    def frame(i):
        p = Pen(64, 64)
        if i < 4:
            _gun(p, i, "walk")
        elif i < 8:
            _gun(p, i - 4, "fire")
        elif i == 8:
            _gun(p, 0, "smoke")
        else:
            # Spare frames: it rolls on while the smoke clears.
            _gun(p, i - 8, "walk")
            for n in range(12 - i):
                p.circle(8 + n * 5, 18 - n * 6 - (i - 8) * 3, 4 - n, (200, 200, 200))
        return p.finish()
    return sheet(4, 3, 64, 64, frame)


def gun_expl():
    def draw(p, k):
        p.circle(16, 16, 10, (70, 70, 80))
        a = k * math.pi / 2
        p.circle(16 + 4 * math.cos(a), 16 + 4 * math.sin(a), 3, (170, 170, 185))
    return row_of(4, 32, draw)


def gun_expl_small():
    def draw(p, k):
        p.circle(8, 8, 4.5 + (k % 2) * 0.8, (250, 140, 30))
        p.circle(8, 8, 2.4, (255, 240, 150))
    return row_of(4, 16, draw)


def _monkey(p, g, dead=False):
    fur = (150, 90, 45)
    walking_legs(p, [(28, 46), (36, 46)], 12, g, 8, darken(fur, 0.25), 3.5, 32, feet=(220, 170, 120))
    p.line([(42, 40), (52, 38), (56, 28), (52, 24)], fur, 2.5)
    p.ellipse(32, 38, 9, 10, fur)
    p.ellipse(31, 40, 5, 6, (220, 170, 120))
    arm = swing(g, 8, 30, math.pi)
    p.line([(30, 32), (30 - 10 * math.cos(math.radians(arm - 20)), 40 + 8 * math.sin(math.radians(arm)))],
           fur, 3)
    p.circle(26, 22, 9, fur)
    p.ellipse(22, 24, 6, 5, (220, 170, 120))
    p.circle(33, 18, 3, (220, 170, 120))
    p.poly([(14, 15), (38, 15), (34, 8), (26, 11), (18, 8)], (40, 40, 50))
    p.circle(26, 10, 1.8, (250, 250, 250))
    p.eye(21, 21, 2.6, dead=dead)
    p.arc(21, 26, 3, 20, 160, (120, 40, 30), 1.2)


def _monkey_die(p, k):
    _monkey(p, 0, True)
    p.rotate((180, 225, 270, 315)[k], 32, 32)


def _seaworm(p, g, dead=False):
    body = (40, 170, 160)
    t = 2 * math.pi * g / 8
    pts = [(36 + 8 * math.sin(t + y * 0.15), y) for y in range(54, 20, -4)]
    p.line(pts, darken(body, 0.2), 13)
    p.line(pts, body, 10)
    for x, y in pts[1::2]:
        p.circle(x + 1, y, 2, lighten(body, 0.5))
    p.ellipse(36, 56, 12, 4, darken(body, 0.25))
    hx, hy = pts[-1][0] - 4, 18
    p.ellipse(hx, hy, 11, 9, body)
    p.ellipse(hx - 1, hy - 8, 9, 3.5, (250, 250, 250))
    p.rect(hx - 9, hy - 8, hx + 8, hy - 5, (40, 80, 200))
    p.eye(hx - 5, hy, 3, dead=dead)
    p.line([(hx - 10, hy + 4), (hx - 4, hy + 5)], (20, 60, 60), 1.2)


def _seaworm_die(p, k):
    _seaworm(p, 0, True)
    p.rotate((180, 225, 270, 315)[k], 32, 32)


CRAB = (220, 60, 40)


def _crab(p, k, dead=False):
    """The crab captain's hop, 0 to 3 and back: crouched on bent legs, pushing up, in the air with its legs
    tucked, and reaching down to land; its mouth and hat move with it."""
    c = 64
    lift = (-2, 6, 12, 4)[k] if not dead else 0
    body_y = 84 - lift
    for j in range(3):
        for side in (-1, 1):
            if dead:
                knee = (c + side * (30 + j * 6), 40 - j * 6)
                foot = (c + side * (24 + j * 8), 14 + j * 4)
            else:
                spread = (10, 4, -6, 14)[k]
                knee = (c + side * (34 + j * 6 + spread * 0.5), body_y + 10 + j * 4 - (6 if k == 2 else 0))
                foot = (c + side * (38 + j * 8 + spread), min(124, body_y + 40 - (14 if k == 2 else 0)))
            p.line([(c + side * 20, body_y), knee, foot], darken(CRAB, 0.2), 5)
    p.ellipse(c, body_y, 40, 28 - (3 if k == 0 else 0), CRAB)
    p.ellipse(c, body_y + 6, 28, 14, lighten(CRAB, 0.2))
    eye_y = body_y - 42
    p.line([(c - 12, body_y - 22), (c - 16, eye_y + 2)], darken(CRAB, 0.2), 4)
    p.line([(c + 12, body_y - 22), (c + 16, eye_y + 2)], darken(CRAB, 0.2), 4)
    if dead:
        p.dead_eye(c - 16, eye_y, 5, (250, 250, 250))
        p.dead_eye(c + 16, eye_y, 5, (250, 250, 250))
    else:
        p.eye(c - 16, eye_y, 7, (0.0, (0.6, 0.2, -0.5, 0.5)[k]))
        p.circle(c + 16, eye_y, 7, (40, 40, 50))
        p.line([(c + 4, eye_y - 6), (c + 28, eye_y + 4)], (40, 40, 50), 2)
    hat = Pen(128, 128)
    hat.poly([(c - 34, 34), (c + 34, 34), (c + 24, 14), (c, 22), (c - 24, 14)], (40, 40, 50))
    hat.circle(c, 25, 4, (250, 250, 250))
    hat.rotate((0, -6, -12, 5)[k] if not dead else 0, c, 30)
    p.paste(hat, 0, eye_y - 42)
    mouth = (3, 6, 10, 5)[k] if not dead else 4
    p.ellipse(c, body_y + 8, 10, mouth, (120, 20, 20))


def boss_claw():
    """The left claw, opening to the left; the game mirrors it for the right one."""
    def draw(p, i):
        p.rect(44, 26, 62, 38, darken(CRAB, 0.15), radius=4)
        p.ellipse(36, 32, 14, 12, CRAB)
        p.poly([(26, 26), (6, 14), (2, 20), (20, 30)], CRAB)
        p.poly([(26, 38), (6, 48), (2, 42), (20, 34)], lighten(CRAB, 0.1))
        p.circle(40, 28, 3, lighten(CRAB, 0.5))
    return grid_of(1, 1, 64, draw)


def boss_tile():
    def draw(p, i):
        p.ellipse(16, 16, 14, 7, IRON)
        p.ellipse(16, 16, 9, 3, (0, 0, 0, 0))
        p.ellipse(13, 12.5, 5, 1.5, lighten(IRON, 0.5))
    return grid_of(1, 1, 32, draw)


MAKERS = {
    "piratic/gull": lambda: walker(gull),
    "piratic/parrot": lambda: walker(parrot),
    "piratic/barrel": barrel,
    "piratic/mouse": mouse_sheet,
    "piratic/fort": fort,
    "piratic/fort_down": fort_down,
    "piratic/fort_expl": fort_expl,
    "piratic/fort_expl_small": lambda: row_of(4, 16, _chips((200, 140, 70))),
    "piratic/explode": explode,
    "piratic/gun": gun_sheet,
    "piratic/gun_expl": gun_expl,
    "piratic/gun_expl_small": gun_expl_small,
    "piratic/boss_claw": boss_claw,
    "piratic/boss_tile": boss_tile,
}
MAKERS.update(boss_sheets("piratic/", "boss_jump", "boss_death", _crab))
MAKERS.update(runner_sheets("piratic/", "monkey", _monkey, _monkey_die))
MAKERS.update(runner_sheets("piratic/", "seaworm", _seaworm, _seaworm_die))
