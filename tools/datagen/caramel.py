# The caramel world's creatures: candy button, bubblegum, angel with her milk carton, the toffee monster that
# throws its own head, the gummy bear, the candy wand and the cake king.
import math

from .art import Pen, darken, lighten, sheet
from .creatures import boss_sheets, grid_of, row_of, runner_sheets, swing, walker, walking_legs

TOFFEE = (200, 130, 50)
PINK = (255, 120, 190)
WHITE = (250, 250, 250)
MILK_BLUE = (80, 150, 240)


def _candy_button(p, g, n, dead=False):
    shell = (250, 140, 30)
    walking_legs(p, [(26, 46), (38, 46)], 10, g, n, WHITE, 3, 35, feet=(240, 60, 60))
    bounce = abs(math.sin(2 * math.pi * g / n)) * 2
    cy = 34 - bounce
    p.ellipse(32, cy, 17, 15, darken(shell, 0.15))
    p.ellipse(31, cy - 1, 15, 13, shell)
    p.ellipse(26, cy - 7, 6, 3, lighten(shell, 0.6))
    # The arm swings a quarter cycle after the legs, so it moves most where the legs turn.
    arm = swing(g, n, 40, math.pi / 2)
    p.line([(18, cy + 2), (10, cy + 8 + arm * 0.25)], WHITE, 2.5)
    p.ellipse(26 + swing(g, n, 2.5, math.pi / 2), cy - 7, 6, 3, lighten(shell, 0.6))
    if dead:
        p.dead_eye(22, cy, 2.5)
        p.dead_eye(30, cy, 2.5)
    else:
        p.eye(22, cy, 3.2)
        p.eye(30, cy, 3.2)
    p.arc(24, cy + 5, 4, 20, 160, (140, 40, 20), 1.3)


def mm_run():
    def frame(i):
        p = Pen(64, 64)
        _candy_button(p, i, 16)
        return p.finish()
    return sheet(4, 4, 64, 64, frame)


def mm_death():
    def draw(p, k):
        shell = (250, 140, 30)
        gap = k * 4
        p.pie(32 - gap, 40 + k * 3, 15, 90, 270, shell)
        p.pie(32 + gap, 40 + k * 3, 15, 270, 450, darken(shell, 0.1))
        p.line([(32 - gap, 26 + k * 3), (32 - gap, 54 + k * 3)], (120, 40, 20), 1.5)
        p.dead_eye(25 - gap, 38 + k * 3, 2.5)
        p.dead_eye(36 + gap, 38 + k * 3, 2.5)
    return row_of(4, 64, draw)


def gum(p, k, dead):
    bubble = (0, 4, 8, 12)[k]
    p.ellipse(34, 46, 18, 12, PINK)
    p.ellipse(38, 38, 12, 10, PINK)
    p.ellipse(40, 34, 5, 3, lighten(PINK, 0.6))
    for x in (26, 42):
        p.ellipse(x, 57, 5, 3, darken(PINK, 0.2))
    if dead:
        p.dead_eye(30, 40, 2.5)
        p.dead_eye(40, 40, 2.5)
        p.ellipse(18, 46, 8, 3, lighten(PINK, 0.3))
        return
    p.eye(30, 40, 3.5)
    p.eye(40, 40, 3.5)
    if bubble:
        p.circle(22 - bubble * 0.6, 47, 3 + bubble, lighten(PINK, 0.4))
        p.circle(19 - bubble * 0.6, 44, 1 + bubble * 0.2, WHITE)


def angel(p, k, dead):
    body = (255, 220, 235)
    lift = swing(k, 4, 30)
    for dx, shade in ((6, 0.15), (0, 0.0)):
        pen = Pen(64, 64)
        pen.ellipse(40 + dx, 22, 8, 14, darken(WHITE, shade))
        pen.rotate(lift + 20, 38 + dx, 32)
        p.paste(pen)
    p.ring(28, 8, 7, (250, 210, 40), 2.5)
    p.poly([(20, 30), (38, 30), (42, 50), (16, 50)], (150, 220, 255))
    p.circle(28, 21, 10, body)
    p.circle(23, 25, 2, (255, 170, 190))
    p.eye(24, 19, 3, dead=dead)
    p.line([(22, 36), (14, 44)], body, 3)
    p.arc(26, 24, 3, 20, 160, (180, 60, 80), 1.2)


def _carton(p, cx, cy, tilt=0.0):
    pen = Pen(64, 64)
    pen.rect(cx - 10, cy - 10, cx + 10, cy + 18, WHITE)
    pen.poly([(cx - 10, cy - 10), (cx, cy - 20), (cx + 10, cy - 10)], (220, 230, 245))
    pen.rect(cx - 10, cy, cx + 10, cy + 8, MILK_BLUE)
    pen.circle(cx, cy + 4, 3, WHITE)
    pen.rotate(tilt, cx, cy)
    p.paste(pen)


