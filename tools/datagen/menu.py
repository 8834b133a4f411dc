# The menu folder's pictures: intro and logo, the main menu's four layers, labels and buttons with their
# focused "_a" twins, window backgrounds, slider parts, the info panel, loading screen, victory and cursor.
import math
import random

from PIL import Image, ImageDraw

from . import fonts, heroes
from .art import BLACK, OUTLINE, Pen, darken, floor_opaque, lighten, text_image, vertical_gradient
from .inventory import (BUTTON_SIZE, CAPTION_SIZE, HELP_BUTTON_SIZE, HINT_SIZE, LABEL_SIZE, MAIN_MENU_LABELS,
                        SCREEN_BUTTON_SIZE, WINDOW_BUTTON_LABELS)

CREAM = (255, 246, 220)
GOLD = (255, 214, 60)
ORANGE = (250, 140, 40)
PANEL_DARK = (54, 40, 96)
PANEL = (92, 70, 150)
PANEL_LIGHT = (190, 170, 250)

LABEL_TEXT = {
    "new_game": "New game", "load_game": "Load game", "help": "Help", "options": "Options",
    "high_scores": "High scores", "credits": "Credits", "exit": "Exit", "back_to_game": "Back to game",
    "load": "Load", "save": "Save", "exit_to_main_menu": "Main menu", "restart_level": "Restart level",
    "sound": "Sound", "music": "Music",
}
CAPTION_TEXT = {
    "level_complete": "Level complete!", "blank": "", "info_exit": "Quit the game?",
    "info_choose_hero": "Choose your hero", "toffeeden": "Toffeeden", "info_game_over": "Game over",
}
BUTTON_TEXT = {"prev": "< Prev", "back": "Back", "next": "Next >", "continue": "Continue", "yes": "Yes",
               "no": "No", "max": "Max", "maya": "Maya", "window": "Window", "fullscr": "Full screen"}


def _centred(canvas, img, dy=0):
    x = (canvas.size[0] - img.size[0]) // 2
    y = (canvas.size[1] - img.size[1]) // 2 + dy
    mask = img.convert("L").point(lambda v: 255 if v > 0 else 0)
    canvas.paste(img, (x, y), mask)


def _fit_text(s, box_w, box_h, size, **kw):
    while True:
        img = text_image(s, size, **kw)
        if (img.size[0] <= box_w and img.size[1] <= box_h) or size <= 8:
            return img
        size -= 1


def label(name, selected):
    """A menu entry: just its words, cream when idle, gold with an orange rim when focused."""
    w, h = LABEL_SIZE
    out = Image.new("RGB", (w, h), BLACK)
    if selected:
        text = _fit_text(LABEL_TEXT[name], w, h, 28, fill=(255, 250, 150), fill_bottom=ORANGE, stroke=3,
                         stroke_fill=(120, 30, 20))
    else:
        text = _fit_text(LABEL_TEXT[name], w, h, 26, fill=CREAM, fill_bottom=(200, 190, 255), stroke=2)
    _centred(out, text)
    return out


def _plate(w, h, fill, border, radius=12, glow=None):
    p = Pen(w, h, scale=2)
    if glow:
        p.rect(0, 0, w, h, glow, radius=radius + 2)
    p.rect(2, 2, w - 2, h - 2, border, radius=radius)
    p.rect(4, 4, w - 4, h - 4, fill, radius=radius - 2)
    p.rect(6, 6, w - 6, h * 0.45, lighten(fill, 0.15), radius=radius - 4)
    return p.finish(outline=None, margin=0)


def slot_plate(selected):
    w, h = 400, 40
    if selected:
        return floor_opaque(_plate(w, h, (120, 90, 200), GOLD, 14, glow=ORANGE))
    return floor_opaque(_plate(w, h, PANEL_DARK, PANEL_LIGHT, 14))


def caption(name):
    w, h = CAPTION_SIZE
    out = _plate(w, h, (200, 60, 110), (255, 200, 220), 20)
    if CAPTION_TEXT[name]:
        _centred(out, _fit_text(CAPTION_TEXT[name], w - 20, h - 10, 30, fill=(255, 250, 160),
                                fill_bottom=(255, 170, 60), stroke=3))
    else:
        p = Pen(w, h, scale=2)
        for n in range(5):
            p.star(70 + n * 40, h / 2, 9, 4, 5, (255, 240, 150))
        star_img = p.finish(margin=0)
        _centred(out, star_img)
    return floor_opaque(out)


