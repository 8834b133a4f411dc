# Everything a hero collects or sees in every world: power-ups, rings, books, balls, diamonds, canes, the 57
# score items, stars, sparkles, bubbles, water, the chest, the cocoons, the protective ball and the boss bar.
import math

from PIL import Image, ImageDraw

from .art import BLACK, OUTLINE, Pen, darken, floor_opaque, lighten, sheet
from .inventory import COLOURS, SCORE_ITEMS

RAINBOW = {"red": (232, 40, 40), "orange": (250, 140, 30), "yellow": (250, 226, 40), "green": (50, 196, 70),
           "blue": (40, 150, 250), "indigo": (70, 40, 190), "violet": (225, 90, 235)}
# Beside its hue each colour of diamond and cane carries its own white mark, so that blue, indigo and
# violet read apart even at 32 pixels.
MARKS = {"red": "dot", "orange": "triangle", "yellow": "square", "green": "plus", "blue": "drop",
         "indigo": "moon", "violet": "star"}
GOLD = (250, 200, 40)
LEAF = (60, 170, 50)
STEM = (110, 80, 40)
WHITE = (250, 250, 250)
CLEAR = (0, 0, 0, 0)


def _one(draw, size=32):
    p = Pen(size, size)
    draw(p)
    return p.finish()


# ---- vegetables, flowers and savoury things -------------------------------------------------------------

def _leaves(p, x, y, colour=LEAF, n=3, spread=28, length=7):
    for k in range(n):
        a = math.radians(-90 + (k - (n - 1) / 2) * spread)
        p.line([(x, y), (x + length * math.cos(a), y + length * math.sin(a))], colour, 2.4)


def green_pepper(p):
    p.ellipse(16, 18, 10, 10, (40, 170, 40))
    p.ellipse(11, 18, 5, 9, (60, 200, 60))
    p.ellipse(21, 18, 5, 9, (50, 180, 50))
    p.rect(15, 4, 18, 10, (40, 110, 30))
    p.ellipse(12, 14, 2, 4, (170, 240, 160))


def aubergine(p):
    pen = Pen(32, 32)
    pen.ellipse(17, 19, 8, 11, (110, 40, 150))
    pen.ellipse(14, 15, 2.5, 5, (190, 130, 220))
    pen.poly([(11, 8), (23, 8), (17, 13)], (60, 150, 50))
    pen.rect(16, 3, 18, 9, (60, 120, 40))
    pen.rotate(-30, 16, 16)
    p.paste(pen)


def carrot(p):
    p.poly([(10, 9), (22, 9), (16, 30)], (250, 130, 20))
    for y in (14, 19, 24):
        p.line([(13 + (y - 9) * 0.12, y), (17, y)], (200, 90, 10), 1)
    _leaves(p, 16, 9, n=3, length=7)


def onion(p):
    p.ellipse(16, 19, 10, 9, (222, 170, 80))
    p.ellipse(16, 19, 6, 9, (236, 196, 110))
    p.poly([(13, 11), (19, 11), (16, 3)], (200, 150, 70))
    for dx in (-3, 0, 3):
        p.line([(16 + dx * 0.5, 28), (16 + dx, 30)], (240, 230, 200), 1)


def beetroot(p):
    p.circle(16, 19, 9, (150, 20, 60))
    p.ellipse(13, 16, 3, 4, (200, 70, 110))
    p.line([(16, 27), (17, 31)], (150, 20, 60), 1.4)
    _leaves(p, 16, 10, colour=(70, 160, 60), n=3, length=8)


def turnip(p):
    p.circle(16, 19, 9, WHITE)
    p.pie(16, 19, 9, 180, 360, (170, 70, 190))
    p.line([(16, 27), (16, 31)], WHITE, 1.4)
    _leaves(p, 16, 10, n=3, length=7)


def parsnip(p):
    p.poly([(9, 10), (23, 10), (16, 30)], (244, 228, 180))
    for y in (15, 21):
        p.line([(13, y), (18, y + 1)], (200, 180, 130), 1)
    _leaves(p, 16, 10, colour=(90, 180, 70), n=4, spread=22, length=7)


def marrow(p):
    p.ellipse(16, 17, 13, 6.5, (40, 140, 50))
    for y in (14, 17, 20):
        p.line([(6, y), (26, y)], (120, 200, 110), 1)
    p.rect(27, 15, 31, 19, (100, 80, 40))


def pea_pod(p):
    p.ellipse(16, 17, 13, 6, (90, 190, 60))
    for x in (9, 14, 19, 24):
        p.circle(x, 17, 3.2, (40, 110, 30))
        p.circle(x, 17, 2.5, (170, 240, 110))
    p.line([(3, 14), (29, 14)], (50, 130, 40), 1.2)


