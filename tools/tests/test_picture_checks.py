# The animation check must catch a sheet whose neighbouring frames are nearly alike, and leave alone
# sheets that are not animations.
import unittest

from PIL import Image, ImageDraw

from datacheck import tree
from datagen.inventory import Picture


def sheet(frames, size=16):
    """A one-row sheet; each frame is a list of (x0, y0, x1, y1, colour) boxes on black."""
    img = Image.new("RGB", (size * len(frames), size))
    d = ImageDraw.Draw(img)
    for k, boxes in enumerate(frames):
        for x0, y0, x1, y1, colour in boxes:
            d.rectangle([k * size + x0, y0, k * size + x1, y1], fill=colour)
    return img


BODY = (2, 2, 13, 13, (200, 80, 40))
CASES = [
    ("a body that moves", [[BODY], [(4, 2, 15, 13, (200, 80, 40))]], None),
    ("one pixel changed", [[BODY], [BODY, (5, 5, 5, 5, (40, 40, 200))]], "frames 0 and 1"),
    ("a tone too faint to see", [[BODY], [(2, 2, 13, 13, (210, 90, 50))]], "frames 0 and 1"),
    ("the last pair alike", [[BODY], [(2, 2, 8, 8, (250, 250, 250))], [(2, 2, 8, 8, (250, 250, 250))]],
     "frames 1 and 2"),
    # Frames a sheet leaves unused are blank; they are no step of the animation.
    ("unused blank frames at the end", [[BODY], [], []], None),
]


class AnimationCheckTest(unittest.TestCase):
    def run_check(self, path, frames):
        img = sheet(frames)
        pic = Picture(path, img.size, (len(frames), 1), frame=(16, 16))
        report = tree.Report()
        tree.check_animation(pic, img, report)
        return report.failures

    def test_cases(self):
        for name, frames, expected in CASES:
            with self.subTest(name):
                failures = self.run_check("insect/creature", frames)
                if expected is None:
                    self.assertEqual(failures, [])
                else:
                    self.assertTrue(any(expected in f for f in failures), failures)

    def test_tile_sets_are_no_animation(self):
        self.assertEqual(self.run_check("insect/tiles", [[BODY], [BODY]]), [])


if __name__ == "__main__":
    unittest.main()
