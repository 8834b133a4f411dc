# Each world's scenery: the 64 tiles of its map codes, its background, its loading picture and the picture
# shown when its boss is beaten; plus every world's creature sheets.
import math
import random

from PIL import Image, ImageDraw, ImageFilter

from . import caramel, egypt, insect, piratic
from .art import BLACK, Pen, darken, floor_opaque, lighten, text_image, vertical_gradient
from .inventory import WORLDS

TITLES = {"insect": "Insect Meadow", "piratic": "Pirate Bay", "egypt": "Desert of Egypt",
          "caramel": "Caramel Land"}
BOSS_NAMES = {"insect": "the Spider Queen", "piratic": "Captain Crab", "egypt": "the Necroarch",
              "caramel": "the Cake King"}

THEME = {
    "insect": dict(top=(90, 200, 60), body=(130, 84, 40), alt_top=(240, 200, 60), alt_body=(110, 70, 30),
                   ground_top=(70, 180, 50), ground=(140, 96, 56), wall=(120, 80, 44), wall2=(100, 130, 90)),
    "piratic": dict(top=(200, 140, 70), body=(150, 96, 50), alt_top=(90, 160, 200), alt_body=(70, 110, 150),
                    ground_top=(240, 220, 160), ground=(210, 180, 120), wall=(110, 70, 40), wall2=(90, 90, 110)),
    "egypt": dict(top=(240, 210, 140), body=(200, 160, 90), alt_top=(80, 150, 200), alt_body=(190, 150, 80),
                  ground_top=(250, 220, 140), ground=(220, 180, 100), wall=(180, 140, 80), wall2=(160, 120, 70)),
    "caramel": dict(top=(255, 150, 200), body=(130, 70, 40), alt_top=(160, 230, 250), alt_body=(230, 190, 130),
                    ground_top=(255, 250, 240), ground=(220, 160, 90), wall=(240, 60, 70), wall2=(250, 240, 230)),
}


# ---- tiles ----------------------------------------------------------------------------------------------

def _ledge(p, t, x_from, x_to, top, body, world, alt):
    """A platform's top strip: walkable from above, with the world's own look below it."""
    p.rect(x_from, 0, x_to, 7, top)
    p.rect(x_from, 6, x_to, 14, body)
    if world == "insect":
        for x in range(int(x_from), int(x_to), 8):
            p.ellipse(x + 4, 3, 5, 3.5, lighten(top, 0.2))
        p.ellipse(x_from + 10, 18, 3, 5, top)
    elif world == "piratic":
        for x in range(int(x_from), int(x_to), 16):
            p.line([(x, 0), (x, 14)], darken(body, 0.4), 1)
            p.circle(x + 3, 10, 1, (200, 200, 210))
        p.line([(x_from, 17), (x_to, 19)], (220, 200, 150), 1.5)
    elif world == "egypt":
        p.line([(x_from, 7), (x_to, 7)], darken(body, 0.3), 1)
        p.rect(x_from + 10, 9, x_from + 13, 12, darken(body, 0.4))
        p.circle(x_from + 20, 10.5, 1.5, darken(body, 0.4))
    else:
        for x in range(int(x_from), int(x_to), 10):
            p.ellipse(x + 5, 8 + (x % 3), 3, 6, top)
        for x in range(int(x_from) + 2, int(x_to), 8):
            p.rect(x, 9, x + 5, 13, lighten(body, 0.15))


def _platform(world, t, kind, alt=False):
    """kind: left, mid, mid2, right, single."""
    th = THEME[world]
    top, body = (th["alt_top"], th["alt_body"]) if alt else (th["top"], th["body"])
    p = Pen(32, 32)
    x0 = 3 if kind in ("left", "single") else 0
    x1 = 29 if kind in ("right", "single") else 32
    _ledge(p, t, x0, x1, top, body, world, alt)
    if kind == "mid2":
        p.circle(16, 4, 2, lighten(top, 0.5))
    return p.finish(margin=0)


