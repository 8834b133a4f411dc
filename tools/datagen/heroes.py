# The two heroes (stand, run, jump, death), the wings of flight and both heroes' rainbow growth frames.
import math

from PIL import Image, ImageDraw

from .art import BLACK, Pen, darken, floor_opaque, mirrored, sheet

SKIN = (255, 206, 164)
BOY = dict(top=(214, 44, 44), legs=(44, 78, 170), shoes=(120, 70, 40), hat=(40, 110, 230), hair=(120, 72, 30))
GIRL = dict(top=(236, 84, 170), legs=SKIN, shoes=(200, 30, 60), hat=(255, 240, 90), hair=(236, 128, 40))


def _limb(p, x0, y0, length, angle_deg, colour, width):
    a = math.radians(angle_deg)
    x1, y1 = x0 + length * math.sin(a), y0 + length * math.cos(a)
    p.line([(x0, y0), (x1, y1)], colour, width)
    return x1, y1


def _hero(p, look, girl, leg_a=(0, 0), arm_a=(20, -20), bob=0.0, blink=False, dead=False, arms_up=False,
          tuck=0.0):
    """One hero facing left in a 64 x 64 frame, feet on the bottom row."""
    c = GIRL if girl else BOY
    y = bob
    hip = (32, 44 + y)
    leg_len = 16 - tuck * 6
    # Far leg and arm first, a shade darker, so the pose reads in depth.
    for k, shade in ((1, 0.25), (0, 0.0)):
        colour = darken(c["legs"], shade)
        fx, fy = _limb(p, hip[0] + (2 if k else -1), hip[1], leg_len, leg_a[k] + tuck * 40, colour, 5)
        p.ellipse(fx - 3, fy + 1, 5, 2.6, darken(c["shoes"], shade))
    if girl:
        # A flared dress with a darker hem.
        p.poly([(25, 29 + y), (39, 29 + y), (44, 46 + y), (20, 46 + y)], c["top"])
        p.rect(20, 44 + y, 45, 47 + y, darken(c["top"], 0.3))
    else:
        p.rect(24, 28 + y, 40, 45 + y, c["top"], radius=4)
        p.rect(24, 41 + y, 40, 46 + y, c["legs"], radius=2)
    shoulder = (32, 31 + y)
    for k, shade in ((1, 0.3), (0, 0.0)):
        a = (160 + 10 * k) if arms_up else arm_a[k]
        hx, hy = _limb(p, shoulder[0] + (3 if k else -2), shoulder[1], 12, a, darken(c["top"], shade), 4)
        p.circle(hx, hy, 2.4, darken(SKIN, shade))
    # Head, hair and hat; the cap's visor and the ponytail show which way the hero looks.
    hx, hy = 31, 18 + y
    if girl:
        p.ellipse(hx + 11, hy + 2, 5, 8, c["hair"])
        p.circle(hx + 14, hy + 9, 3.5, c["hair"])
    p.circle(hx, hy, 10, SKIN)
    if girl:
        p.pie(hx, hy, 10.5, 180, 360, c["hair"])
        p.poly([(hx + 4, hy - 2), (hx + 11, hy - 2), (hx + 10, hy + 6)], c["hair"])
        p.circle(hx + 5, hy - 10, 3.2, c["hat"])
        p.circle(hx + 9, hy - 8, 3.2, c["hat"])
    else:
        p.pie(hx, hy - 1, 11, 180, 360, c["hat"])
        p.ellipse(hx - 11, hy - 1.5, 7, 2.4, darken(c["hat"], 0.2))
        p.rect(hx + 6, hy - 2, hx + 10, hy + 4, c["hair"])
    ex, ey = hx - 5, hy + 1
    if dead:
        p.dead_eye(ex, ey, 2.5)
    elif blink:
        p.line([(ex - 3, ey), (ex + 3, ey)], (40, 30, 30), 1.2)
    else:
        p.eye(ex, ey, 3.2, look)
    p.circle(hx - 10, hy + 3, 1.6, darken(SKIN, 0.12))
    mouth = (hx - 6, hy + 6)
    if dead:
        p.ellipse(mouth[0], mouth[1], 2, 1.6, (150, 40, 40))
    else:
        p.line([(mouth[0] - 2, mouth[1]), (mouth[0] + 2, mouth[1] + 0.5)], (150, 40, 40), 1.2)


def _frame(girl, **kw):
    p = Pen(64, 64)
    _hero(p, (-1.0, 0.0), girl, **kw)
    return p.finish()


def _facing_pair(frames_left):
    """Left-facing frames and their mirrors for the right-facing half."""
    return frames_left, [mirrored(f) for f in frames_left]


def _stand(girl):
    left = [_frame(girl, bob=b, blink=(k == 2)) for k, b in enumerate((0.0, 0.6, 1.0, 0.6))]
    left, right = _facing_pair(left)
    frames = left + right
    return sheet(4, 4, 64, 64, lambda i: frames[i] if i < 8 else None)


def _run_pose(girl, k):
    t = k / 8.0 * 2 * math.pi
    swing = 38 * math.sin(t)
    return _frame(girl, leg_a=(swing, -swing), arm_a=(-swing * 0.9, swing * 0.9), bob=-abs(math.sin(t)) * 1.5)


