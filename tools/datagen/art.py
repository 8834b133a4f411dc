# Drawing toolkit shared by every picture: a supersampled pen, the keyed-colour rules, sheets and file writers.
import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageOps

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
SANS = os.path.join(FONT_DIR, "DejaVuSans.ttf")
CONDENSED_BOLD = os.path.join(FONT_DIR, "DejaVuSansCondensed-Bold.ttf")
SERIF_BOLD = os.path.join(FONT_DIR, "DejaVuSerif-Bold.ttf")

BLACK = (0, 0, 0)
# Dark enough to read as an outline, bright enough that the 16-bit colour key never swallows it.
OUTLINE = (30, 24, 38)
# Pixels darker than this in every channel count as background and become the colour key.
KEY_THRESHOLD = 20
# Every opaque channel is raised to at least this, so no drawn pixel packs to the key colour.
OPAQUE_FLOOR = 16
JPEG_FLOOR = 40

_font_cache = {}


def font(path, size):
    key = (path, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, size)
    return _font_cache[key]


def clamp(v, lo=0, hi=255):
    return max(lo, min(hi, int(round(v))))


def mix(a, b, t):
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def lighten(c, t=0.4):
    return mix(c, (255, 255, 255), t)


def darken(c, t=0.4):
    return mix(c, (0, 0, 0), t)


def opaque_mask(img):
    """The pixels that are not background: some channel reaches the key threshold."""
    r, g, b = img.split()
    brightest = ImageChops.lighter(ImageChops.lighter(r, g), b)
    return brightest.point(lambda v: 255 if v >= KEY_THRESHOLD else 0)


def floor_opaque(img, mask=None):
    """Background pixels become pure black; every other pixel gets each channel raised to the floor."""
    img = img.convert("RGB")
    if mask is None:
        mask = opaque_mask(img)
    raised = img.point(lambda v: max(v, OPAQUE_FLOOR))
    return Image.composite(raised, Image.new("RGB", img.size, BLACK), mask)


def floor_all(img, floor=OPAQUE_FLOOR):
    """For opaque pictures with no colour key: every channel at least the floor."""
    return img.convert("RGB").point(lambda v: max(v, floor))


def clear_margin(img, margin=1):
    """Black border: the alpha-mapped draw makes a picture's outermost pixels transparent anyway."""
    if margin <= 0:
        return img
    w, h = img.size
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, margin - 1], fill=BLACK)
    d.rectangle([0, h - margin, w - 1, h - 1], fill=BLACK)
    d.rectangle([0, 0, margin - 1, h - 1], fill=BLACK)
    d.rectangle([w - margin, 0, w - 1, h - 1], fill=BLACK)
    return img


