# The insect world's creatures: caterpillar, bee, bird, spider, stag beetle and the spider boss.
import math

from .art import Pen, darken, lighten, sheet
from .creatures import boss_sheets, swing, walker

GREEN = (110, 210, 60)
YELLOW = (250, 210, 30)
STRIPE = (50, 36, 24)
WING = (200, 235, 255)


def cpillar(p, k, dead):
    phase = k * math.pi / 3
    for j in range(5, 0, -1):
        x = 16 + j * 8
        y = 49 - 3 * max(0.0, math.sin(phase + j * 1.1))
        p.line([(x, y + 5), (x - 1, y + 10)], darken(GREEN, 0.4), 2)
        p.circle(x, y, 7.5, GREEN if j % 2 else lighten(GREEN, 0.15))
        p.circle(x - 1, y - 3, 2, (250, 240, 90))
    hx, hy = 14, 42
    p.line([(hx - 2, hy - 8), (hx - 7, hy - 17)], STRIPE, 1.6)
    p.line([(hx + 3, hy - 8), (hx + 2, hy - 18)], STRIPE, 1.6)
    p.circle(hx - 7, hy - 17, 2, (250, 80, 80))
    p.circle(hx + 2, hy - 18, 2, (250, 80, 80))
    p.circle(hx, hy, 9.5, (90, 190, 50))
    p.eye(hx - 4, hy - 1, 3.5, dead=dead)
    p.arc(hx - 3, hy + 3, 3, 20, 160, (150, 40, 40), 1.2)


def _wings(p, cx, cy, k, big=1.0):
    lift = swing(k, 4, 22)
    for dx, shade in ((4, 0.15), (-2, 0.0)):
        pen = Pen(64, 64)
        pen.ellipse(cx + dx, cy - 10 * big, 7 * big, 12 * big, darken(WING, shade))
        pen.rotate(lift - 20, cx + dx, cy)
        p.paste(pen)


def bee(p, k, dead):
    _wings(p, 36, 26, k)
    p.poly([(50, 32), (58, 34), (50, 37)], STRIPE)
    p.ellipse(36, 34, 15, 11, YELLOW)
    for x in (30, 37, 44):
        p.rect(x, 24, x + 3.5, 45, STRIPE)
    p.circle(18, 31, 9, (60, 46, 30))
    p.line([(15, 23), (10, 14)], STRIPE, 1.4)
    p.line([(19, 22), (18, 13)], STRIPE, 1.4)
    p.eye(14, 30, 3.6, dead=dead, dead_colour=(250, 250, 250))
    for x in (30, 38):
        p.line([(x, 44), (x - 3, 50)], STRIPE, 1.4)


def bird(p, k, dead):
    body = (70, 140, 240)
    p.poly([(44, 34), (58, 28), (58, 42)], darken(body, 0.2))
    p.ellipse(36, 37, 14, 11, body)
    p.ellipse(34, 41, 9, 6, (250, 240, 220))
    p.circle(22, 27, 9, body)
    p.poly([(14, 25), (4, 29), (14, 31)], (250, 160, 30))
    p.eye(19, 25, 3.3, dead=dead)
    lift = swing(k, 4, 35)
    pen = Pen(64, 64)
    pen.ellipse(40, 26, 6, 14, darken(body, 0.3))
    pen.rotate(lift + 40, 38, 36)
    p.paste(pen)
    p.line([(32, 47), (31, 54)], (250, 160, 30), 1.6)
    p.line([(38, 47), (39, 54)], (250, 160, 30), 1.6)


SPIDER = (120, 50, 160)


def spider(p, k, dead):
    for j in range(4):
        a = swing(k, 4, 4, j * 1.3)
        for side in (-1, 1):
            knee = (34 + side * (9 + 4 * j), 24 + 5 * j + a * side)
            foot = (34 + side * (13 + 5 * j), 57 - a * side * 0.5)
            p.line([(34, 40), knee, foot], darken(SPIDER, 0.45), 1.8)
    p.circle(42, 38, 13, SPIDER)
    p.star(42, 37, 5, 2.5, 4, (250, 120, 30))
    p.circle(23, 41, 9, lighten(SPIDER, 0.1))
    if dead:
        p.dead_eye(18, 38, 2.2, (250, 250, 250))
        p.dead_eye(25, 37, 2.2, (250, 250, 250))
    else:
        for x, y, r in ((17, 38, 3), (24, 36, 3), (20, 44, 1.6), (15, 43, 1.4)):
            p.eye(x, y, r, pupil=(200, 20, 30))
    p.poly([(15, 47), (12, 53), (17, 49)], (250, 250, 250))
    p.poly([(21, 48), (20, 54), (23, 49)], (250, 250, 250))