def _run(girl):
    left, right = _facing_pair([_run_pose(girl, k) for k in range(8)])
    frames = left + right
    return sheet(4, 4, 64, 64, lambda i: frames[i])


def _jump(girl):
    def crouch(depth):
        p = Pen(64, 64)
        _hero(p, (-1.0, 0.2), girl, leg_a=(-30, 30), arm_a=(30, -30), bob=depth, tuck=0.3)
        return p.finish()

    def rise(k):
        return _frame(girl, leg_a=(-20 - 10 * k, 25), arms_up=True, tuck=0.5 - 0.2 * k)

    def fall(k):
        wave = 12 * math.sin(k * math.pi / 2)
        return _frame(girl, leg_a=(15 + wave, -10 - wave), arm_a=(140 + wave, 150 - wave), bob=-2)

    crouch_l = [crouch(3), crouch(5)]
    rise_l = [rise(0), rise(1)]
    fall_l = [fall(k) for k in range(4)]
    m = [mirrored(f) for f in crouch_l + rise_l]
    frames = crouch_l + rise_l + m + fall_l + [mirrored(f) for f in fall_l]
    return sheet(4, 4, 64, 64, lambda i: frames[i])


def _death(girl):
    def frame(k):
        p = Pen(64, 64)
        _hero(p, (0.0, -1.0), girl, arm_a=(150, -150), leg_a=(20, -20), dead=True)
        # Spins over onto its back, then lies still under circling stars.
        p.rotate(min(k, 4) * 45 % 360 if k < 4 else 90, 32, 40)
        if k >= 4:
            p.squash(1.0, 1.0)
        for s in range(3):
            a = k * 0.8 + s * 2.1
            p.star(32 + 14 * math.cos(a), 14 + 5 * math.sin(a), 4, 1.8, 5, (255, 230, 60))
        return p.finish()

    frames = [frame(k) for k in range(8)]
    return sheet(4, 2, 64, 64, lambda i: frames[i])


def _wings():
    """Wings of a hero facing right: the root at the frame's right edge, the feathers reaching left."""
    def frame(k):
        p = Pen(64, 64)
        lift = (-25, -8, 10, -8)[k]
        root = (58, 30)
        for n in range(5):
            a = math.radians(195 + lift + n * 14)
            length = 40 - n * 5
            tip = (root[0] + length * math.cos(a), root[1] + length * math.sin(a))
            colour = (255, 255, 255) if n % 2 == 0 else (220, 232, 255)
            p.line([root, tip], colour, 7 - n * 0.6)
        p.circle(root[0], root[1], 5, (255, 246, 210))
        return p.finish()

    frames = [frame(k) for k in range(4)]
    return sheet(4, 2, 64, 64, lambda i: frames[i % 4])


BOY_BANDS = [(230, 40, 40), (250, 140, 30), (250, 230, 40), (60, 200, 60), (50, 120, 240), (80, 60, 200),
             (160, 70, 220)]
GIRL_BANDS = [(255, 120, 180), (255, 176, 140), (255, 238, 150), (160, 240, 170), (150, 210, 255),
              (190, 170, 255), (230, 160, 255)]


def _rainbow(bands, k):
    """Growth stage k of a rainbow thrown to the right: a half ring of radius 80 grown from its left end."""
    w, h = 160, 80
    big = 4
    img = Image.new("RGB", (w * big, h * big), BLACK)
    d = ImageDraw.Draw(img)
    cx, cy = 80 * big, 80 * big
    outer = 78
    band = 2.2
    d.ellipse([cx - (outer + 1) * big, cy - (outer + 1) * big, cx + (outer + 1) * big, cy + (outer + 1) * big],
              fill=(255, 255, 255))
    for n, colour in enumerate(bands):
        r = (outer - n * band) * big
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=colour)
    r = (outer - len(bands) * band) * big
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255))
    r -= 1 * big
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=BLACK)
    img = img.resize((w, h), Image.BOX)
    if k < 4:
        grown = (k + 1) * 40
        ImageDraw.Draw(img).rectangle([grown, 0, w, h], fill=BLACK)
    else:
        d2 = ImageDraw.Draw(img)
        for x, y in ((30, 30), (80, 4), (128, 26)):
            d2.line([(x - 3, y), (x + 3, y)], fill=(255, 255, 255))
            d2.line([(x, y - 3), (x, y + 3)], fill=(255, 255, 255))
    return floor_opaque(img)


MAKERS = {
    "default/boy_ss": lambda: _stand(False),
    "default/boy_run": lambda: _run(False),
    "default/boy_jump": lambda: _jump(False),
    "default/boy_death": lambda: _death(False),
    "default/girl_ss": lambda: _stand(True),
    "default/girl_run": lambda: _run(True),
    "default/girl_jump": lambda: _jump(True),
    "default/girl_death": lambda: _death(True),
    "default/boy_winds": _wings,
}
for _k in range(5):
    MAKERS["default/r%04d" % _k] = (lambda k: lambda: _rainbow(BOY_BANDS, k))(_k)
    MAKERS["default/s%04d" % _k] = (lambda k: lambda: _rainbow(GIRL_BANDS, k))(_k)
