# The level check must reject the faults that make a level fail in the game; each case breaks one thing
# in an otherwise good small level.
import os
import tempfile
import unittest

from datacheck import tree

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


def with_row(k, row):
    rows = good_rows()
    rows[k] = row
    return rows


CASES = [
    ("a good level", dict(), None),
    ("the last pair of a block without its line break",
     dict(blocks=("{\nwater\nspeed=10}",)), "lost key=value"),
    ("a row one cell too long", dict(rows=with_row(4, OPEN + ".")), "unequal length"),
    ("a hero in mid-air", dict(hero="{\nhero\nx=10\ny=3\n}"), "does not start on the ground"),
    ("no hero", dict(hero=""), "no hero block"),
    ("platforms too far apart", dict(rows=with_row(9, OPEN)), "cannot climb"),
    ("a goal above a ceiling",
     dict(rows=with_row(5, "|" + "|" * 18 + "|")), "cannot climb"),
    ("a block name that is no type", dict(blocks=("{\nspaceship\nx=2\ny=2\n}",)), "not an object type"),
    ("an object inside the wall", dict(blocks=("{\npopup_hints\nx=0.5\ny=4\n}",)), "inside a wall"),
    ("a hole in the floor", dict(rows=with_row(12, "|XXXXX.XXXXXXXXXXXX|")), "bottom row is open"),
    ("a world without a folder", dict(world="moon"), "not a world folder"),
    ("a blocked top row", dict(rows=with_row(0, "|....XX............|")), "top two rows"),
    ("a monster of another world whose sheet is not mapped",
     dict(world="piratic", blocks=("{\ncpillar\nx=5\ny=8\n}",)), "cannot find"),
    ("the same monster at home", dict(blocks=("{\ncpillar\nx=5\ny=8\n}",)), None),
    ("a mapped sheet found from any world", dict(blocks=("{\ngull\nx=5\ny=4\n}",)), None),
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


if __name__ == "__main__":
    unittest.main()