def milk():
    """Frame 0 the carried carton; 4 to 7 its splash; the unused 1 to 3 keep the carton."""
    def draw(p, i):
        if i < 4:
            _carton(p, 32, 34, (0, -8, 0, 8)[i])
            return
        s = i - 4
        for n in range(7):
            a = math.pi + n * math.pi / 6
            d = 8 + s * 6
            p.ellipse(32 + d * math.cos(a), 40 + d * math.sin(a) * 0.8, 4 - s * 0.5, 5 - s * 0.5, WHITE)
        p.ellipse(32, 50, 10 + s * 5, 4, (230, 240, 255))
    return grid_of(4, 2, 64, draw)


def milk_small():
    """A splash of milk tumbling as it flies: the drop turns a quarter each frame."""
    def draw(p, k):
        drop = Pen(16, 16)
        drop.ellipse(8, 9, 4, 5, WHITE)
        drop.poly([(5, 7), (8, 1), (11, 7)], WHITE)
        drop.circle(6.5, 8, 1.2, (200, 220, 255))
        drop.rotate(-90 * k, 8, 8)
        p.paste(drop)
    return row_of(4, 16, draw)


def _toffee_head(p, cx, cy, r, look=(-1.0, 0.0), dead=False):
    p.circle(cx, cy, r, TOFFEE)
    p.ellipse(cx - r * 0.3, cy - r * 0.45, r * 0.4, r * 0.22, lighten(TOFFEE, 0.5))
    p.arc(cx, cy, r * 0.7, 200, 330, darken(TOFFEE, 0.25), 1.5)
    ex = cx + look[0] * r * 0.35
    for dx in (-0.28, 0.28):
        p.eye(ex + dx * r, cy - r * 0.05, r * 0.24, look, dead=dead)
    p.ellipse(ex, cy + r * 0.45, r * 0.3, r * 0.15, (120, 40, 20))


def _toffee_body(p, g, n, arms=None):
    walking_legs(p, [(27, 48), (37, 48)], 10, g, n, darken(TOFFEE, 0.3), 5, 28, feet=darken(TOFFEE, 0.45))
    p.rect(20, 30, 44, 52, darken(TOFFEE, 0.1), radius=5)
    p.rect(22, 36, 42, 40, (250, 240, 220))
    a = swing(g, n, 40, math.pi / 2) if arms is None else arms
    p.line([(24, 34), (24 - 12 * math.cos(math.radians(a)), 34 + 12 * math.sin(math.radians(abs(a))))],
           darken(TOFFEE, 0.2), 4)


def _caramel_walk(p, h):
    _toffee_body(p, h, 16)
    # The head bobs and sways a little off the legs' beat, so that no two steps look alike.
    _toffee_head(p, 31 + swing(h, 16, 2, math.pi / 2), 20 - 2 * abs(math.sin(h * math.pi / 8 + 0.6)), 11)


def _caramel_attack(p, h):
    """Eight frames: it lifts its head with both hands and hurls it forward, leaving at frame 6."""
    lift = min(h, 5) * 4
    _toffee_body(p, 0, 16, arms=-60 + h * 12 if h < 6 else 10)
    if h < 6:
        hx = 31 - max(0, h - 3) * 4
        p.line([(26, 34), (hx - 4, 26 - lift)], darken(TOFFEE, 0.2), 4)
        p.line([(38, 34), (hx + 6, 26 - lift)], darken(TOFFEE, 0.2), 4)
        _toffee_head(p, hx, 20 - lift, 11)
    else:
        # The follow-through: the arm swings on down after the throw.
        reach = (h - 6) * 10
        p.line([(24, 34), (8 + reach * 0.3, 30 + reach)], darken(TOFFEE, 0.2), 4)
        p.ellipse(32, 30, 8, 3, darken(TOFFEE, 0.3))


def _caramel_die(p, k):
    p.ellipse(32, 54 - k, 14 + k * 4, 6 + k, darken(TOFFEE, 0.1))
    _toffee_head(p, 30, 44 + k * 2, 10 - k, dead=True)


def caramel_head():
    """The thrown head: frames 0 to 7 face left with motion lines behind; 3 and 7 look straight ahead,
    because the game also shows the mirror of frame 3 in the leftward flight and frame 7 in the rightward."""
    def frame(i):
        p = Pen(64, 64)
        symmetric = i in (3, 7)
        if not symmetric:
            for n in range(3):
                y = 26 + n * 6
                p.line([(44 + (i % 3) * 2, y), (56 + (i % 3) * 2, y)], (250, 220, 160), 1.5)
        squash = 1.0 + 0.08 * math.sin(i * math.pi / 2)
        pen = Pen(64, 64)
        _toffee_head(pen, 32, 32, 14, (0.0, 0.2) if symmetric else (-1.0, 0.0))
        pen.squash(squash, 1.0 / squash, 32)
        p.paste(pen)
        return p.finish()
    return sheet(4, 2, 64, 64, frame)


