# Sheet layouts shared by the monsters: walkers with dying frames, runners split over two half-sheets, rows.
import math

from .art import Pen, sheet

DEAD_TURNS = (180, 225, 270, 315)


def _frame(draw, size, *args, **kw):
    p = Pen(size, size)
    draw(p, *args, **kw)
    return p


def walker(draw, rows=2, dying_row=1, extra=None, size=64):
    """A mirrored sheet's file: row 0 the walk facing left, the dying row the creature tumbling with dead eyes.

    draw(p, k, dead) draws walk frame k (0-3) facing left; extra(p, row, k) draws any other row.
    """
    def frame(i):
        row, k = divmod(i, 4)
        if row == 0:
            return _frame(draw, size, k, False).finish()
        if row == dying_row:
            p = _frame(draw, size, k, True)
            p.rotate(DEAD_TURNS[k], size / 2, size / 2)
            return p.finish()
        return _frame(extra, size, row, k).finish()
    return sheet(4, rows, size, size, frame)


def row_of(n, size, draw, outline=True, w=None):
    """n frames of one row; draw(p, k)."""
    w = w or size

    def frame(k):
        p = Pen(w, size)
        draw(p, k)
        return p.finish() if outline else p.finish(outline=None)
    return sheet(n, 1, w, size, frame)


def grid_of(cols, rows, size, draw):
    def frame(i):
        p = Pen(size, size)
        draw(p, i)
        return p.finish()
    return sheet(cols, rows, size, size, frame)


def runner_sheets(folder, base, walk, die, walk_frames=8, extra=None):
    """A runner's half-sheets: two frames a row, two rows a file; the game mirrors each file below itself.

    walk(p, g) draws walk frame g of walk_frames facing left; die(p, k) dying frame k of 4.
    Files hold walk frames in order: <base>_run1 the first four, <base>_run2 the next four, and so on.
    """
    out = {}
    names = ["_run1", "_run2", "_run3", "_run4"][:walk_frames // 4]
    for n, suffix in enumerate(names):
        out[folder + base + suffix] = (lambda n: lambda: sheet(2, 2, 64, 64,
                                                              lambda i: _frame(walk, 64, n * 4 + i).finish()))(n)
    out[folder + base + "_death"] = lambda: sheet(2, 2, 64, 64, lambda i: _frame(die, 64, i).finish())
    for suffix, draw in (extra or {}).items():
        out[folder + base + suffix] = (lambda draw: lambda: sheet(2, 2, 64, 64,
                                                                 lambda i: _frame(draw, 64, i).finish()))(draw)
    return out


def swing(k, n, amplitude, offset=0.0):
    """The angle of a limb at step k of an n-step cycle."""
    return amplitude * math.sin(2 * math.pi * k / n + offset)


def walking_legs(p, hips, length, k, n, colour, width=3.0, amplitude=30, feet=None):
    """Legs from each hip, alternating in phase, with optional feet."""
    for j, (x, y) in enumerate(hips):
        a = math.radians(swing(k, n, amplitude, math.pi * j))
        fx, fy = x + length * math.sin(a), y + length * math.cos(a)
        p.line([(x, y), (fx, fy)], colour, width)
        if feet:
            p.ellipse(fx - 1.5, fy, width * 0.9, width * 0.6, feet)


def boss_sheets(folder, move_name, dead_name, draw):
    """A boss's walking sheet (2 x 2 frames of 128) and its one dead picture; draw(p, k, dead)."""
    return {
        folder + move_name: lambda: grid_of(2, 2, 128, lambda p, i: draw(p, i, False)),
        folder + dead_name: lambda: grid_of(1, 1, 128, lambda p, i: draw(p, 0, True)),
    }
