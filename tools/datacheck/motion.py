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