def bear(p, k, dead):
    gummy = (240, 50, 60)
    for j, x in enumerate((26, 40)):
        a = swing(k, 4, 14, j * math.pi)
        p.ellipse(x + a * 0.2, 54, 5, 6, darken(gummy, 0.15))
    p.ellipse(34, 42, 13, 13, gummy)
    p.ellipse(34, 44, 7, 7, lighten(gummy, 0.3))
    p.circle(22, 24, 11, gummy)
    p.circle(28, 13, 4, gummy)
    p.circle(16, 14, 4, darken(gummy, 0.1))
    p.ellipse(14, 27, 5, 4, lighten(gummy, 0.35))
    p.circle(11, 26, 1.6, (120, 20, 30))
    p.line([(24, 36), (14, 42)], gummy, 4)
    p.ellipse(20, 18, 3, 1.6, lighten(gummy, 0.7))
    p.eye(19, 22, 2.8, dead=dead)


def wand_end():
    """The tip of a wand reaching to the right; the game mirrors it for one reaching left."""
    def frame(i):
        p = Pen(32, 32)
        turn = i * 45 / 2
        p.line([(0, 16), (10, 16)], (250, 250, 250), 6)
        p.star(18, 16, 12, 5, 6, (250, 80, 160), turn=turn)
        p.star(18, 16, 7, 3, 6, (255, 220, 240), turn=turn + 30)
        return p.finish(margin=0)
    return sheet(4, 2, 32, 32, frame)


def wand_tile():
    """One piece of the shaft: a white stick with pink stripes that crawl along as it moves."""
    def frame(i):
        p = Pen(32, 32)
        p.rect(0, 11, 32, 21, (250, 250, 250))
        for n in range(-1, 4):
            x = n * 10 + (i % 8) * 10 / 8
            p.poly([(x, 21), (x + 4, 21), (x + 8, 11), (x + 4, 11)], (250, 80, 160))
        p.rect(0, 12, 32, 13.5, (255, 255, 255))
        return p.finish(margin=0)
    return sheet(4, 2, 32, 32, frame)


def _cake_king(p, k, dead=False):
    c = 64
    squash = (0, 2, 4, 2)[k]
    if dead:
        p.ellipse(c, 112, 50, 12, (250, 230, 200))
        p.ellipse(c, 104, 40, 10, PINK)
        p.circle(c + 30, 96, 7, (220, 20, 40))
        p.dead_eye(c - 10, 104, 4)
        p.dead_eye(c + 10, 104, 4)
        return
    top = 34 + squash
    p.rect(c - 44, top + 30, c + 44, 122, (240, 200, 140), radius=6)
    p.rect(c - 44, top + 56, c + 44, top + 64, (150, 80, 40))
    p.rect(c - 38, top, c + 38, top + 34, (250, 230, 210), radius=6)
    for x in range(-36, 40, 12):
        p.ellipse(c + x, top + 30 + (x % 24) * 0.2, 5, 8, PINK)
    p.rect(c - 38, top - 2, c + 38, top + 8, PINK, radius=4)
    p.circle(c, top - 8, 8, (220, 20, 40))
    p.line([(c, top - 15), (c + 6, top - 24)], (90, 140, 40), 2)
    p.poly([(c - 26, top - 4), (c - 26, top - 24), (c - 16, top - 14), (c - 8, top - 28), (c + 0, top - 18),
            (c + 8, top - 28), (c + 16, top - 14), (c + 26, top - 24), (c + 26, top - 4)], (250, 200, 40))
    for dx in (-14, 14):
        p.eye(c + dx, top + 18, 7, (0.0, 0.3))
        p.line([(c + dx - 9, top + 8 - (dx > 0) * 0), (c + dx + 9, top + 12)] if dx < 0 else
               [(c + dx - 9, top + 12), (c + dx + 9, top + 8)], (120, 40, 30), 2.5)
    p.ellipse(c, top + 48, 16, 6 + (k % 2) * 3, (140, 30, 40))
    p.rect(c - 10, top + 43, c + 10, top + 47, WHITE)


MAKERS = {
    "caramel/mm_run": mm_run,
    "caramel/mm_death": mm_death,
    "caramel/gum": lambda: walker(gum),
    "caramel/angel": lambda: walker(angel),
    "caramel/milk": milk,
    "caramel/milk_small": milk_small,
    "caramel/caramel_head": caramel_head,
    "caramel/bear": lambda: walker(bear),
    "caramel/wand_end": wand_end,
    "caramel/wand_tile": wand_tile,
}
MAKERS.update(boss_sheets("caramel/", "boss_move", "boss_dead", _cake_king))
MAKERS.update(runner_sheets("caramel/", "caramel", _caramel_walk, _caramel_die, walk_frames=16,
                            extra={"_attack1": _caramel_attack,
                                   "_attack2": lambda p, i: _caramel_attack(p, i + 4)}))