class Pen:
    """Draws in frame coordinates on a supersampled RGBA canvas; finish() gives the keyed RGB frame."""

    def __init__(self, w, h, scale=4):
        self.w, self.h, self.s = w, h, scale
        self.img = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def _p(self, pts):
        s = self.s
        return [(x * s, y * s) for x, y in pts]

    @staticmethod
    def _c(colour):
        return tuple(colour[:3]) + (255,) if len(colour) == 3 else tuple(colour)

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=1):
        s = self.s
        box = [(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s]
        self.d.ellipse(box, fill=self._c(fill) if fill else None,
                       outline=self._c(outline) if outline else None, width=max(1, int(width * s)))

    def circle(self, cx, cy, r, fill, outline=None, width=1):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def ring(self, cx, cy, r, colour, width):
        self.ellipse(cx, cy, r, r, None, colour, width)

    def rect(self, x0, y0, x1, y1, fill, radius=0):
        s = self.s
        box = [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1]
        if radius:
            self.d.rounded_rectangle(box, radius=radius * s, fill=self._c(fill))
        else:
            self.d.rectangle(box, fill=self._c(fill))

    def poly(self, pts, fill):
        self.d.polygon(self._p(pts), fill=self._c(fill))

    def line(self, pts, fill, width=1.0):
        self.d.line(self._p(pts), fill=self._c(fill), width=max(1, int(round(width * self.s))), joint="curve")
        r = width / 2
        for x, y in (pts[0], pts[-1]):
            self.circle(x, y, r, fill)

    def arc(self, cx, cy, r, start, end, colour, width):
        s = self.s
        box = [(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s]
        self.d.arc(box, start, end, fill=self._c(colour), width=max(1, int(width * s)))

    def pie(self, cx, cy, r, start, end, fill):
        s = self.s
        box = [(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s]
        self.d.pieslice(box, start, end, fill=self._c(fill))

    def text(self, x, y, s, size, fill, path=BOLD, anchor="mm", stroke=0, stroke_fill=OUTLINE):
        f = font(path, int(size * self.s))
        self.d.text((x * self.s, y * self.s), s, font=f, fill=self._c(fill), anchor=anchor,
                    stroke_width=int(stroke * self.s), stroke_fill=self._c(stroke_fill))

    def star(self, cx, cy, r_out, r_in, points, fill, turn=-90.0):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(turn + i * 180.0 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.poly(pts, fill)

    def shaded_ball(self, cx, cy, r, colour, shine=True):
        self.circle(cx, cy, r, darken(colour, 0.25))
        self.circle(cx - r * 0.12, cy - r * 0.12, r * 0.82, colour)
        if shine:
            self.ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.2, lighten(colour, 0.7))

    def eye(self, cx, cy, r, look=(-1.0, 0.0), white=(250, 250, 250), pupil=(24, 20, 30), dead=False,
            dead_colour=OUTLINE):
        """An eye whose pupil sits toward the look direction: the facing cue of every creature.
        A dead creature gets a cross instead."""
        if dead:
            self.dead_eye(cx, cy, r * 0.8, dead_colour)
            return
        self.circle(cx, cy, r, white)
        self.circle(cx + look[0] * r * 0.45, cy + look[1] * r * 0.45, r * 0.55, pupil)
        self.circle(cx + look[0] * r * 0.45 - r * 0.18, cy + look[1] * r * 0.45 - r * 0.2, r * 0.18,
                    (255, 255, 255))

    def dead_eye(self, cx, cy, r, colour=(30, 24, 38)):
        self.line([(cx - r, cy - r), (cx + r, cy + r)], colour, r * 0.5)
        self.line([(cx - r, cy + r), (cx + r, cy - r)], colour, r * 0.5)

    def rotate(self, degrees, cx=None, cy=None):
        cx = self.w / 2 if cx is None else cx
        cy = self.h / 2 if cy is None else cy
        self.img = self.img.rotate(degrees, resample=Image.BICUBIC, center=(cx * self.s, cy * self.s))
        self.d = ImageDraw.Draw(self.img)

    def flip_vertical(self):
        self.img = ImageOps.flip(self.img)
        self.d = ImageDraw.Draw(self.img)

    def mirror(self):
        self.img = ImageOps.mirror(self.img)
        self.d = ImageDraw.Draw(self.img)

    def squash(self, sx, sy, anchor_y=None):
        """Scales the drawing about the frame's centre column and the given row (the feet by default)."""
        anchor_y = self.h if anchor_y is None else anchor_y
        W, H = self.img.size
        nw, nh = max(1, int(W * sx)), max(1, int(H * sy))
        small = self.img.resize((nw, nh), Image.BICUBIC)
        out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        ox = (W - nw) // 2
        oy = int(anchor_y * self.s - anchor_y * self.s * sy)
        out.paste(small, (ox, oy), small)
        self.img = out
        self.d = ImageDraw.Draw(self.img)

    def paste(self, other, dx=0, dy=0):
        """Draws another pen's canvas over this one, shifted in frame pixels."""
        self.img.alpha_composite(other.img, (int(dx * self.s), int(dy * self.s)))

    def coverage(self):
        small = self.img.convert("RGBa").reduce(self.s).convert("RGBA")
        alpha = small.split()[3].point(lambda a: 255 if a >= 110 else 0)
        return small.convert("RGB"), alpha

    def finish(self, outline=OUTLINE, margin=1):
        """The frame as the game wants it: shapes with a dark outline, black background, no near-black fill."""
        rgb, alpha = self.coverage()
        if outline is not None:
            grown = alpha.filter(ImageFilter.MaxFilter(3))
            edge = ImageChops.subtract(grown, alpha)
            rgb = Image.composite(Image.new("RGB", rgb.size, outline), rgb, edge)
            alpha = grown
        out = floor_opaque(rgb, alpha)
        return clear_margin(out, margin)


def sheet(cols, rows, fw, fh, frame_fn):
    """A picture of cols x rows frames; frame_fn(i) returns frame i as an RGB image of fw x fh."""
    img = Image.new("RGB", (cols * fw, rows * fh), BLACK)
    for i in range(cols * rows):
        f = frame_fn(i)
        if f is not None:
            img.paste(f, ((i % cols) * fw, (i // cols) * fh))
    return img


def mirrored(img):
    return ImageOps.mirror(img)


def stack(images):
    """Frames side by side in one row."""
    w = sum(i.size[0] for i in images)
    h = max(i.size[1] for i in images)
    out = Image.new("RGB", (w, h), BLACK)
    x = 0
    for i in images:
        out.paste(i, (x, 0))
        x += i.size[0]
    return out


def vertical_gradient(w, h, stops):
    """stops: list of (t, colour) with t from 0 (top) to 1 (bottom)."""
    col = Image.new("RGB", (1, h))
    px = col.load()
    for y in range(h):
        t = y / max(1, h - 1)
        for k in range(len(stops) - 1):
            t0, c0 = stops[k]
            t1, c1 = stops[k + 1]
            if t0 <= t <= t1:
                px[0, y] = mix(c0, c1, (t - t0) / max(1e-9, t1 - t0))
                break
    return col.resize((w, h), Image.NEAREST)


def text_image(s, size, fill, path=BOLD, stroke=2, stroke_fill=OUTLINE, pad=4, fill_bottom=None):
    """A keyed caption: filled letters (optionally a top-to-bottom gradient) with a dark rim."""
    f = font(path, size)
    l, t, r, b = f.getbbox(s, stroke_width=stroke)
    w, h = r - l + 2 * pad, b - t + 2 * pad
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).text((pad - l, pad - t), s, font=f, fill=255)
    rim = Image.new("L", (w, h), 0)
    ImageDraw.Draw(rim).text((pad - l, pad - t), s, font=f, fill=255, stroke_width=stroke, stroke_fill=255)
    if fill_bottom is None:
        face = Image.new("RGB", (w, h), fill)
    else:
        face = vertical_gradient(w, h, [(0.0, fill), (1.0, fill_bottom)])
    out = Image.new("RGB", (w, h), BLACK)
    out = Image.composite(Image.new("RGB", (w, h), stroke_fill), out, rim)
    out = Image.composite(face, out, mask)
    return floor_opaque(out, rim.point(lambda v: 255 if v >= 100 else 0))


def save_tga(img, path):
    """Run-length TGA: small, exact, and the format of every keyed picture."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, format="TGA", compression="tga_rle")


def save_jpeg(img, path, quality=88):
    """JPEG only for opaque full-screen pictures: its noise would punch holes into a colour key."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # The higher floor keeps the codec's ringing near dark edges clear of the colour key.
    floor_all(img, JPEG_FLOOR).save(path, format="JPEG", quality=quality, optimize=False, progressive=False,
                                    subsampling=0)
