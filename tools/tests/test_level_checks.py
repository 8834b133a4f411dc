# The level check must reject the faults that make a level fail in the game; each case breaks one thing
# in an otherwise good small level.
import os
import tempfile
import unittest

from datacheck import motion, tree

FLOOR = "|" + "X" * 18 + "|"
OPEN = "|" + "." * 18 + "|"
LEDGE = "|.OPPPPPPPPPPPPPPR.|"


def good_rows():
    rows = [OPEN] * 13
    rows[12] = FLOOR
    rows[9] = rows[6] = LEDGE
    return rows


def level_text(world="insect", rows=None, blocks=("{\nwater\nspeed=10\n}",), hero="{\nhero\nx=3\ny=11\n}"):
    rows = good_rows() if rows is None else rows
    return "[\n%s\n\n%s\n%s\n#\n%s\n#\n]\n" % (world, "\n".join(blocks), hero, "\n".join(rows))


def with_row(k, row, rows=None):
    rows = good_rows() if rows is None else rows
    rows[k] = row
    return rows


def tall(**args):
    """A level two screens high, ledges every three rows: its upper screen is out of the first view."""
    rows = [OPEN] * 30
    rows[29] = FLOOR
    for k in range(26, 2, -3):
        rows[k] = LEDGE
    for k, text in args.pop("rows_at", ()):
        rows[k] = text
    return dict(rows=rows, hero="{\nhero\nx=3\ny=28\n}", **args)


def with_ledges(*rows_and_texts):
    """An open room on the floor with ledges on the given rows."""
    rows = [OPEN] * 13
    rows[12] = FLOOR
    for k, text in rows_and_texts:
        rows[k] = text
    return rows


LONG = "Hold Up to jump high"


def hint(x, y, text="Hi", font="hint_font"):
    return "{\npopup_hints\nx=%s\ny=%s\ntext=%s\nfont_name=%s\n}" % (x, y, text, font)