BEETLE = (150, 90, 40)


def _beetle(p, k, dead, flying):
    shell = BEETLE
    for j in range(3):
        a = swing(k, 4, 25, j * 2.0) if not flying else 40
        x = 28 + j * 8
        p.line([(x, 42), (x - 6 + a * 0.2, 54 - (6 if flying else 0))], STRIPE, 2)
    p.ellipse(36, 38, 15, 10, shell)
    if flying:
        buzz = swing(k, 4, 25)
        for dx in (-3, 5):
            pen = Pen(64, 64)
            pen.ellipse(36 + dx, 24, 6, 15, (220, 240, 255))
            pen.rotate(30 + buzz, 36 + dx, 36)
            p.paste(pen)
        p.poly([(26, 30), (40, 24), (48, 30)], darken(shell, 0.2))
    else:
        p.line([(22, 38), (50, 38)], darken(shell, 0.4), 1.2)
        p.ellipse(33, 33, 6, 3, lighten(shell, 0.4))
    p.circle(20, 38, 7, darken(shell, 0.25))
    p.line([(16, 34), (8, 29), (4, 33)], (110, 60, 30), 2.6)
    p.line([(16, 41), (8, 44), (4, 40)], (110, 60, 30), 2.6)
    if dead:
        p.dead_eye(18, 36, 2.2, (250, 250, 250))
    else:
        p.eye(17, 36, 2.8)


def bug_sheet():
    def frame(i):
        row, k = divmod(i, 4)
        p = Pen(64, 64)
        _beetle(p, k, row == 2, row == 1)
        if row == 2:
            p.rotate((180, 225, 270, 315)[k], 32, 32)
        return p.finish()
    return sheet(4, 3, 64, 64, frame)


BOSS = (60, 30, 80)


def _boss_spider(p, k, dead):
    """Seen from the front, so it looks the same whichever way it moves."""
    c = 64
    for j in range(4):
        a = swing(k, 4, 8, j * 1.2)
        for side in (-1, 1):
            knee = (c + side * (30 + j * 6), 40 + j * 8 + a * side)
            foot = (c + side * (44 + j * 4), 96 + j * 6 - a * side)
            if dead:
                knee = (c + side * (34 + j * 6), 34 - j * 3)
                foot = (c + side * (22 + j * 5), 8 + j * 3)
            p.line([(c + side * 10, 62), knee, foot], lighten(BOSS, 0.25), 5)
    p.circle(c, 70, 30, BOSS)
    p.circle(c, 44, 20, lighten(BOSS, 0.15))
    p.star(c, 84, 12, 5, 4, (230, 30, 40))
    p.poly([(c - 16, 26), (c - 12, 12), (c - 5, 22), (c, 8), (c + 5, 22), (c + 12, 12), (c + 16, 26)],
           (250, 200, 40))
    blink = (k == 2)
    for x, y, r in ((c - 8, 42, 5), (c + 8, 42, 5), (c - 15, 50, 3), (c + 15, 50, 3), (c, 52, 3)):
        if dead:
            p.dead_eye(x, y, r * 0.7, (250, 250, 250))
        elif blink and r == 5:
            p.line([(x - r, y), (x + r, y)], (250, 60, 60), 1.5)
        else:
            p.eye(x, y, r, (0.0, 0.3), pupil=(220, 20, 30))
    p.poly([(c - 9, 58), (c - 5, 72), (c - 2, 60)], (250, 250, 240))
    p.poly([(c + 9, 58), (c + 5, 72), (c + 2, 60)], (250, 250, 240))


MAKERS = {
    "insect/cpillar": lambda: walker(cpillar),
    "insect/bee": lambda: walker(bee),
    "insect/bird": lambda: walker(bird),
    "insect/spider": lambda: walker(spider),
    "insect/bug": bug_sheet,
}
MAKERS.update(boss_sheets("insect/", "boss_spider_move", "boss_spider_dead", _boss_spider))
