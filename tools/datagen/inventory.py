# Every file of the data folder: where it lies, its size, and the frame grid the game cuts it into.
from dataclasses import dataclass

# The score items and the colours of diamonds and canes are the game's own, read from its type table.
from .object_table import COLOURS, SCORE_ITEMS  # noqa: F401

WORLDS = ("insect", "piratic", "egypt", "caramel")


@dataclass(frozen=True)
class Picture:
    path: str             # below the data folder, "/" separators, no extension
    size: tuple           # width, height of the file
    grid: tuple = None    # columns, rows as the game asks for them (None: one plain picture)
    flip: bool = False    # the game adds the mirrored copy below the file's picture
    frame: tuple = None   # the frame size that grid must give
    ext: str = ".tga"
    margin: bool = False  # every frame keeps a 1-pixel black border (alpha-mapped and keyed sprites)
    keyed: bool = True    # black is transparent; JPEG is only for opaque pictures

    @property
    def file(self):
        return self.path + self.ext


def _sheet(path, cols, rows, fw, fh, flip=False, margin=True):
    """A sprite sheet asked for as cols x rows frames; a flip sheet's file holds only the upper half."""
    file_rows = rows // 2 if flip else rows
    return Picture(path, (cols * fw, file_rows * fh), (cols, rows), flip, (fw, fh), margin=margin)


def _plain(path, w, h, ext=".tga"):
    return Picture(path, (w, h), ext=ext, keyed=(ext == ".tga"))


def _screen(path):
    return _plain(path, 640, 480, ".jpg")


def _with_selected(path, w, h):
    return [_plain(path, w, h), _plain(path + "_a", w, h)]


MAIN_MENU_LABELS = ("new_game", "load_game", "help", "options", "high_scores", "credits", "exit")
WINDOW_BUTTON_LABELS = ("back_to_game", "load", "save", "exit_to_main_menu", "restart_level", "sound", "music")
CAPTION_LABELS = ("level_complete", "blank", "info_exit", "info_choose_hero", "toffeeden", "info_game_over")
HELP_BUTTONS = ("prev", "back", "next")
WINDOW_BUTTONS = ("continue", "yes", "no", "max", "maya")

LABEL_SIZE = (300, 40)
CAPTION_SIZE = (300, 56)
HELP_BUTTON_SIZE = (140, 40)
BUTTON_SIZE = (120, 40)
SCREEN_BUTTON_SIZE = (160, 40)
HINT_SIZE = (440, 64)


def menu_pictures():
    m = "menu/"
    pics = [
        _screen(m + "intro"), _screen(m + "logo"), _screen(m + "back_help"),
        _screen(m + "load_level_wait_back"), _screen(m + "victory_back"),
        _plain(m + "info", 640, 67),
        _plain(m + "load_level_bar", 320, 32),
        _sheet(m + "cursor_main", 4, 1, 32, 32, margin=False),
        # Glyph grids of 16 x 16 characters from character 0.
        Picture(m + "small_font", (256, 256), (16, 16), frame=(16, 16)),
        Picture(m + "middle_font", (320, 384), (16, 16), frame=(20, 24)),
        _plain(m + "info_window", 400, 220),
        _plain(m + "bmn_info_window", 408, 260),
        _plain(m + "main_window", 440, 340),
        _plain(m + "win_options", 460, 445),
        _plain(m + "line_options", 300, 8),
        _plain(m + "star_orange", 24, 24),
        _plain(m + "star_red", 24, 24),
        _screen(m + "back/layer1"),
        _plain(m + "back/layer2", 420, 70),
        _plain(m + "back/layer3", 640, 480),
        _plain(m + "back/layer4", 640, 480),
        _plain(m + "label/info_blank", 200, 40),
        _plain(m + "label/info_hurry_up", 300, 60),
        # A caption that a level shows over its first screen to teach the rainbow.
        _plain(m + "label/hint_rainbow", HINT_SIZE[0], HINT_SIZE[1]),
    ]
    for name in MAIN_MENU_LABELS:
        pics += _with_selected(m + "label/" + name, *LABEL_SIZE)
    for name in WINDOW_BUTTON_LABELS:
        pics += _with_selected(m + "label/" + name, *LABEL_SIZE)
    pics += _with_selected(m + "label/blank2", 400, 40)
    for name in CAPTION_LABELS:
        pics.append(_plain(m + "label/" + name, *CAPTION_SIZE))
    for name in HELP_BUTTONS:
        pics += _with_selected(m + "button/" + name, *HELP_BUTTON_SIZE)
    for name in WINDOW_BUTTONS:
        pics += _with_selected(m + "button/" + name, *BUTTON_SIZE)
    pics += _with_selected(m + "button/window", *SCREEN_BUTTON_SIZE)
    pics += _with_selected(m + "button/fullscr", *SCREEN_BUTTON_SIZE)
    return pics