CASES = [
    ("a good level", dict(), None),
    ("the last pair of a block without its line break",
     dict(blocks=("{\nwater\nspeed=10}",)), "lost key=value"),
    ("a row one cell too long", dict(rows=with_row(4, OPEN + ".")), "unequal length"),
    ("a hero in mid-air", dict(hero="{\nhero\nx=10\ny=3\n}"), "does not start on the ground"),
    ("no hero", dict(hero=""), "no hero block"),
    ("a six-row gap, climbed from a rainbow's top", dict(rows=with_row(9, OPEN)), None),
    # Five rows is more than a held jump, so only a rainbow thrown from the floor climbs it.
    ("a step that takes a rainbow", dict(rows=with_ledges((7, LEDGE), (4, LEDGE))), None),
    # Eight rows is one more than a rainbow and a held jump from its top.
    ("a step higher than the hero's highest climb", dict(rows=with_ledges((4, LEDGE))), "cannot climb"),
    # From a one-cell ledge against the wall there is no floor to walk onto a rainbow from.
    ("a rainbow step from a ledge too narrow to throw from",
     dict(rows=with_ledges((9, "|O.................|"), (4, "|OPPPPPPPR.........|")),
          hero="{\nhero\nx=1\ny=8\n}"), "cannot climb"),
    ("a goal above a ceiling",
     dict(rows=with_row(5, "|" + "|" * 18 + "|")), "cannot climb"),
    ("a block name that is no type", dict(blocks=("{\nspaceship\nx=2\ny=2\n}",)), "not an object type"),
    ("an object inside the wall", dict(blocks=("{\npopup_hints\nx=0.5\ny=4\n}",)), "inside a wall"),
    ("a hole in the floor", dict(rows=with_row(12, "|XXXXX.XXXXXXXXXXXX|")), "bottom row is open"),
    ("a world without a folder", dict(world="moon"), "not a world folder"),
    ("a blocked top row", dict(rows=with_row(0, "|....XX............|")), "top two rows"),
    ("a monster of another world whose sheet is not mapped",
     tall(world="piratic", blocks=("{\ncpillar\nx=5\ny=7\n}",)), "cannot find"),
    ("the same monster at home", tall(blocks=("{\ncpillar\nx=5\ny=7\n}",)), None),
    ("a mapped sheet found from any world", tall(blocks=("{\ngull\nx=5\ny=4\n}",)), None),
    ("a missile placed by the level", dict(blocks=("{\ndynamite\nx=5\ny=8\n}",)), "made in play"),
    ("a chest item placed by the level", dict(blocks=("{\ncasket_400_cherry\nx=5\ny=8\n}",)), "made in play"),
    ("a flood warning placed by the level",
     dict(blocks=("{\nshow_label\nx=5\ny=8\nsprite_name=info_hurry_up\n}",)), "flood warning"),
    ("a monster beside the hero at the start", tall(blocks=("{\ncpillar\nx=5\ny=25\n}",)), "first screen"),
    ("a monster out of the hero's way",
     tall(blocks=("{\ncpillar\nx=9\ny=0\n}",), rows_at=[(2, "|" + "|" * 18 + "|")]), "out of the hero's way"),
    ("two bosses in one room",
     dict(blocks=("{\nboss_spider\nx=12\ny=4\n}", "{\nmonster_boss_spider\nx=14\ny=4\n}")),
     "bosses in one room"),
    ("a boss beside the hero", dict(blocks=("{\nnecroarch\nx=5\ny=4\n}",)), "within six columns"),
    ("a hint above the first screen", tall(blocks=("{\npopup_hints\nx=3\ny=4\ntext=Hi\n}",)),
     "off the first screen"),
    # Hints: the tall level's ledges on rows 23 and 26 leave a band 64 pixels high, and a hint's text sweeps
    # 40 pixels up from where it starts while it is read.
    ("a hint clear of everything on the first screen", tall(blocks=(hint(2, 25.25),)), None),
    ("a hint that rises into the ledge above it", tall(blocks=(hint(2, 25),)), "the tile at (2, 23)"),
    ("a hint across an item", tall(blocks=(hint(2, 25.25, LONG), "{\n100_light_kebab\nx=5\ny=25\n}")),
     "meets 100_light_kebab"),
    ("a hint where an item's score popup rises", tall(blocks=(hint(2, 25.25), "{\n100_light_kebab\nx=1\ny=25\n}")),
     "the score popup of 100_light_kebab"),
    ("a hint over the hero's head", dict(rows=with_ledges(), blocks=(hint(2, 10.5),)), "meets the hero"),
    ("a hint under the caption", tall(blocks=(hint(2, 22.25), "{\nshow_label\nx=3\ny=28\nsprite_name=hint_rainbow\n}")),
     "meets the caption hint_rainbow"),
    ("a hint in a font the data folder lacks", tall(blocks=(hint(2, 25.25, font="fancy_font"),)), "does not hold"),
]


class LevelCheckTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.data = self.tmp.name
        for rel in ("insect/cpillar.tga", "piratic/gull.tga"):
            os.makedirs(os.path.dirname(os.path.join(self.data, rel)), exist_ok=True)
            open(os.path.join(self.data, rel), "wb").close()
        os.makedirs(os.path.join(self.data, "levels"))

    def tearDown(self):
        self.tmp.cleanup()

    def run_check(self, text, newline="\n"):
        with open(os.path.join(self.data, "levels", "01.lev"), "w", newline=newline) as f:
            f.write(text)
        report = tree.Report()
        tree.check_level(self.data, "levels/01.lev", report, set())
        return report.failures

    def test_cases(self):
        for name, args, expected in CASES:
            with self.subTest(name):
                failures = self.run_check(level_text(**args))
                if expected is None:
                    self.assertEqual(failures, [])
                else:
                    self.assertTrue(any(expected in f for f in failures), failures)

    def test_carriage_returns(self):
        self.assertTrue(any("carriage returns" in f for f in self.run_check(level_text(), "\r\n")))