def _ground(world, kind):
    th = THEME[world]
    rnd = random.Random(world + kind)
    p = Pen(32, 32)
    p.rect(0, 0, 32, 32, th["ground"])
    for _ in range(6):
        x, y = rnd.uniform(3, 29), rnd.uniform(10, 29)
        p.circle(x, y, rnd.uniform(1, 2.5), darken(th["ground"], 0.2))
    p.rect(0, 0, 32, 7, th["ground_top"])
    for x in range(0, 32, 6):
        p.circle(x + 3, 7, 3, th["ground_top"])
    if kind == "mid2":
        p.circle(20, 18, 3, lighten(th["ground"], 0.3))
    return p.finish(outline=None, margin=0)


def _wall(world, colour, second=False):
    img = Image.new("RGB", (32, 32), colour)
    d = ImageDraw.Draw(img)
    if world == "insect" and not second:
        for x in (5, 14, 23):
            d.line([(x, 0), (x + 2, 31)], fill=darken(colour, 0.3), width=2)
    elif world == "caramel" and not second:
        for n in range(-2, 4):
            d.polygon([(n * 16, 32), (n * 16 + 8, 32), (n * 16 + 40, 0), (n * 16 + 32, 0)], fill=(250, 250, 250))
    else:
        dark = darken(colour, 0.3)
        for y in (0, 16):
            d.line([(0, y), (31, y)], fill=dark)
        d.line([(16, 0), (16, 15)], fill=dark)
        d.line([(0, 16), (0, 31)], fill=dark)
        d.line([(8, 16), (8, 31)], fill=dark)
        d.line([(24, 16), (24, 31)], fill=dark)
        d.line([(1, 1), (15, 1)], fill=lighten(colour, 0.25))
    return floor_opaque(img)


_DECOR = {
    "insect": ("grass", "flower_red", "flower_yellow", "mushroom", "vine", "ladybird", "clover", "dew"),
    "piratic": ("shell", "starfish", "rope", "anchor", "bottle", "coin", "grass", "plank"),
    "egypt": ("cactus", "vase", "bones", "stones", "papyrus", "ankh", "torch", "grass"),
    "caramel": ("lollipop", "gumdrop", "mint", "sprinkles", "candy", "marshmallow", "grass", "flower_red"),
}