POWER_UPS = ("bonus_life", "bonus_hero_accel", "bonus_add_rainbow", "bonus_fast_rainbows")
RINGS = ("ring_cyan", "ring_red", "ring_purple")
BOOKS = ("yellow_book", "blue_book")
BALLS = ("red_ball", "green_ball", "yellow_ball")


def default_pictures():
    d = "default/"
    pics = []
    for prefix in ("r", "s"):
        for k in range(5):
            # A rainbow frame is a flip surface: the file is the arc thrown to the right.
            pics.append(Picture(d + "%s%04d" % (prefix, k), (160, 80), flip=True))
    for hero in ("boy", "girl"):
        pics += [
            _sheet(d + hero + "_ss", 4, 4, 64, 64),
            _sheet(d + hero + "_run", 4, 4, 64, 64),
            _sheet(d + hero + "_jump", 4, 4, 64, 64),
            _sheet(d + hero + "_death", 4, 2, 64, 64),
        ]
    pics += [
        _sheet(d + "boy_winds", 4, 4, 64, 64, flip=True),
        _sheet(d + "stars", 4, 4, 32, 32),
        _sheet(d + "stars_fire", 4, 4, 16, 16),
        _sheet(d + "bubble", 4, 1, 16, 16),
        _sheet(d + "wave", 4, 2, 32, 16, margin=False),
        _plain(d + "water_back", 32, 32),
        # Asked for as 4 x 4, then cut into one row of four.
        _sheet(d + "green_ball", 4, 1, 32, 32),
        _sheet(d + "bf_casket", 2, 2, 64, 64),
        _plain(d + "bonus00", 32, 32),
        _plain(d + "boss_bar", 300, 24),
        # Four columns, as many rows of 64 as the picture has: row 0 the plain cocoon, row 1 the bird's.
        _sheet(d + "cocons", 4, 2, 64, 64),
        _sheet(d + "bonuses/bonus_stars", 4, 4, 16, 16),
        # The levels' hint texts, named by their blocks' font_name: a glyph grid like the menu fonts.
        Picture(d + "hint_font", (256, 256), (16, 16), frame=(16, 16)),
    ]
    one = dict(margin=True)
    for name in POWER_UPS:
        pics.append(_sheet(d + "bonuses/" + name, 1, 1, 32, 32, **one))
    for name in RINGS:
        pics.append(_sheet(d + "bonuses/rings/" + name, 1, 1, 32, 32, **one))
    for name in BOOKS:
        pics.append(_sheet(d + "bonuses/books/" + name, 1, 1, 32, 32, **one))
    for name in BALLS:
        pics.append(_sheet(d + "bonuses/balls/" + name, 1, 1, 32, 32, **one))
    for c in COLOURS:
        pics.append(_sheet(d + "bonuses/diamonds/%s_diamond" % c, 1, 1, 32, 32, **one))
    for c in COLOURS:
        pics.append(_sheet(d + "bonuses/staffs/%s_cane" % c, 1, 1, 32, 32, **one))
    for item in SCORE_ITEMS:
        pics.append(_sheet(d + "bonuses/scores/" + item, 1, 1, 32, 32, **one))
    return pics


def _runner(folder, base, extra=()):
    names = [base + "_run1", base + "_run2", base + "_death"] + list(extra)
    return [_sheet(folder + n, 2, 4, 64, 64, flip=True) for n in names]


