# The window's icon: a rainbow over a wrapped toffee, a 24-bit BMP whose black background the window shows
# as transparent.
import os

from .art import Pen
from .items import RAINBOW

ICON_FILE = "mainicon.bmp"
SIZE = 48
TOFFEE = (214, 140, 60)
WRAPPER = (250, 226, 120)


def icon():
    pen = Pen(SIZE, SIZE)
    for k, colour in enumerate(RAINBOW.values()):
        pen.arc(24, 27, 22 - 2 * k, 180, 360, colour, 2.2)
    pen.poly([(14, 38), (3, 31), (3, 45)], WRAPPER)
    pen.poly([(34, 38), (45, 31), (45, 45)], WRAPPER)
    pen.shaded_ball(24, 38, 10, TOFFEE)
    return pen.finish()


def write(out):
    """Writes the icon into the data folder OUT and returns its name there."""
    icon().save(os.path.join(out, ICON_FILE), "BMP")
    return ICON_FILE