def _decor(kind, variant):
    p = Pen(32, 32)
    shade = (0.0, 0.15, 0.3)[variant]
    g = lambda c: darken(c, shade)  # noqa: E731
    if kind == "grass":
        for x, h in ((8, 10), (14, 14), (20, 9), (25, 12)):
            p.line([(x, 32), (x - 2, 32 - h)], g((90, 190, 60)), 2)
    elif kind in ("flower_red", "flower_yellow"):
        c = (230, 40, 60) if kind == "flower_red" else (250, 210, 40)
        p.line([(16, 32), (16, 18)], g((60, 150, 40)), 1.6)
        for k in range(5):
            a = k * 2 * math.pi / 5
            p.circle(16 + 4 * math.cos(a), 15 + 4 * math.sin(a), 3, g(c))
        p.circle(16, 15, 2.2, (250, 240, 200))
    elif kind == "mushroom":
        p.rect(14, 24, 18, 32, g((240, 230, 210)))
        p.pie(16, 25, 8, 180, 360, g((200, 60, 40)))
    elif kind == "vine":
        pts = [(16 + 3 * math.sin(y / 5.0), y) for y in range(0, 30, 3)]
        p.line(pts, g((60, 150, 40)), 2)
        for x, y in pts[1::2]:
            p.ellipse(x + 3, y, 3, 2, g((90, 190, 60)))
    elif kind == "ladybird":
        p.circle(16, 27, 5, g((220, 30, 40)))
        p.circle(12, 27, 2.5, g((40, 30, 30)))
        p.circle(17, 25, 1, (40, 30, 30))
    elif kind == "clover":
        for dx, dy in ((-3, 0), (3, 0), (0, -3)):
            p.circle(16 + dx, 24 + dy, 3.2, g((60, 170, 60)))
        p.line([(16, 26), (17, 32)], g((60, 150, 40)), 1.2)
    elif kind == "dew":
        p.circle(16, 16, 3, g((180, 230, 255)))
    elif kind == "shell":
        p.pie(16, 30, 8, 180, 360, g((250, 200, 190)))
        for a in (200, 230, 260, 290, 320):
            r = math.radians(a)
            p.line([(16, 30), (16 + 8 * math.cos(r), 30 + 8 * math.sin(r))], g((200, 140, 130)), 1)
    elif kind == "starfish":
        p.star(16, 26, 7, 3, 5, g((250, 130, 60)))
    elif kind == "rope":
        p.ellipse(16, 28, 10, 4, g((210, 180, 120)))
        p.ellipse(16, 27, 6, 2, g((180, 150, 90)))
    elif kind == "anchor":
        p.line([(16, 14), (16, 30)], g((130, 130, 150)), 2)
        p.arc(16, 24, 8, 20, 160, g((130, 130, 150)), 2)
        p.ring(16, 12, 2.5, g((130, 130, 150)), 1.5)
    elif kind == "bottle":
        p.rect(12, 20, 20, 31, g((80, 170, 110)), radius=2)
        p.rect(14.5, 14, 17.5, 20, g((80, 170, 110)))
        p.rect(13, 23, 19, 27, (240, 230, 200))
    elif kind == "coin":
        p.circle(16, 27, 4, g((250, 200, 40)))
        p.circle(22, 29, 3, g((250, 200, 40)))
    elif kind == "plank":
        p.rect(4, 27, 28, 31, g((150, 100, 50)))
    elif kind == "cactus":
        p.rect(13, 12, 19, 32, g((70, 160, 70)), radius=3)
        p.rect(6, 18, 10, 26, g((70, 160, 70)), radius=2)
        p.rect(8, 24, 14, 27, g((70, 160, 70)))
    elif kind == "vase":
        p.ellipse(16, 25, 7, 7, g((200, 110, 60)))
        p.rect(13, 14, 19, 20, g((200, 110, 60)))
        p.line([(10, 25), (22, 25)], g((60, 60, 140)), 1.5)
    elif kind == "bones":
        p.line([(8, 29), (24, 27)], g((240, 232, 210)), 2)
        p.circle(8, 29, 2, g((240, 232, 210)))
        p.circle(24, 27, 2, g((240, 232, 210)))
    elif kind == "stones":
        p.ellipse(11, 29, 5, 3, g((170, 150, 120)))
        p.ellipse(20, 28, 6, 4, g((190, 170, 140)))
    elif kind == "papyrus":
        for x in (10, 16, 22):
            p.line([(x, 32), (x + (x - 16) * 0.3, 16)], g((80, 160, 60)), 1.5)
            p.star(x + (x - 16) * 0.3, 15, 4, 1.2, 6, g((120, 200, 80)))
    elif kind == "ankh":
        p.ring(16, 14, 3.5, g((250, 200, 40)), 2)
        p.line([(16, 17), (16, 30)], g((250, 200, 40)), 2.4)
        p.line([(11, 20), (21, 20)], g((250, 200, 40)), 2.4)
    elif kind == "torch":
        p.rect(14, 18, 18, 32, g((120, 80, 40)))
        p.poly([(12, 18), (16, 6), (20, 18)], (250, 150, 30))
    elif kind == "lollipop":
        p.line([(16, 32), (16, 18)], (250, 250, 250), 1.6)
        p.circle(16, 13, 6, g((250, 90, 170)))
        p.arc(16, 13, 3.5, 0, 270, (255, 220, 240), 1.5)
    elif kind == "gumdrop":
        p.pie(16, 31, 7, 180, 360, g((90, 200, 120)))
    elif kind == "mint":
        p.circle(16, 26, 5, (250, 250, 250))
        for a in range(0, 360, 90):
            p.pie(16, 26, 5, a, a + 45, g((230, 40, 60)))
    elif kind == "sprinkles":
        for x, y, c in ((9, 27, (250, 80, 80)), (15, 29, (90, 160, 250)), (21, 26, (250, 220, 60)),
                        (25, 30, (120, 220, 120))):
            p.line([(x, y), (x + 2, y + 1)], g(c), 1.5)
    elif kind == "candy":
        p.ellipse(16, 27, 5, 3.5, g((250, 150, 40)))
        p.poly([(11, 27), (7, 24), (7, 30)], g((250, 150, 40)))
        p.poly([(21, 27), (25, 24), (25, 30)], g((250, 150, 40)))
    elif kind == "marshmallow":
        p.rect(10, 22, 22, 31, g((255, 230, 240)), radius=3)
    return p.finish(margin=0)