def world_pictures():
    pics = []
    for w in WORLDS:
        f = w + "/"
        pics += [
            Picture(f + "tiles", (256, 256), (8, 8), frame=(32, 32)),
            _screen(f + "add_back"),
            _screen(f + "load_level"),
            _plain(f + "boss_victory", 400, 300),
        ]
    # The first background load of a run asks for this exact name before the world's own background.
    pics.append(_plain("insect/Insect_back", 640, 480, ".jpg"))

    i = "insect/"
    pics += [
        _sheet(i + "cpillar", 4, 4, 64, 64, flip=True),
        _sheet(i + "bee", 4, 4, 64, 64, flip=True),
        _sheet(i + "bird", 4, 4, 64, 64, flip=True),
        _sheet(i + "spider", 4, 4, 64, 64, flip=True),
        _sheet(i + "bug", 4, 6, 64, 64, flip=True),
        _sheet(i + "boss_spider_move", 2, 2, 128, 128),
        _sheet(i + "boss_spider_dead", 1, 1, 128, 128),
    ]
    p = "piratic/"
    pics += [
        _sheet(p + "gull", 4, 4, 64, 64, flip=True),
        _sheet(p + "parrot", 4, 4, 64, 64, flip=True),
        # Cut 4 x 1 when a parrot carries it: frame 0 whole, 1 to 3 bursting.
        _sheet(p + "barrel", 4, 1, 64, 64),
        _sheet(p + "mouse", 4, 6, 64, 64, flip=True),
        _sheet(p + "fort", 2, 2, 128, 128),
        _sheet(p + "fort_down", 1, 1, 128, 128),
        _sheet(p + "fort_expl", 4, 1, 32, 32),
        _sheet(p + "fort_expl_small", 4, 1, 16, 16),
        _sheet(p + "explode", 4, 2, 64, 64),
        _sheet(p + "gun", 4, 6, 64, 64, flip=True),
        _sheet(p + "gun_expl", 4, 1, 32, 32),
        _sheet(p + "gun_expl_small", 4, 1, 16, 16),
    ]
    pics += _runner(p, "monkey") + _runner(p, "seaworm")
    pics += [
        _sheet(p + "boss_jump", 2, 2, 128, 128),
        _sheet(p + "boss_death", 1, 1, 128, 128),
        _sheet(p + "boss_claw", 1, 2, 64, 64, flip=True),
        _sheet(p + "boss_tile", 1, 2, 32, 32, flip=True),
    ]
    e = "egypt/"
    pics += [
        _sheet(e + "amoeba", 4, 4, 64, 64, flip=True),
        _sheet(e + "scarab", 4, 4, 64, 64, flip=True),
    ]
    pics += _runner(e, "golem") + _runner(e, "mummy")
    pics += [
        _sheet(e + "fierball", 4, 1, 32, 32),
        _sheet(e + "fierball_small", 4, 1, 16, 16),
        _sheet(e + "scull", 4, 2, 64, 64),
        _sheet(e + "scull_bomb", 4, 1, 64, 64),
        _sheet(e + "scull_bomb_small", 4, 1, 16, 16),
        _sheet(e + "metal", 4, 2, 64, 64),
        _sheet(e + "metal_bomb", 4, 1, 64, 64),
        _sheet(e + "metal_bomb_small", 4, 1, 16, 16),
        _sheet(e + "boss_move", 2, 2, 128, 128),
        _sheet(e + "boss_dead", 1, 1, 128, 128),
        _sheet(e + "fire", 4, 2, 64, 64),
    ]
    c = "caramel/"
    pics += [
        _sheet(c + "mm_run", 4, 8, 64, 64, flip=True),
        _sheet(c + "mm_death", 4, 1, 64, 64),
        _sheet(c + "gum", 4, 4, 64, 64, flip=True),
        _sheet(c + "angel", 4, 4, 64, 64, flip=True),
        _sheet(c + "milk", 4, 2, 64, 64),
        _sheet(c + "milk_small", 4, 1, 16, 16),
    ]
    pics += _runner(c, "caramel", ["caramel_run3", "caramel_run4", "caramel_attack1", "caramel_attack2"])
    pics += [
        _sheet(c + "caramel_head", 4, 4, 64, 64, flip=True),
        _sheet(c + "bear", 4, 4, 64, 64, flip=True),
        # The shaft joins itself and the tip, so these two keep no margin.
        _sheet(c + "wand_end", 4, 4, 32, 32, flip=True, margin=False),
        _sheet(c + "wand_tile", 4, 4, 32, 32, flip=True, margin=False),
        _sheet(c + "boss_move", 2, 2, 128, 128),
        _sheet(c + "boss_dead", 1, 1, 128, 128),
    ]
    return pics


def all_pictures():
    return menu_pictures() + default_pictures() + world_pictures()


# Sound effects, by folder; the game appends the extension itself.
SOUNDS = {
    "default": ("hurry_up", "victory", "load_level", "flood", "rainbow", "bonus", "megabomb", "star_fire",
                "expl_small"),
    "menu": ("button_push", "button_select"),
    "insect": ("cpillar", "bee_simple", "bird", "bug", "spider", "spider_boss"),
    "piratic": ("gull", "mouse", "parrot", "gun", "seaworm", "monkey", "monkey_shoot", "boss"),
    "egypt": ("bomb_set", "golem", "mummy", "mummy_shoot", "boss"),
    "caramel": ("mm", "gum", "angel", "milk_explode", "caramel", "caramel_throw", "boss"),
}


def sound_files():
    return ["%s/sounds/%s.wav" % (folder, name) for folder, names in SOUNDS.items() for name in names]


# The music names the game plays, and the file each one is found as.
MUSIC = {
    "menu": "menu/music.ogg",
    "insect": "insect/music.ogg",
    "piratic": "piratic/music.ogg",
    "egypt": "egypt/music.ogg",
    "caramel": "caramel/music.ogg",
    "boss": "music/boss.ogg",
    "default": "default/music.ogg",
}

LEVEL_COUNT = 12
HELP_PAGE_COUNT = 6


def level_files():
    return ["levels/%02d.lev" % (k + 1) for k in range(LEVEL_COUNT)]


def help_files():
    return ["menu/help_page%02d.cfg" % (k + 1) for k in range(HELP_PAGE_COUNT)]
