# The hero's movement numbers shared with the game's tests, and what they mean for a climb in map rows.
import os

INI = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "hero_motion.ini")


def read(path=INI):
    values = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                key, _, value = line.partition("=")
                values[key.strip()] = float(value)
    return values


def simulate_rise(step_seconds, speed, held, speed_unit=100.0):
    """The rise of a jump by the hero's rules: each step first tests the limit, then rises one step."""
    step = step_seconds * speed_unit * speed
    height, factor, steps = 0.0, 1.0, 0
    while True:
        if height > 48 and held:
            factor = 2.0
        if height >= 64 * factor:
            return height, steps
        height += step
        steps += 1


class Reach:
    """How many map rows a climb move can rise, and how many columns a jump can drift."""

    def __init__(self, m):
        tile = m["tile"]
        self.tap_rows = int((m["tapped_jump"] + m["land_window"]) // tile)
        self.held_rows = int((m["held_jump"] + m["land_window"]) // tile)
        self.rainbow_rows = int((m["rainbow_jump_base"] + m["held_jump"] + m["land_window"]) // tile)
        held_steps = m["held_jump"] / m["walk_step"]
        self.drift_columns = int(m["jump_drift_step"] * held_steps // tile)
        # The centre of a thrown rainbow, in columns ahead of the thrower's column.
        self.throw = m["rainbow_throw"] / tile
        self.tile = tile


def reach(path=INI):
    return Reach(read(path))


def simulate_straight_jump(rise_rows, held, step_seconds, speed=1.5, lift=0.0, tile=32, max_steps=2000):
    """A straight jump by the hero's own rules (crouch, rise, come down, the ground test and the snap to
    the row), from a floor with one more floor rise_rows above it: True when the hero lands on the upper
    floor. lift starts the jump that many pixels above the lower floor (the top of a rainbow's arc)."""
    stand_row = 40
    floors = {stand_row + 1, stand_row + 1 - rise_rows}

    def free_below(y, prev_y):
        # The ground test with the hero's radius of 32 pixels (the tile size here too).
        row = int(y // tile)
        if abs(int(prev_y - y)) >= 32:
            row2 = int(prev_y // tile)
            solid = [r for r in range(min(row, row2), max(row, row2)) if r in floors]
            if not solid:
                return True
            row = solid[0]
        else:
            row += 1
            if row not in floors:
                return True
        h = (y + 32) - row * 32
        return 0.5 * 32 < h < 32

    step = step_seconds * 100 * speed
    y = stand_row * tile - lift
    prev_y = y
    status, dir_, crouch = "jump_start", 3, -1
    height, rising, factor = 0.0, True, 1.0
    for _ in range(max_steps):
        free = free_below(y, prev_y)
        prev_y = y
        if not free and dir_ != 3:
            y = int(y // 32) * 32
        if status == "stand":
            return abs(y - (stand_row - rise_rows) * tile) < 1
        if status == "jump_start":
            height, rising, factor, dir_ = 0.0, True, 1.0, 3
            if crouch > 1:
                status = "rise"
            else:
                crouch += 1
            continue
        if height > 48 and held:
            factor = 2.0
        if height >= 64 * factor:
            rising = False
        if not rising and not free:
            status, dir_ = "stand", 2
            continue
        if rising:
            y -= step
            height += step
            dir_ = 3
        else:
            y += step
            height -= step
            dir_ = 4
    return False