def _backdrop_decor(world, k):
    """Faint shapes in front of the background that block nothing (codes 56 to 61)."""
    p = Pen(32, 32)
    c = {"insect": (150, 210, 120), "piratic": (150, 200, 230), "egypt": (230, 200, 150),
         "caramel": (255, 200, 230)}[world]
    if k % 3 == 0:
        p.circle(16, 16, 5 + k, c)
    elif k % 3 == 1:
        p.star(16, 16, 6, 2, 4, lighten(c, 0.4))
    else:
        p.ellipse(16, 20, 12, 4, c)
    return p.finish(outline=None, margin=0)


def tile(world, code):
    th = THEME[world]
    if code == 0:
        return Image.new("RGB", (32, 32), BLACK)
    if code < 24:
        kinds = _DECOR[world]
        return _decor(kinds[(code - 1) % 8], (code - 1) // 8)
    if code < 56:
        group, pos = divmod(code - 24, 4)
        kind = ("left", "mid", "mid2", "right")[pos]
        if group in (2, 6):
            return _ground(world, kind)
        if group == 3:
            return _platform(world, code, "single", alt=(pos % 2 == 1))
        return _platform(world, code, kind, alt=(group % 2 == 1))
    if code < 62:
        return _backdrop_decor(world, code - 56)
    return _wall(world, th["wall2"] if code == 62 else th["wall"], second=(code == 62))


def tiles(world):
    img = Image.new("RGB", (256, 256), BLACK)
    for code in range(64):
        img.paste(tile(world, code), ((code % 8) * 32, (code // 8) * 32))
    return img


# ---- backgrounds ----------------------------------------------------------------------------------------

def _hills(d, rnd, y, amplitude, colour, w=640, h=480, period=160.0):
    phase = rnd.uniform(0, 6.28)
    pts = [(x, y + amplitude * math.sin(x / period * 6.28 / 4 + phase) + amplitude * 0.4 * math.sin(x / 37.0))
           for x in range(0, w + 8, 8)]
    d.polygon(pts + [(w, h), (0, h)], fill=colour)


def background(world, w=640, h=480):
    rnd = random.Random("background/" + world)
    if world == "insect":
        img = vertical_gradient(w, h, [(0, (150, 210, 250)), (0.6, (210, 240, 220)), (1, (170, 220, 140))])
        d = ImageDraw.Draw(img)
        d.ellipse([500, 40, 580, 120], fill=(255, 245, 180))
        _hills(d, rnd, 300, 30, (150, 210, 130), w, h)
        _hills(d, rnd, 360, 25, (120, 190, 100), w, h)
        for n in range(14):
            x = rnd.uniform(0, w)
            top = rnd.uniform(150, 300)
            d.polygon([(x - 8, h), (x + rnd.uniform(-30, 30), top), (x + 8, h)], fill=(100, 170, 90))
        for n in range(10):
            x, y = rnd.uniform(0, w), rnd.uniform(330, 460)
            d.ellipse([x - 6, y - 6, x + 6, y + 6], fill=rnd.choice([(240, 120, 150), (250, 230, 120)]))
    elif world == "piratic":
        img = vertical_gradient(w, h, [(0, (120, 190, 250)), (0.55, (200, 230, 250)), (0.56, (60, 130, 200)),
                                       (1, (40, 90, 170))])
        d = ImageDraw.Draw(img)
        for n in range(5):
            x, y = rnd.uniform(0, w), rnd.uniform(30, 180)
            for k in range(4):
                d.ellipse([x + k * 22 - 30, y - 14 + (k % 2) * 6, x + k * 22 + 10, y + 14], fill=(245, 250, 255))
        d.polygon([(380, 264), (470, 230), (560, 264)], fill=(200, 190, 140))
        d.line([(470, 232), (480, 190)], fill=(130, 90, 50), width=4)
        for a in (-50, -20, 10, 40):
            d.line([(480, 190), (480 + 30 * math.cos(math.radians(a - 90)) * 1.4,
                                  190 + 20 * math.sin(math.radians(a - 90)) + 18)], fill=(60, 150, 60), width=4)
        d.polygon([(120, 250), (220, 250), (205, 266), (135, 266)], fill=(110, 70, 40))
        d.line([(170, 250), (170, 180)], fill=(110, 70, 40), width=3)
        d.polygon([(172, 184), (210, 230), (172, 230)], fill=(240, 240, 230))
        for n in range(40):
            x, y = rnd.uniform(0, w), rnd.uniform(280, 470)
            d.line([(x, y), (x + 14, y)], fill=(140, 200, 240), width=1)
    elif world == "egypt":
        img = vertical_gradient(w, h, [(0, (120, 80, 160)), (0.45, (250, 150, 90)), (0.7, (250, 210, 120)),
                                       (1, (230, 190, 110))])
        d = ImageDraw.Draw(img)
        d.ellipse([280, 150, 380, 250], fill=(255, 230, 150))
        for x, s in ((140, 120), (300, 90), (500, 150)):
            d.polygon([(x - s, 330), (x, 330 - s), (x + s, 330)], fill=(220, 170, 100))
            d.polygon([(x, 330 - s), (x + s, 330), (x + s * 0.3, 330)], fill=(190, 140, 80))
        _hills(d, rnd, 340, 14, (240, 200, 130), w, h, 220)
        _hills(d, rnd, 400, 18, (225, 185, 115), w, h, 180)
    else:
        img = vertical_gradient(w, h, [(0, (250, 190, 230)), (0.6, (255, 230, 240)), (1, (240, 200, 230))])
        d = ImageDraw.Draw(img)
        for n in range(6):
            x, y = rnd.uniform(0, w), rnd.uniform(30, 200)
            for k in range(3):
                d.ellipse([x + k * 26 - 30, y - 12, x + k * 26 + 14, y + 16], fill=(255, 250, 252))
        _hills(d, rnd, 320, 26, (200, 160, 230), w, h)
        _hills(d, rnd, 370, 22, (250, 170, 200), w, h)
        for n in range(8):
            x, y = rnd.uniform(20, w - 20), rnd.uniform(300, 420)
            d.line([(x, y), (x, y + 60)], fill=(250, 250, 250), width=4)
            r = rnd.uniform(16, 26)
            d.ellipse([x - r, y - r, x + r, y + r], fill=rnd.choice([(250, 100, 160), (120, 200, 250),
                                                                     (250, 220, 90)]))
            d.arc([x - r * 0.6, y - r * 0.6, x + r * 0.6, y + r * 0.6], 0, 270, fill=(255, 240, 250), width=3)
    return img.filter(ImageFilter.GaussianBlur(0.8))


def _creature_row(world):
    """Frame 0 of a few of the world's sheets, for the loading picture."""
    picks = {
        "insect": [(insect.MAKERS["insect/cpillar"], 64), (insect.MAKERS["insect/bee"], 64),
                   (insect.MAKERS["insect/bird"], 64), (insect.MAKERS["insect/spider"], 64)],
        "piratic": [(piratic.MAKERS["piratic/gull"], 64), (piratic.MAKERS["piratic/parrot"], 64),
                    (piratic.MAKERS["piratic/mouse"], 64), (piratic.MAKERS["piratic/monkey_run1"], 64)],
        "egypt": [(egypt.MAKERS["egypt/scarab"], 64), (egypt.MAKERS["egypt/mummy_run1"], 64),
                  (egypt.MAKERS["egypt/golem_run1"], 64), (egypt.MAKERS["egypt/scull"], 64)],
        "caramel": [(caramel.MAKERS["caramel/mm_run"], 64), (caramel.MAKERS["caramel/gum"], 64),
                    (caramel.MAKERS["caramel/bear"], 64), (caramel.MAKERS["caramel/caramel_run1"], 64)],
    }[world]
    return [make().crop((0, 0, size, size)) for make, size in picks]


def _paste_keyed(dst, img, x, y, scale=1):
    if scale != 1:
        img = img.resize((img.size[0] * scale, img.size[1] * scale), Image.NEAREST)
    mask = img.convert("L").point(lambda v: 255 if v > 0 else 0)
    dst.paste(img, (x, y), mask)


def load_level(world):
    img = background(world)
    veil = Image.new("RGB", img.size, (255, 255, 255))
    img = Image.blend(img, veil, 0.25)
    title = text_image(TITLES[world], 56, (255, 240, 120), stroke=4, fill_bottom=(250, 150, 40))
    _paste_keyed(img, title, (640 - title.size[0]) // 2, 90)
    for n, frame in enumerate(_creature_row(world)):
        _paste_keyed(img, frame, 80 + n * 130, 200, 2)
    hint = text_image("Climb to the top before the water rises!", 22, (255, 255, 255), stroke=3)
    _paste_keyed(img, hint, (640 - hint.size[0]) // 2, 370)
    return img


def boss_victory(world, dead_sheet):
    w, h = 400, 300
    p = Pen(w, h, scale=2)
    p.rect(4, 4, w - 4, h - 4, (60, 40, 90), radius=24)
    p.rect(12, 12, w - 12, h - 12, (110, 80, 160), radius=18)
    for n in range(12):
        a = n * math.pi / 6
        p.star(200 + 150 * math.cos(a), 170 + 90 * math.sin(a), 10, 4, 5, (255, 230, 80))
    img = p.finish(margin=0)
    title = text_image("VICTORY!", 48, (255, 240, 120), stroke=4, fill_bottom=(250, 150, 40))
    _paste_keyed(img, title, (w - title.size[0]) // 2, 24)
    _paste_keyed(img, dead_sheet, (w - 128) // 2, 100)
    line = text_image("You beat " + BOSS_NAMES[world] + "!", 20, (255, 255, 255), stroke=2)
    _paste_keyed(img, line, (w - line.size[0]) // 2, 240)
    return floor_opaque(img)


_DEAD = {"insect": insect.MAKERS["insect/boss_spider_dead"], "piratic": piratic.MAKERS["piratic/boss_death"],
         "egypt": egypt.MAKERS["egypt/boss_dead"], "caramel": caramel.MAKERS["caramel/boss_dead"]}

MAKERS = {}
for _w in WORLDS:
    MAKERS[_w + "/tiles"] = (lambda w: lambda: tiles(w))(_w)
    MAKERS[_w + "/add_back"] = (lambda w: lambda: background(w))(_w)
    MAKERS[_w + "/load_level"] = (lambda w: lambda: load_level(w))(_w)
    MAKERS[_w + "/boss_victory"] = (lambda w: lambda: boss_victory(w, _DEAD[w]()))(_w)
MAKERS["insect/Insect_back"] = lambda: background("insect")
for _module in (insect, piratic, egypt, caramel):
    MAKERS.update(_module.MAKERS)