class HeroMotionTest(unittest.TestCase):
    """The shared movement numbers must be what the hero's rules give at the stated step."""

    def test_jump_heights_follow_the_rules(self):
        m = motion.read()
        self.assertAlmostEqual(m["walk_step"], m["step_seconds"] * m["speed_unit"] * m["walk_speed"])
        self.assertAlmostEqual(m["fall_step"], 2 * m["walk_step"])
        self.assertAlmostEqual(m["jump_drift_step"], m["walk_step"] / 2)
        for held, key in ((False, "tapped_jump"), (True, "held_jump")):
            height, steps = motion.simulate_rise(m["step_seconds"], m["walk_speed"], held)
            self.assertAlmostEqual(height, m[key], places=6)
        self.assertAlmostEqual(m["rainbow_stand"], m["rainbow_radius"] - m["rainbow_inset"])
        self.assertAlmostEqual(m["rainbow_jump_base"], m["rainbow_radius"] + 4)

    def test_rows_hold_for_every_step_the_game_allows(self):
        # The game clamps a step to 1..30 ms; a climb judged at 16 ms must hold at all of them.
        m = motion.read()
        expected = motion.reach()
        for ms in (1, 10, 16, 17, 20, 30):
            tapped, _ = motion.simulate_rise(ms / 1000.0, m["walk_speed"], False)
            held, _ = motion.simulate_rise(ms / 1000.0, m["walk_speed"], True)
            with self.subTest(ms=ms):
                self.assertEqual(int((tapped + m["land_window"]) // m["tile"]), expected.tap_rows)
                self.assertEqual(int((held + m["land_window"]) // m["tile"]), expected.held_rows)
        self.assertEqual((expected.tap_rows, expected.held_rows, expected.rainbow_rows), (2, 4, 7))

    def test_the_rules_step_by_step_land_where_the_rows_say(self):
        # The hero's crouch, rise, fall, ground test and snap, stepped: each reach is met and not beaten.
        m = motion.read()
        reach = motion.reach()
        cases = [("tapped", False, 0.0, reach.tap_rows, 1), ("held", True, 0.0, reach.held_rows, 1),
                 ("held from a rainbow's top", True, m["rainbow_jump_base"], reach.rainbow_rows, 3)]
        for ms in (1, 16, 30):
            for name, held, lift, rows, lowest in cases:
                with self.subTest(name, ms=ms):
                    landed = [motion.simulate_straight_jump(k, held, ms / 1000.0, m["walk_speed"], lift)
                              for k in range(lowest, rows + 2)]
                    self.assertEqual(landed, [True] * (rows + 1 - lowest) + [False])


def level_set(**changes):
    """check_level's results for the twelve levels: per world two climbs needing a rainbow, the first
    starting with a hop, then a boss room; changes replaces the results of some indexes."""
    sequence = []
    for world in ("insect", "piratic", "egypt", "caramel"):
        sequence += [(world, 0, [False, False, True], True), (world, 0, [False, False, True], False),
                     (world, 1, None, None)]
    for index, result in changes.items():
        sequence[int(index[1:])] = result
    return sequence


TEACHING = [
    ("every way up taught", level_set(), None),
    ("a climb that a held jump finishes", level_set(l4=("piratic", 0, [False, True, True], True)),
     "the rainbow is never needed"),
    ("a climb that tapped jumps finish", level_set(l1=("insect", 0, [True, True, True], False)),
     "the held jump is never needed"),
    ("a world whose climbs never start with a hop",
     level_set(l6=("egypt", 0, [False, False, True], False)), "egypt world starts with"),
]


class TeachingTest(unittest.TestCase):
    def test_cases(self):
        for name, sequence, expected in TEACHING:
            with self.subTest(name):
                report = tree.Report()
                tree.check_teaching(sequence, report)
                if expected is None:
                    self.assertEqual(report.failures, [])
                else:
                    self.assertTrue(any(expected in f for f in report.failures), report.failures)


class MetTypesTest(unittest.TestCase):
    def test_spawns_chest_items_and_twins_count(self):
        met = tree.met_types({"fort", "bird", "700_chocolate"}, [0])
        for name in ("dynamite", "dynamite_splinters", "seaman", "monster_bird", "casket_700_chocolate",
                     "casket_10_green_pepper", "casket_60_turnip", "bf_casket", "bubble"):
            self.assertIn(name, met)
        for name in ("gun_kernel", "casket_70_parsnip", "casket_400_cherry", "monster_spider"):
            self.assertNotIn(name, met)

    def test_a_missing_type_is_reported(self):
        report = tree.Report()
        tree.check_met({"hero"}, [], report)
        self.assertTrue(any("never meets" in f and "mouse" in f for f in report.failures))


if __name__ == "__main__":
    unittest.main()