def button(name, selected, size):
    w, h = size
    if selected:
        out = _plate(w, h, (250, 170, 40), (255, 250, 200), 16, glow=(250, 110, 30))
        text = _fit_text(BUTTON_TEXT[name], w - 16, h - 8, 22, fill=(110, 30, 20), stroke=2,
                         stroke_fill=(255, 240, 200))
    else:
        out = _plate(w, h, (70, 110, 220), (200, 220, 255), 16)
        text = _fit_text(BUTTON_TEXT[name], w - 16, h - 8, 22, fill=(255, 255, 255), stroke=2)
    if name in ("max", "maya"):
        face = _hero_face(name == "maya")
        mask = face.convert("L").point(lambda v: 255 if v > 0 else 0)
        out.paste(face, (6, (h - face.size[1]) // 2), mask)
        tx = (w - text.size[0]) // 2 + 14
        out.paste(text, (tx, (h - text.size[1]) // 2), text.convert("L").point(lambda v: 255 if v > 0 else 0))
    else:
        _centred(out, text)
    return floor_opaque(out)


def _hero_face(girl):
    stand = heroes.MAKERS["default/girl_ss" if girl else "default/boy_ss"]()
    return stand.crop((14, 2, 48, 34))


def window(w, h, title_band=False):
    """A window background: a rounded panel with a bright rim; the corners stay transparent."""
    p = Pen(w, h, scale=2)
    p.rect(0, 0, w, h, (250, 220, 120), radius=22)
    p.rect(4, 4, w - 4, h - 4, PANEL_DARK, radius=18)
    p.rect(8, 8, w - 8, h - 8, PANEL, radius=15)
    rnd = random.Random("window%dx%d" % (w, h))
    for _ in range(int(w * h / 6000)):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(20, h - 20)
        p.star(x, y, 3, 1.2, 4, lighten(PANEL, 0.2))
    if title_band:
        p.rect(14, 10, w - 14, 60, PANEL_DARK, radius=12)
    return floor_opaque(p.finish(outline=None, margin=0))


def win_options():
    img = window(460, 445, title_band=True)
    d = ImageDraw.Draw(img)
    for top in (145, 245):
        d.rounded_rectangle([64, top - 4, 390, top + 44], radius=10, fill=PANEL_DARK)
    return floor_opaque(img)


def line_options():
    p = Pen(300, 8, scale=2)
    p.rect(0, 0, 300, 8, (250, 240, 200), radius=4)
    p.rect(1, 1, 299, 7, (120, 100, 200), radius=3)
    p.rect(2, 2, 298, 4, (200, 190, 255), radius=1)
    return floor_opaque(p.finish(outline=None, margin=0))


def knob(colour):
    p = Pen(24, 24)
    p.star(12, 12.5, 11, 4.5, 5, darken(colour, 0.2))
    p.star(12, 12, 9.5, 4, 5, colour)
    p.circle(10, 10, 1.6, (255, 250, 220))
    return p.finish(margin=0)


def info_panel():
    """The strip under the view: score at the left, kills, the bonus note in the middle, lives at the right."""
    w, h = 640, 67
    img = vertical_gradient(w, h, [(0, (90, 70, 150)), (0.15, PANEL_DARK), (1, (40, 30, 72))])
    d = ImageDraw.Draw(img)
    d.line([(0, 0), (w, 0)], fill=GOLD, width=2)
    # Boxes under the score (21, 32), the kills (192, 32), the bonus note (303 and 352) and the lives (620, 42).
    for x0, x1 in ((12, 176), (184, 290), (298, 584), (592, 636)):
        d.rounded_rectangle([x0, 5, x1, 65], radius=8, fill=(36, 28, 64), outline=PANEL_LIGHT)
    for text, x in (("SCORE", 22), ("KILLS", 194)):
        t = text_image(text, 12, GOLD, stroke=1, pad=1)
        img.paste(t, (x, 10), t.convert("L").point(lambda v: 255 if v > 0 else 0))
    p = Pen(40, 30)
    p.circle(13, 11, 6, (230, 30, 60))
    p.circle(23, 11, 6, (230, 30, 60))
    p.poly([(7.5, 13), (28.5, 13), (18, 26)], (230, 30, 60))
    heart = p.finish(margin=0)
    img.paste(heart, (596, 8), heart.convert("L").point(lambda v: 255 if v > 0 else 0))
    return floor_opaque(img)


def level_plate():
    return floor_opaque(_plate(200, 40, (60, 120, 210), (255, 255, 255), 18))


def hurry_up():
    w, h = 300, 60
    out = Image.new("RGB", (w, h), BLACK)
    _centred(out, text_image("HURRY UP!", 40, (255, 250, 120), fill_bottom=(250, 60, 40), stroke=4))
    return out


def hint_rainbow():
    """Two short lines on a translucent-looking plate: the level shows it blended over the first screen."""
    w, h = HINT_SIZE
    out = _plate(w, h, (40, 70, 140), (255, 240, 170), 18)
    for k, line in enumerate(("Fire throws a rainbow.", "Walk up it, then jump from its top!")):
        text = _fit_text(line, w - 30, 26, 22, fill=CREAM, fill_bottom=(255, 220, 120), stroke=2)
        out.paste(text, ((w - text.size[0]) // 2, 6 + 27 * k), text.convert("L").point(lambda v: 255 if v else 0))
    return floor_opaque(out)


def loading_bar():
    """Upper half the full bar, lower half the empty one."""
    w, h = 320, 32
    img = Image.new("RGB", (w, h), BLACK)
    d = ImageDraw.Draw(img)
    bands = heroes.BOY_BANDS
    for half in (0, 1):
        y0 = half * 16
        d.rounded_rectangle([0, y0, w - 1, y0 + 15], radius=7, fill=(250, 240, 220))
        d.rounded_rectangle([2, y0 + 2, w - 3, y0 + 13], radius=5, fill=OUTLINE)
        if half == 0:
            for x in range(4, w - 4):
                t = (x - 4) / (w - 8) * (len(bands) - 1)
                k = int(t)
                c0, c1 = bands[k], bands[min(k + 1, len(bands) - 1)]
                colour = tuple(int(c0[i] + (c1[i] - c0[i]) * (t - k)) for i in range(3))
                d.line([(x, y0 + 4), (x, y0 + 11)], fill=colour)
        else:
            d.rounded_rectangle([4, y0 + 4, w - 5, y0 + 11], radius=3, fill=(70, 60, 110))
    return floor_opaque(img)


def cursor():
    """Four frames of an arrow whose tip is the frame's top-left corner, a sparkle turning beside it."""
    def frame(k):
        p = Pen(32, 32)
        p.poly([(1, 1), (1, 22), (6.5, 17), (11, 27), (15, 25), (10.5, 16), (18, 15)], (255, 255, 255))
        p.poly([(3, 5), (3, 18), (7, 14.5), (11.5, 23.5), (12.5, 23), (8.5, 14), (13.5, 13.5)],
               heroes.BOY_BANDS[k * 2])
        for n in range(4):
            a = math.radians(k * 22.5 + n * 90)
            p.line([(24, 8), (24 + 6 * math.cos(a), 8 + 6 * math.sin(a))], GOLD, 1.5)
        return p.finish(margin=0)
    out = Image.new("RGB", (128, 32), BLACK)
    for k in range(4):
        out.paste(frame(k), (k * 32, 0))
    return out


# ---- full-screen pictures -------------------------------------------------------------------------------

def _sky(w=640, h=480, seed="sky", wrap=False):
    img = vertical_gradient(w, h, [(0, (110, 170, 250)), (0.7, (200, 230, 255)), (1, (240, 230, 250))])
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    for _ in range(9):
        x, y, s = rnd.uniform(0, w), rnd.uniform(20, 200), rnd.uniform(0.6, 1.3)
        for shift in ((-w, 0, w) if wrap else (0,)):
            for k in range(4):
                cx = x + shift + k * 24 * s
                d.ellipse([cx - 30 * s, y - (14 + (k % 2) * 8) * s, cx + 30 * s, y + 16 * s], fill=(255, 255, 255))
    return img


def _title(size=64):
    letters = "TOFFEEDEN"
    colours = [heroes.BOY_BANDS[i % 7] for i in range(len(letters))]
    imgs = [text_image(ch, size, lighten(c, 0.3), fill_bottom=c, stroke=5, stroke_fill=(255, 255, 255))
            for ch, c in zip(letters, colours)]
    w = sum(i.size[0] for i in imgs) - 6 * (len(imgs) - 1)
    h = max(i.size[1] for i in imgs) + 10
    out = Image.new("RGB", (w, h), BLACK)
    x = 0
    for n, i in enumerate(imgs):
        y = 5 + int(4 * math.sin(n * 1.1))
        out.paste(i, (x, y), i.convert("L").point(lambda v: 255 if v > 0 else 0))
        x += i.size[0] - 6
    return out


def _paste(dst, img, x, y, scale=1):
    if scale != 1:
        img = img.resize((img.size[0] * scale, img.size[1] * scale), Image.NEAREST)
    dst.paste(img, (x, y), img.convert("L").point(lambda v: 255 if v > 0 else 0))


def _big_rainbow(img, cx, cy, r, width=6):
    d = ImageDraw.Draw(img)
    for n, c in enumerate(heroes.BOY_BANDS):
        rr = r - n * width
        d.arc([cx - rr, cy - rr, cx + rr, cy + rr], 180, 360, fill=c, width=width + 1)


def intro():
    img = _sky(seed="intro")
    d = ImageDraw.Draw(img)
    d.rectangle([0, 380, 640, 480], fill=(120, 200, 90))
    d.rectangle([0, 380, 640, 388], fill=(150, 220, 110))
    _big_rainbow(img, 320, 400, 250)
    title = _title(72)
    _paste(img, title, (640 - title.size[0]) // 2, 40)
    boy = heroes.MAKERS["default/boy_ss"]().crop((192, 0, 256, 64))
    girl = heroes.MAKERS["default/girl_ss"]().crop((0, 0, 64, 64))
    _paste(img, boy, 190, 190, 3)
    _paste(img, girl, 258, 190, 3)
    line = text_image("Climb the four worlds on rainbows!", 24, (255, 255, 255), stroke=3)
    _paste(img, line, (640 - line.size[0]) // 2, 420)
    return img


def logo():
    img = vertical_gradient(640, 480, [(0, (60, 30, 100)), (1, (140, 60, 140))])
    d = ImageDraw.Draw(img)
    for n in range(12):
        a0 = n * 30
        d.pieslice([220, 90, 420, 290], a0, a0 + 15, fill=(250, 150, 60) if n % 2 else (255, 230, 200))
    d.ellipse([270, 140, 370, 240], fill=(200, 110, 50))
    d.ellipse([290, 160, 350, 220], fill=(240, 180, 110))
    t = text_image("Toffeeden", 56, (255, 240, 200), fill_bottom=(250, 170, 90), stroke=4)
    _paste(img, t, (640 - t.size[0]) // 2, 320)
    s = text_image("a rainbow game", 22, (230, 210, 255), stroke=2)
    _paste(img, s, (640 - s.size[0]) // 2, 400)
    return img


def help_back():
    img = vertical_gradient(640, 480, [(0, (70, 50, 130)), (1, (40, 40, 90))])
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([20, 60, 620, 408], radius=24, fill=(60, 44, 112), outline=(200, 180, 255), width=3)
    rnd = random.Random("help")
    for _ in range(40):
        x, y = rnd.uniform(0, 640), rnd.uniform(0, 480)
        if 60 < y < 408 and 20 < x < 620:
            continue
        d.ellipse([x - 1.5, y - 1.5, x + 1.5, y + 1.5], fill=(200, 190, 250))
    return img


def wait_back():
    img = vertical_gradient(640, 480, [(0, (60, 50, 120)), (1, (120, 70, 140))])
    _big_rainbow(img, 320, 330, 200, 5)
    t = text_image("Loading...", 44, (255, 250, 200), fill_bottom=(250, 180, 80), stroke=4)
    _paste(img, t, (640 - t.size[0]) // 2, 150)
    return img


def victory():
    img = vertical_gradient(640, 480, [(0, (30, 30, 80)), (1, (90, 50, 120))])
    d = ImageDraw.Draw(img)
    rnd = random.Random("fireworks")
    for _ in range(6):
        x, y = rnd.uniform(60, 580), rnd.uniform(40, 200)
        c = rnd.choice(heroes.BOY_BANDS)
        for n in range(16):
            a = n * math.pi / 8
            d.line([(x, y), (x + 40 * math.cos(a), y + 40 * math.sin(a))], fill=c, width=2)
    d.rectangle([0, 400, 640, 480], fill=(80, 160, 80))
    _big_rainbow(img, 320, 420, 230)
    t = text_image("You did it!", 64, (255, 240, 120), fill_bottom=(250, 140, 40), stroke=5)
    _paste(img, t, (640 - t.size[0]) // 2, 230)
    boy = heroes.MAKERS["default/boy_ss"]().crop((192, 0, 256, 64))
    girl = heroes.MAKERS["default/girl_ss"]().crop((0, 0, 64, 64))
    _paste(img, boy, 200, 330)
    _paste(img, girl, 376, 330)
    return img


def layer1():
    return _sky(seed="layer1", wrap=True)


# The title layer's top bobs between 86 and 94 and the first entry's picture starts at 160: the letters keep
# to the layer's upper rows so the bob never brings them down onto it.
TITLE_ROWS = 58


def layer2():
    out = Image.new("RGB", (420, 70), BLACK)
    size = 52
    while True:
        title = _title(size)
        if title.size[0] <= 414 and title.size[1] <= TITLE_ROWS:
            break
        size -= 2
    _paste(out, title, (out.size[0] - title.size[0]) // 2, 0)
    return out


def layer3():
    """Distant candy hills, low in the middle where the title floats and rising at the sides, and a castle
    on the right edge, clear of the title. Only the band above row 188 shows."""
    img = Image.new("RGB", (640, 480), BLACK)
    d = ImageDraw.Draw(img)

    def hill(x):
        side = min(1.0, max(0.0, (abs(x - 320) - 210) / 110.0))
        return 166 - 44 * side + 3 * math.sin(x / 23.0)
    pts = [(x, hill(x)) for x in range(0, 648, 8)]
    d.polygon(pts + [(640, 200), (0, 200)], fill=(190, 160, 230))
    for x, hgt in ((566, 26), (598, 40), (628, 26)):
        d.rectangle([x - 11, 124 - hgt, x + 11, 176], fill=(240, 200, 230))
        d.polygon([(x - 14, 124 - hgt), (x, 124 - hgt - 16), (x + 14, 124 - hgt)], fill=(250, 120, 170))
    d.rectangle([552, 124, 640, 178], fill=(240, 200, 230))
    d.rounded_rectangle([588, 146, 608, 178], radius=9, fill=(150, 90, 130))
    return floor_opaque(img)


def layer4():
    """Leaves in the top corners; below row 188 a lake, fully opaque because the game waves it unkeyed."""
    img = Image.new("RGB", (640, 480), BLACK)
    lake = vertical_gradient(640, 292, [(0, (150, 190, 240)), (0.3, (80, 120, 200)), (1, (40, 50, 120))])
    d = ImageDraw.Draw(lake)
    for y in range(6, 292, 9):
        for x in range((y * 37) % 60, 640, 90):
            d.line([(x, y), (x + 26, y)], fill=lighten((80, 120, 200), 0.35 - y / 292 * 0.3), width=1)
    img.paste(lake, (0, 188))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 180, 640, 190], fill=(120, 200, 90))
    # The branches keep above row 76: below it the title floats and the castle's towers stand.
    for cx, cy, flip in ((0, 0, 1), (640, 0, -1)):
        for n in range(7):
            a = math.radians(5 + n * 10)
            x = cx + flip * 170 * math.cos(a)
            y = cy + 90 * math.sin(a) * 0.7
            d.ellipse([x - 34, y - 14, x + 34, y + 14], fill=(70 + n * 12, 170, 60))
    return floor_opaque(img)


MAKERS = {
    "menu/intro": intro,
    "menu/logo": logo,
    "menu/back_help": help_back,
    "menu/load_level_wait_back": wait_back,
    "menu/victory_back": victory,
    "menu/info": info_panel,
    "menu/load_level_bar": loading_bar,
    "menu/cursor_main": cursor,
    "menu/info_window": lambda: window(400, 220),
    "menu/bmn_info_window": lambda: window(408, 260),
    "menu/main_window": lambda: window(440, 340, title_band=True),
    "menu/win_options": win_options,
    "menu/line_options": line_options,
    "menu/star_orange": lambda: knob(ORANGE),
    "menu/star_red": lambda: knob((230, 40, 50)),
    "menu/back/layer1": layer1,
    "menu/back/layer2": layer2,
    "menu/back/layer3": layer3,
    "menu/back/layer4": layer4,
    "menu/label/info_blank": level_plate,
    "menu/label/info_hurry_up": hurry_up,
    "menu/label/hint_rainbow": hint_rainbow,
    "menu/label/blank2": lambda: slot_plate(False),
    "menu/label/blank2_a": lambda: slot_plate(True),
}
MAKERS.update(fonts.MAKERS)
for _name in MAIN_MENU_LABELS + WINDOW_BUTTON_LABELS:
    MAKERS["menu/label/" + _name] = (lambda n: lambda: label(n, False))(_name)
    MAKERS["menu/label/" + _name + "_a"] = (lambda n: lambda: label(n, True))(_name)
for _name in CAPTION_TEXT:
    MAKERS["menu/label/" + _name] = (lambda n: lambda: caption(n))(_name)
for _name, _size in [(n, HELP_BUTTON_SIZE) for n in ("prev", "back", "next")] + \
        [(n, BUTTON_SIZE) for n in ("continue", "yes", "no", "max", "maya")] + \
        [(n, SCREEN_BUTTON_SIZE) for n in ("window", "fullscr")]:
    MAKERS["menu/button/" + _name] = (lambda n, s: lambda: button(n, False, s))(_name, _size)
    MAKERS["menu/button/" + _name + "_a"] = (lambda n, s: lambda: button(n, True, s))(_name, _size)