def mushroom(p):
    p.rect(12, 16, 20, 28, (250, 240, 220), radius=3)
    p.pie(16, 17, 13, 180, 360, (220, 30, 30))
    for x, y in ((10, 12), (16, 8), (22, 12)):
        p.circle(x, y, 2, WHITE)


def corn_cob(p):
    pen = Pen(32, 32)
    pen.ellipse(16, 16, 6, 13, (250, 210, 40))
    for y in range(6, 27, 4):
        for x in (13, 16, 19):
            pen.circle(x, y, 1.4, (255, 240, 120))
    pen.poly([(9, 24), (16, 30), (12, 12)], (80, 170, 60))
    pen.poly([(23, 24), (16, 30), (20, 12)], (60, 150, 50))
    pen.rotate(-30, 16, 16)
    p.paste(pen)


def red_flower(p):
    p.line([(16, 18), (16, 31)], (50, 150, 40), 2)
    for k in range(6):
        a = k * math.pi / 3
        p.circle(16 + 6 * math.cos(a), 13 + 6 * math.sin(a), 4.2, (230, 30, 40))
    p.circle(16, 13, 3.5, (250, 220, 40))


def orange_flower(p):
    p.line([(16, 18), (16, 31)], (50, 150, 40), 2)
    for k in range(10):
        a = k * math.pi / 5
        p.line([(16, 13), (16 + 10 * math.cos(a), 13 + 10 * math.sin(a))], (250, 140, 20), 3)
    p.circle(16, 13, 4, (130, 70, 20))


def red_tulip(p):
    p.line([(16, 18), (16, 31)], (50, 150, 40), 2)
    p.poly([(16, 28), (8, 20), (12, 24)], (60, 170, 50))
    p.poly([(9, 6), (12, 10), (16, 5), (20, 10), (23, 6), (23, 15), (16, 20), (9, 15)], (220, 20, 50))
    p.poly([(13, 9), (16, 6), (19, 9), (16, 18)], (250, 80, 100))


def _kebab(p, meat, extra):
    p.line([(4, 28), (28, 4)], (200, 180, 150), 1.6)
    for k, (colour, r) in enumerate(((meat, 4.2), (extra, 3.4), (meat, 4.2), (extra, 3.4))):
        x = 9 + k * 5
        p.rect(x - r, 23 - k * 5 - r, x + r, 23 - k * 5 + r, colour, radius=1.5)


def light_kebab(p):
    _kebab(p, (220, 160, 100), (90, 190, 60))


def dark_kebab(p):
    _kebab(p, (120, 60, 30), (230, 50, 40))


def fried_egg(p):
    p.poly([(4, 16), (8, 8), (16, 5), (25, 8), (29, 16), (25, 25), (15, 28), (7, 24)], WHITE)
    p.circle(17, 16, 6, (250, 190, 20))
    p.circle(15, 14, 2, (255, 240, 150))


# ---- fruit ----------------------------------------------------------------------------------------------

def pineapple(p):
    for k in range(5):
        a = math.radians(-90 + (k - 2) * 22)
        p.line([(16, 12), (16 + 10 * math.cos(a), 12 + 10 * math.sin(a))], (50, 160, 50), 3)
    p.ellipse(16, 21, 8, 9.5, (230, 170, 30))
    for k in range(-2, 3):
        p.line([(10 + k * 4, 13), (18 + k * 4, 30)], (160, 100, 20), 1)
        p.line([(22 - k * 4, 13), (14 - k * 4, 30)], (160, 100, 20), 1)


def _apple(colour):
    def draw(p):
        p.circle(12, 18, 8.5, colour)
        p.circle(20, 18, 8.5, colour)
        p.ellipse(16, 22, 10, 7, colour)
        p.ellipse(11, 15, 2.5, 3.5, lighten(colour, 0.6))
        p.line([(16, 11), (17, 5)], STEM, 1.8)
        p.ellipse(21, 7, 4, 2, LEAF)
    return draw


def lemon(p):
    p.ellipse(16, 16, 11, 8, (250, 230, 50))
    p.poly([(4, 16), (7, 13), (7, 19)], (250, 230, 50))
    p.poly([(28, 16), (25, 13), (25, 19)], (250, 230, 50))
    p.ellipse(12, 13, 4, 2, (255, 250, 170))


def cherry(p):
    p.line([(10, 21), (17, 5)], (90, 150, 40), 1.5)
    p.line([(23, 21), (17, 5)], (90, 150, 40), 1.5)
    p.ellipse(21, 6, 4, 2, LEAF)
    for x in (10, 23):
        p.circle(x, 23, 6, (200, 10, 30))
        p.circle(x - 2, 21, 1.6, (255, 150, 160))


