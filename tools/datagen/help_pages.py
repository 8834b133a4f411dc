# The help pages: controls, rainbows, power-ups, collectables, the worlds and the goal, with pictures and
# animated sprites from the data set. Names are zero-padded so they sort in page order.
from .inventory import COLOURS

TITLE_COLOUR = (255, 230, 90)
TEXT_X, TEXT_Y = 60, 112


def _block(name, **keys):
    lines = ["{", name] + ["%s=%s" % (k, v) for k, v in keys.items()] + ["}"]
    return "\n".join(lines)


def _title(text):
    r, g, b = TITLE_COLOUR
    return _block("string", x=60, y=72, text=text, font="middle_font", color_r=r, color_g=g, color_b=b)


def _caption(x, y, text, colour=(255, 255, 255)):
    r, g, b = colour
    return _block("string", x=x, y=y, text=text, font="small_font", color_r=r, color_g=g, color_b=b)


def _image(x, y, src):
    return _block("image", x=x, y=y, src=src)


def _sprite(x, y, src, col, row, first, last, anim="cyclic"):
    """Help sprites are always loaded with their mirror, so the rows count the mirrored half too."""
    return _block("sprite", x=x, y=y, src=src, col=col, row=row, frame_begin=first, frame_end=last,
                  anim_type=anim)


def _page(blocks, lines, text_y=TEXT_Y):
    options = _block("options", text_x0=TEXT_X, text_y0=text_y, text_font="small_font")
    # The line after the first "#" is shown empty, and a line counts only when a line feed ends it.
    return "\n".join([options] + blocks) + "\n#\n" + "".join(line + "\n" for line in lines) + "#\n"


def pages():
    out = []
    out.append(_page(
        [_title("Controls"),
         _sprite(400, 330, "default\\boy_run", 4, 8, 8, 15),
         _sprite(470, 330, "default\\girl_run", 4, 8, 8, 15),
         _sprite(540, 330, "default\\boy_jump", 4, 8, 4, 7, "forward_back")],
        ["Left and Right: walk",
         "Up: jump, hold it to jump twice as high",
         "Space: throw a rainbow",
         "Esc: game menu        F1: this help",
         "F2: save the game     F3: load a game",
         "F4: options           F10: save and quit",
         "Alt+Enter: window or full screen",
         "In menus: arrows, Enter and Esc"], text_y=104))
    out.append(_page(
        [_title("Rainbows"),
         _image(60, 322, "..\\default\\r0004"),
         _image(240, 322, "..\\default\\s0004"),
         _sprite(460, 330, "insect\\cpillar", 4, 4, 4, 7)],
        ["A rainbow is a bridge and a weapon.",
         "While it grows it knocks out every",
         "monster it sweeps over, and it picks",
         "up the items it touches.",
         "Walk onto a standing rainbow to climb;",
         "it lasts ten seconds, then falls and",
         "crushes the monster below it.",
         "Jumping down onto a rainbow breaks it."], text_y=104))
    power = [("bonuses\\bonus_hero_accel", "Run faster"),
             ("bonuses\\bonus_add_rainbow", "One more rainbow"),
             ("bonuses\\bonus_fast_rainbows", "Faster rainbows"),
             ("bonuses\\bonus_life", "An extra life"),
             ("bonuses\\rings\\ring_cyan", "Points per step"),
             ("bonuses\\rings\\ring_red", "Points per rainbow"),
             ("bonuses\\rings\\ring_purple", "Points per jump"),
             ("bonuses\\books\\yellow_book", "A fruit shower"),
             ("bonuses\\books\\blue_book", "Fly for a while"),
             ("bonuses\\balls\\red_ball", "Nothing hurts you"),
             ("bonuses\\balls\\green_ball", "Guardian balls"),
             ("bonuses\\balls\\yellow_ball", "Monsters fall away")]
    blocks = [_title("Power-ups")]
    for k, (src, text) in enumerate(power):
        x = 40 + (k // 6) * 300
        y = 104 + (k % 6) * 48
        blocks += [_image(x, y, "..\\default\\" + src), _caption(x + 42, y + 8, text)]
    out.append(_page(blocks, [], text_y=400))
    blocks = [_title("Stars, diamonds and canes"),
              _sprite(60, 104, "default\\stars", 4, 8, 0, 3, "forward_back"),
              _sprite(100, 104, "default\\stars", 4, 8, 4, 7, "forward_back"),
              _caption(150, 104, "Stars burst into fire"),
              _caption(150, 124, "that knocks out monsters")]
    for k, colour in enumerate(COLOURS):
        blocks.append(_image(60 + k * 40, 176, "..\\default\\bonuses\\diamonds\\%s_diamond" % colour))
        blocks.append(_image(60 + k * 40, 262, "..\\default\\bonuses\\staffs\\%s_cane" % colour))
    blocks += [_caption(60, 216, "Every third diamond of a colour brings its cane"),
               _caption(60, 302, "With a cane your next rainbow leaves a treat")]
    out.append(_page(blocks, ["Fruit, sweets and treasure give points:",
                              "the rarer the treat, the more points."], text_y=330))
    worlds = [("insect\\cpillar", 4, 4, 0, 3, "Insects"),
              ("piratic\\parrot", 4, 4, 0, 3, "Pirates"),
              ("egypt\\mummy_run1", 2, 4, 0, 3, "Egypt"),
              ("caramel\\mm_run", 4, 8, 0, 15, "Caramel")]
    blocks = [_title("The four worlds")]
    for k, (src, col, row, first, last, name) in enumerate(worlds):
        x = 60 + k * 140
        blocks += [_sprite(x, 110, src, col, row, first, last), _caption(x, 184, name, (255, 220, 150))]
    out.append(_page(blocks, ["Each world: two climbs, then a boss.",
                              "Hit a boss ten times to beat it.",
                              "Monsters turn angry (red) now and then",
                              "and chase you."], text_y=240))
    out.append(_page(
        [_title("Water and treasure"),
         _sprite(520, 110, "default\\bf_casket", 2, 4, 0, 3),
         _sprite(520, 250, "default\\wave", 4, 4, 0, 7),
         _sprite(552, 250, "default\\wave", 4, 4, 0, 7)],
        ["Climb to the top of the level: the",
         "treasure chest falls, opens and",
         "pours out its riches.",
         "",
         "Do not dawdle: when the time is up the",
         "water rises from below. HURRY UP!",
         "",
         "Every third monster you knock out",
         "leaves a power-up behind."]))
    return out


def page_texts():
    return {"menu/help_page%02d.cfg" % (k + 1): text for k, text in enumerate(pages())}