def orange(p):
    p.circle(16, 18, 11, (250, 150, 20))
    for x, y in ((12, 16), (19, 21), (15, 24), (21, 14)):
        p.circle(x, y, 0.8, (220, 110, 10))
    p.ellipse(12, 13, 3, 2, (255, 210, 140))
    p.ellipse(20, 7, 4, 2, LEAF)


def banana(p):
    p.circle(16, 6, 16, (250, 220, 40))
    p.circle(16, 0, 16, CLEAR)
    p.circle(15, 1, 13.5, CLEAR)
    p.arc(16, 6, 14, 40, 140, (255, 245, 160), 1.5)
    p.rect(29, 10, 32, 14, (120, 90, 30))
    p.rect(1, 10, 4, 13, (120, 90, 30))


def strawberry(p):
    p.poly([(5, 12), (27, 12), (24, 21), (16, 30), (8, 21)], (230, 30, 50))
    p.circle(10, 13, 5, (230, 30, 50))
    p.circle(22, 13, 5, (230, 30, 50))
    for x, y in ((11, 16), (16, 15), (21, 16), (13, 21), (19, 21), (16, 26)):
        p.ellipse(x, y, 0.8, 1.2, (255, 240, 150))
    p.star(16, 9, 7, 2.5, 5, (50, 170, 50))


def _grapes(colour):
    def draw(p):
        p.line([(16, 3), (16, 8)], STEM, 1.8)
        p.ellipse(21, 5, 4, 2, LEAF)
        for row, n in enumerate((4, 3, 2, 1)):
            for k in range(n):
                x = 16 + (k - (n - 1) / 2) * 6
                y = 11 + row * 5.5
                p.circle(x, y, 3.6, colour)
                p.circle(x - 1.2, y - 1.2, 1, lighten(colour, 0.6))
    return draw


# ---- sweets ---------------------------------------------------------------------------------------------

def donut(p):
    p.circle(16, 17, 12, (210, 150, 80))
    p.circle(16, 16, 10.5, (255, 130, 190))
    for k in range(8):
        a = k * math.pi / 4 + 0.3
        x, y = 16 + 7.3 * math.cos(a), 16 + 7.3 * math.sin(a)
        colour = ((250, 250, 90), (90, 200, 250), WHITE)[k % 3]
        p.line([(x - 1, y), (x + 1, y + 1)], colour, 1.2)
    p.circle(16, 16, 3.5, CLEAR)


def _cake(icing):
    def draw(p):
        p.poly([(4, 14), (28, 10), (28, 26), (4, 29)], (250, 225, 170))
        p.poly([(4, 19), (28, 16), (28, 19), (4, 22)], icing)
        p.poly([(4, 11), (28, 7), (28, 11), (4, 15)], icing)
        p.circle(17, 6, 3.5, (220, 20, 40))
        p.line([(17, 3), (19, 0.5)], STEM, 1)
    return draw


def _cupcake(frosting):
    def draw(p):
        p.poly([(8, 18), (24, 18), (22, 30), (10, 30)], (220, 180, 120))
        for x in (11, 14, 17, 20):
            p.line([(x, 19), (x + 0.5, 29)], (180, 130, 70), 1)
        p.circle(10, 16, 5, frosting)
        p.circle(22, 16, 5, frosting)
        p.circle(16, 12, 6, frosting)
        p.circle(16, 6, 3, (220, 20, 40))
        p.ellipse(13, 10, 2, 1.5, lighten(frosting, 0.6))
    return draw


def chocolate(p):
    p.rect(5, 4, 27, 29, (110, 60, 30), radius=2)
    for x in (5, 12.3, 19.6):
        for y in (4, 12.3, 20.6):
            p.rect(x + 1, y + 1, x + 6.5, y + 6.5, (150, 90, 50), radius=1)
    p.poly([(5, 20), (27, 14), (27, 29), (5, 29)], (200, 40, 60))
    p.line([(5, 20), (27, 14)], GOLD, 1.5)


def _ice_stick(colour):
    def draw(p):
        p.rect(14, 22, 18, 31, (230, 200, 150), radius=1.5)
        p.rect(9, 3, 23, 25, colour, radius=6)
        p.rect(11, 6, 14, 20, lighten(colour, 0.5), radius=1.5)
    return draw


def icecream(p):
    p.poly([(9, 16), (23, 16), (16, 31)], (220, 170, 90))
    for k in range(3):
        p.line([(10 + k * 4, 17), (16 + k * 2, 28)], (180, 120, 50), 1)
    p.circle(11, 14, 5, (255, 160, 200))
    p.circle(21, 14, 5, (140, 220, 140))
    p.circle(16, 9, 6, (255, 250, 220))
    p.circle(16, 3.5, 2.2, (220, 20, 40))


def _wrapped(colours):
    def draw(p):
        a, b = colours[0], colours[-1]
        p.poly([(2, 8), (9, 14), (9, 19), (2, 25)], a)
        p.poly([(30, 8), (23, 14), (23, 19), (30, 25)], b)
        p.ellipse(16, 16.5, 9, 7.5, colours[len(colours) // 2])
        if len(colours) > 3:
            for k, c in enumerate(colours):
                x = 9 + k * 14 / len(colours)
                p.rect(x, 10, x + 14 / len(colours) + 0.5, 23, c)
        p.ellipse(13, 13.5, 3, 1.5, (255, 255, 255))
    return draw


def _burger(layers):
    def draw(p):
        top = 6 if layers > 1 else 9
        p.pie(16, top + 7, 13, 180, 360, (220, 150, 60))
        for x, y in ((10, top + 2), (16, top), (22, top + 2)):
            p.ellipse(x, y + 2, 1.2, 0.7, (255, 240, 190))
        y = top + 7
        for k in range(layers):
            p.rect(3, y, 29, y + 3, (80, 180, 50), radius=1)
            p.rect(4, y + 2.5, 28, y + 6, (130, 60, 30), radius=1.5)
            y += 6
            if k < layers - 1:
                p.rect(4, y, 28, y + 2.5, (220, 150, 60), radius=1)
                y += 2.5
        p.rect(4, y, 28, y + 4, (220, 150, 60), radius=2)
    return draw


def cola(p):
    p.poly([(9, 6), (23, 6), (21, 30), (11, 30)], (200, 220, 240))
    p.poly([(10, 11), (22, 11), (21, 29), (11, 29)], (110, 50, 30))
    p.line([(18, 13), (24, 1)], (240, 60, 60), 1.8)
    for x, y in ((13, 20), (17, 16), (15, 25), (19, 23)):
        p.circle(x, y, 0.9, (220, 180, 150))


# ---- treasure -------------------------------------------------------------------------------------------

def _crown(body, cross):
    gem = {"gold": (220, 30, 40), "red": (250, 220, 60), "blue": (250, 220, 60)}
    colour = {"gold": GOLD, "red": (210, 30, 50), "blue": (50, 90, 230)}[body]

    def draw(p):
        p.poly([(4, 26), (4, 12), (10, 19), (16, 9), (22, 19), (28, 12), (28, 26)], colour)
        p.rect(4, 23, 28, 28, GOLD if body != "gold" else (230, 160, 20))
        for x in (9, 16, 23):
            p.circle(x, 25.5, 1.6, gem[body])
        for x, y in ((4, 11), (16, 8), (28, 11)):
            p.circle(x, y, 2, lighten(GOLD, 0.4))
        if cross:
            p.rect(14.5, 0.5, 17.5, 9, GOLD)
            p.rect(12, 3, 20, 5.5, GOLD)
    return draw


def money_bag(p):
    p.circle(16, 20, 11, (190, 150, 90))
    p.poly([(11, 9), (21, 9), (19, 13), (13, 13)], (190, 150, 90))
    p.poly([(9, 4), (14, 7), (18, 7), (23, 4), (20, 10), (12, 10)], (170, 130, 70))
    p.line([(11, 11), (21, 11)], (120, 80, 40), 1.6)
    p.text(16, 21, "$", 13, (60, 140, 40))


def _necklace(colour):
    def draw(p):
        for k in range(13):
            a = math.radians(200 + k * 140 / 12)
            x, y = 16 + 12 * math.cos(a), 9 - 13 * math.sin(a) * 0.9
            p.circle(x, y, 2, lighten(colour, 0.3) if k % 2 else WHITE)
        p.poly([(16, 20), (21, 25), (16, 31), (11, 25)], colour)
        p.poly([(16, 21), (19, 25), (16, 28)], lighten(colour, 0.5))
    return draw


def free(p):
    p.poly([(3, 9), (29, 9), (29, 13), (27, 16), (29, 19), (29, 23), (3, 23), (3, 19), (5, 16), (3, 13)],
           (250, 220, 60))
    p.rect(6, 11, 26, 21, (250, 130, 30))
    p.text(16, 16.5, "FREE", 7.5, WHITE)


SCORE_DRAWINGS = {
    "green_pepper": green_pepper, "light_kebab": light_kebab, "mushroom": mushroom, "red_flower": red_flower,
    "donut": donut, "free": free, "pineapple": pineapple,
    "crown_cross_gold": _crown("gold", True), "crown_gold": _crown("gold", False), "money_bag": money_bag,
    "corn_cob": corn_cob, "aubergine": aubergine, "dark_kebab": dark_kebab, "fried_egg": fried_egg,
    "orange_flower": orange_flower, "bigmac": _burger(3), "cake_red": _cake((230, 40, 70)), "carrot": carrot,
    "apple_green": _apple((120, 210, 60)), "cola": cola, "cupkake_red": _cupcake((240, 60, 90)),
    "lemon": lemon, "onion": onion, "cherry": cherry, "orange": orange,
    "caramel_blue": _wrapped([(60, 120, 240)] * 3), "grape_green": _grapes((150, 220, 80)),
    "beetroot": beetroot, "banana": banana, "cake_green": _cake((80, 200, 90)),
    "caramel_green": _wrapped([(60, 200, 80)] * 3), "turnip": turnip, "apple_red": _apple((220, 30, 40)),
    "ice_stick_yellow": _ice_stick((250, 220, 50)), "caramel_orange": _wrapped([(250, 140, 30)] * 3),
    "grape_purple": _grapes((140, 60, 170)), "necklace_purple": _necklace((170, 60, 200)),
    "ice_stick_chocolate": _ice_stick((130, 80, 40)), "parsnip": parsnip, "chocolate": chocolate,
    "ice_stick_blue": _ice_stick((80, 160, 250)), "red_tulip": red_tulip,
    "caramel_red": _wrapped([(220, 30, 40)] * 3), "necklace_blue": _necklace((50, 110, 240)),
    "marrow": marrow, "burger": _burger(1), "caramel_rainbow": _wrapped(list(RAINBOW.values())),
    "crown_cross_red": _crown("red", True), "crown_red": _crown("red", False),
    "necklace_orange": _necklace((250, 140, 30)), "pea_pod": pea_pod, "cupkake_green": _cupcake((90, 210, 100)),
    "strawberry": strawberry, "crown_blue": _crown("blue", False), "crown_cross_blue": _crown("blue", True),
    "necklace_green": _necklace((50, 190, 70)), "icecream": icecream,
}


def score_item(item):
    kind = item.split("_", 1)[1]
    return _one(SCORE_DRAWINGS[kind])


# ---- power-ups and mode bonuses -------------------------------------------------------------------------

def bonus_life(p):
    p.circle(11, 13, 7, (230, 30, 60))
    p.circle(21, 13, 7, (230, 30, 60))
    p.poly([(4.5, 15), (27.5, 15), (16, 29)], (230, 30, 60))
    p.ellipse(10, 11, 2.5, 2, (255, 170, 190))
    p.text(16, 17, "+1", 9, WHITE)


def bonus_hero_accel(p):
    for k in range(3):
        p.line([(2, 13 + k * 4), (8, 13 + k * 4)], (120, 220, 255), 1.5)
    p.poly([(10, 6), (20, 6), (21, 18), (29, 22), (29, 27), (10, 27)], (230, 40, 40))
    p.rect(10, 24, 29.5, 28, WHITE)
    for k in range(3):
        p.line([(14 + k * 2, 20 - k * 4), (24, 4 + k * 3)], WHITE, 2)


def _mini_rainbow(p, cx, cy, r):
    for n, c in enumerate(RAINBOW.values()):
        p.arc(cx, cy, r - n * 1.2, 180, 360, c, 1.4)


def bonus_add_rainbow(p):
    _mini_rainbow(p, 14, 22, 12)
    p.rect(21, 15, 31, 19, WHITE)
    p.rect(24, 12, 28, 22, WHITE)


def bonus_fast_rainbows(p):
    _mini_rainbow(p, 16, 24, 13)
    p.poly([(18, 2), (10, 15), (15, 15), (12, 28), (23, 11), (17, 11), (21, 2)], (255, 240, 60))


def _ring(colour):
    def draw(p):
        p.ring(16, 20, 9, lighten(colour, 0.15), 4)
        p.arc(16, 20, 9, 200, 260, lighten(colour, 0.7), 1.5)
        p.poly([(16, 2), (23, 7), (16, 14), (9, 7)], colour)
        p.poly([(16, 3), (20, 7), (16, 7)], lighten(colour, 0.7))
    return draw


def _book(colour):
    def draw(p):
        p.poly([(6, 5), (24, 3), (27, 26), (9, 29)], darken(colour, 0.35))
        p.poly([(6, 5), (22, 3), (25, 26), (9, 28)], colour)
        p.poly([(9, 28), (25, 26), (26, 29), (10, 31)], (250, 245, 230))
        p.star(16, 15, 6, 2.5, 5, WHITE)
        p.line([(8, 6), (11, 28)], darken(colour, 0.5), 1.5)
    return draw


def _ball(colour, symbol):
    def draw(p):
        p.shaded_ball(16, 16, 13, colour)
        if symbol == "star":
            p.star(17, 17, 6, 2.5, 5, WHITE)
        elif symbol == "orbit":
            p.ring(16, 17, 6, WHITE, 1.5)
            p.circle(22, 17, 2, WHITE)
        else:
            p.poly([(18, 7), (12, 18), (16, 18), (14, 26), (21, 15), (17, 15), (20, 7)], WHITE)
    return draw


def _mark(p, kind, cx, cy, r, back):
    """A small white sign on a disc of the item's own darker colour."""
    p.circle(cx, cy, r + 1.6, darken(back, 0.45))
    if kind == "dot":
        p.circle(cx, cy, r * 0.6, WHITE)
    elif kind == "triangle":
        p.poly([(cx, cy - r), (cx + r, cy + r * 0.75), (cx - r, cy + r * 0.75)], WHITE)
    elif kind == "square":
        p.rect(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7, WHITE)
    elif kind == "plus":
        p.line([(cx - r, cy), (cx + r, cy)], WHITE, r * 0.6)
        p.line([(cx, cy - r), (cx, cy + r)], WHITE, r * 0.6)
    elif kind == "drop":
        p.circle(cx, cy + r * 0.3, r * 0.65, WHITE)
        p.poly([(cx - r * 0.6, cy + r * 0.15), (cx, cy - r), (cx + r * 0.6, cy + r * 0.15)], WHITE)
    elif kind == "moon":
        p.circle(cx, cy, r, WHITE)
        p.circle(cx + r * 0.5, cy - r * 0.3, r * 0.8, darken(back, 0.45))
    else:
        p.star(cx, cy, r * 1.1, r * 0.45, 5, WHITE)


def _diamond(colour, mark):
    def draw(p):
        top, mid, bottom = 7, 13, 29
        p.poly([(3, mid), (9, top), (23, top), (29, mid), (16, bottom)], colour)
        p.poly([(9, top), (16, mid), (23, top)], lighten(colour, 0.45))
        p.poly([(3, mid), (9, top), (16, mid)], lighten(colour, 0.2))
        p.poly([(16, mid), (29, mid), (16, bottom)], darken(colour, 0.25))
        p.poly([(3, mid), (16, mid), (16, bottom)], lighten(colour, 0.05))
        p.line([(9, 8.5), (13, 8.5)], WHITE, 1)
        _mark(p, mark, 16, 17.5, 3.6, colour)
    return draw


def _cane(colour, mark):
    def draw(p):
        pen = Pen(32, 32)
        pen.arc(12, 9, 6, 180, 360, WHITE, 4.5)
        pen.line([(18, 9), (18, 30)], WHITE, 4.5)
        pen.line([(6, 9), (6, 13)], WHITE, 4.5)
        for y in range(12, 31, 5):
            pen.line([(16, y), (20, y - 3)], colour, 2)
        for a in (200, 250, 300, 345):
            r = math.radians(a)
            pen.line([(12 + 4 * math.cos(r), 9 + 4 * math.sin(r)), (12 + 8 * math.cos(r), 9 + 8 * math.sin(r))],
                     colour, 2)
        pen.rotate(-15, 16, 16)
        p.paste(pen)
        _mark(p, mark, 8, 24, 4, colour)
    return draw


def bonus00(p):
    p.rect(5, 13, 27, 29, (60, 150, 230))
    p.rect(3, 9, 29, 14, (90, 180, 250))
    p.rect(14, 9, 18, 29, (250, 220, 60))
    p.ellipse(11, 7, 5, 3, (250, 220, 60))
    p.ellipse(21, 7, 5, 3, (250, 220, 60))


# ---- stars, sparkles, bubbles, water --------------------------------------------------------------------

STAR_COLOURS = [(240, 40, 50), (250, 220, 40), (70, 210, 90), (80, 150, 255)]


def _stars():
    def frame(i):
        row, k = divmod(i, 4)
        p = Pen(32, 32)
        r = 12 + k * 0.9
        colour = STAR_COLOURS[row]
        p.star(16, 16.5, r, r * 0.45, 5, darken(colour, 0.2), turn=-90 + k * 4)
        p.star(15.5, 16, r * 0.85, r * 0.38, 5, colour, turn=-90 + k * 4)
        p.circle(13, 13, 2, lighten(colour, 0.7))
        return p.finish()
    return sheet(4, 4, 32, 32, frame)


def _twinkle(p, c, r, colour, turn):
    for k in range(4):
        a = math.radians(turn + k * 90)
        p.poly([(c + r * math.cos(a), c + r * math.sin(a)),
                (c + r * 0.25 * math.cos(a + 0.8), c + r * 0.25 * math.sin(a + 0.8)),
                (c, c), (c + r * 0.25 * math.cos(a - 0.8), c + r * 0.25 * math.sin(a - 0.8))], colour)
    p.circle(c, c, r * 0.22, (255, 255, 255))


def _stars_fire():
    def frame(i):
        row, k = divmod(i, 4)
        p = Pen(16, 16)
        _twinkle(p, 8, 6.5, STAR_COLOURS[row], k * 22.5)
        return p.finish(outline=None)
    return sheet(4, 4, 16, 16, frame)


SPARKLE_COLOURS = [(255, 255, 255), (255, 240, 120), (140, 240, 255), (255, 160, 230)]


def _bonus_stars():
    def frame(i):
        row, k = divmod(i, 4)
        p = Pen(16, 16)
        _twinkle(p, 8, 2.5 + k * 1.4, SPARKLE_COLOURS[row], 0)
        return p.finish(outline=None)
    return sheet(4, 4, 16, 16, frame)


def _bubble():
    def frame(i):
        p = Pen(16, 16)
        r = (2.5, 4, 5.5, 7)[i]
        p.circle(8, 8, r, (160, 210, 255))
        p.circle(8, 8, r - 1.2, (60, 130, 210))
        p.circle(8 - r * 0.35, 8 - r * 0.35, max(0.8, r * 0.25), WHITE)
        return p.finish(outline=None)
    return sheet(4, 1, 16, 16, frame)


def _wave():
    """The flood's surface, repeated every 32 pixels: the crest must meet itself at both edges."""
    def frame(i):
        img = Image.new("RGB", (32, 16), BLACK)
        px = img.load()
        phase = i / 8.0 * 2 * math.pi
        for x in range(32):
            crest = 7 + 3 * math.sin(x / 32.0 * 2 * math.pi + phase)
            for y in range(16):
                if y >= crest:
                    depth = y - crest
                    px[x, y] = (200, 235, 255) if depth < 1.5 else (70, 150, 230) if depth < 4 else (40, 100, 200)
        return floor_opaque(img)
    return sheet(4, 2, 32, 16, frame)


def _water_back():
    img = Image.new("RGB", (32, 32), (40, 100, 200))
    d = ImageDraw.Draw(img)
    for y0 in (5, 16, 27):
        pts = [(x, y0 + 2 * math.sin(x / 32.0 * 2 * math.pi + y0)) for x in range(0, 33)]
        d.line(pts, fill=(90, 160, 240), width=1)
    return floor_opaque(img)


def _green_ball():
    def frame(k):
        p = Pen(32, 32)
        p.circle(16, 16, 13, (40, 160, 60))
        p.circle(16, 16, 11, (90, 220, 100))
        a = k * math.pi / 2
        p.circle(16 + 5 * math.cos(a), 16 + 5 * math.sin(a), 3.5, (220, 255, 220))
        p.circle(16, 16, 4, (170, 255, 170))
        return p.finish()
    return sheet(4, 1, 32, 32, frame)


# ---- the chest, the cocoons and the boss bar ------------------------------------------------------------

WOOD = (150, 90, 40)


def _casket():
    def frame(stage):
        p = Pen(64, 64)
        if stage >= 1:
            p.ellipse(32, 28, 10 + stage * 6, 6 + stage * 2, (255, 240, 150))
        p.rect(10, 30, 54, 58, WOOD, radius=3)
        for x in (10, 50):
            p.rect(x, 30, x + 4, 58, GOLD)
        p.rect(10, 42, 54, 45, GOLD)
        lift = (0, 6, 14, 22)[stage]
        lid = [(9, 31 - lift * 0.2), (55, 31 - lift * 1.1), (55, 18 - lift * 1.1), (9, 18 - lift * 0.2)]
        if stage >= 2:
            for x, y in ((22, 30), (32, 28), (42, 30), (27, 26), (37, 25)):
                p.circle(x, y, 3, GOLD)
        p.poly(lid, darken(WOOD, 0.1))
        p.poly([(lid[0][0], lid[0][1] - 3), (lid[1][0], lid[1][1] - 3), lid[1], lid[0]], GOLD)
        if stage == 0:
            p.rect(29, 34, 35, 41, (250, 220, 60), radius=1)
            p.circle(32, 37, 1.2, OUTLINE)
        return p.finish()
    return sheet(2, 2, 64, 64, frame)


def _cocons():
    def cocoon(p, stage):
        silk = (240, 232, 205)
        if stage < 3:
            p.ellipse(32, 36, 15 + stage, 22, silk)
            for k in range(6):
                y = 20 + k * 6
                p.arc(32, y, 14, 20, 160, (200, 190, 160), 1.5)
            if stage >= 1:
                p.line([(32, 16), (28, 30), (35, 40)], (140, 110, 80), 1.5 + stage)
            if stage == 2:
                p.eye(30, 34, 3, (0, -1))
        else:
            p.ellipse(20, 42, 8, 16, silk)
            p.ellipse(44, 42, 8, 16, silk)
            p.ellipse(32, 54, 14, 5, (200, 190, 160))
        p.line([(32, 2), (32, 14)], (230, 230, 230), 1)

    def egg(p, stage):
        shell = (150, 210, 250)
        if stage < 3:
            p.ellipse(32, 38, 17, 21, shell)
            for x, y in ((24, 30), (38, 26), (30, 46), (42, 44), (22, 42)):
                p.circle(x, y, 2, (70, 130, 200))
            if stage >= 1:
                p.line([(18, 34), (24, 38), (30, 33), (36, 38), (42, 33), (47, 37)], (40, 60, 90), 1 + stage)
            if stage == 2:
                p.circle(32, 26, 4, (250, 210, 60))
        else:
            p.poly([(15, 40), (20, 36), (25, 40), (30, 36), (35, 40), (40, 36), (45, 40), (49, 38), (49, 48),
                    (32, 59), (15, 48)], shell)
            p.pie(32, 22, 12, 200, 340, shell)
        p.ellipse(26, 26, 3, 5, (230, 245, 255))

    def frame(i):
        row, stage = divmod(i, 4)
        p = Pen(64, 64)
        (cocoon if row == 0 else egg)(p, stage)
        return p.finish()
    return sheet(4, 2, 64, 64, frame)


def _boss_bar():
    """Upper half the full bar, lower half the empty one; the game shows a share of the upper."""
    img = Image.new("RGB", (300, 24), BLACK)
    d = ImageDraw.Draw(img)
    for half, (left, right) in enumerate((((250, 60, 40), (255, 210, 60)), ((70, 40, 50), (90, 60, 70)))):
        y0 = half * 12
        d.rounded_rectangle([0, y0, 299, y0 + 11], radius=5, fill=(240, 230, 220))
        d.rounded_rectangle([1, y0 + 1, 298, y0 + 10], radius=4, fill=OUTLINE)
        for x in range(3, 297):
            t = (x - 3) / 293.0
            colour = tuple(int(left[c] + (right[c] - left[c]) * t) for c in range(3))
            d.line([(x, y0 + 3), (x, y0 + 8)], fill=colour)
        d.line([(4, y0 + 4), (295, y0 + 4)], fill=tuple(min(255, c + 60) for c in right))
    return floor_opaque(img)


MAKERS = {
    "default/bonus00": lambda: _one(bonus00),
    "default/stars": _stars,
    "default/stars_fire": _stars_fire,
    "default/bubble": _bubble,
    "default/wave": _wave,
    "default/water_back": _water_back,
    "default/green_ball": _green_ball,
    "default/bf_casket": _casket,
    "default/cocons": _cocons,
    "default/boss_bar": _boss_bar,
    "default/bonuses/bonus_stars": _bonus_stars,
    "default/bonuses/bonus_life": lambda: _one(bonus_life),
    "default/bonuses/bonus_hero_accel": lambda: _one(bonus_hero_accel),
    "default/bonuses/bonus_add_rainbow": lambda: _one(bonus_add_rainbow),
    "default/bonuses/bonus_fast_rainbows": lambda: _one(bonus_fast_rainbows),
    "default/bonuses/rings/ring_cyan": lambda: _one(_ring((40, 220, 230))),
    "default/bonuses/rings/ring_red": lambda: _one(_ring((230, 40, 50))),
    "default/bonuses/rings/ring_purple": lambda: _one(_ring((170, 60, 220))),
    "default/bonuses/books/yellow_book": lambda: _one(_book((240, 200, 30))),
    "default/bonuses/books/blue_book": lambda: _one(_book((50, 100, 220))),
    "default/bonuses/balls/red_ball": lambda: _one(_ball((220, 30, 40), "star")),
    "default/bonuses/balls/green_ball": lambda: _one(_ball((50, 180, 60), "orbit")),
    "default/bonuses/balls/yellow_ball": lambda: _one(_ball((240, 200, 20), "bolt")),
}
for _c in COLOURS:
    MAKERS["default/bonuses/diamonds/%s_diamond" % _c] = (lambda c: lambda: _one(_diamond(RAINBOW[c], MARKS[c])))(_c)
    MAKERS["default/bonuses/staffs/%s_cane" % _c] = (lambda c: lambda: _one(_cane(RAINBOW[c], MARKS[c])))(_c)
for _item in SCORE_ITEMS:
    MAKERS["default/bonuses/scores/" + _item] = (lambda item: lambda: score_item(item))(_item)
