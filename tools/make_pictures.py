#!/usr/bin/python3
"""Draws every picture Smoeltjes ships.

    /usr/bin/python3 tools/make_pictures.py            # everything, then checks sizes
    /usr/bin/python3 tools/make_pictures.py faces      # one family: faces, small, birds, vraag, ...
    /usr/bin/python3 tools/make_pictures.py --check    # only check the files already there

Writes into assets/Beeld/:
    SM0.gif .. SM13.gif     the fourteen faces, friendly creatures (500 x 470, 256-colour GIF)
    vogel1.jpg .. vogel8.jpg  bird scenes behind the board before a game (1602 x 1118)
    vraag.jpg, vraag2.jpg   the question pictures beside the board (862 x 1086)
into src/ui/resources/ (PNG with alpha, twice the size they are shown at):
    logo.png, icon_*.png, goed.png, fout.png, hand.png, achtergrond.png, smoeltjes.png
and the app icon into assets/icons/hicolor/<N>x<N>/apps/smoeltjes.png.

Every picture that is shown enlarged on a large screen is drawn a second time at twice its size,
beside it as name@2x.ext (SM0@2x.gif 1000 x 940, vogel1@2x.jpg 3204 x 2236, icon_info@2x.png
168 x 168, ...): the game takes that copy where the first would be blown up. The tiled window
background and the program's icon have none.

Everything is drawn from shapes at three or four times the final size and scaled down with
Lanczos, so edges come out smooth. All randomness uses fixed seeds: running it again gives the
same files. Needs Pillow from Debian's python3-pil (with libimagequant for the GIFs).
"""

import math
import random
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = Path(__file__).resolve().parent.parent
BEELD = ROOT / "assets" / "Beeld"
RESOURCES = ROOT / "src" / "ui" / "resources"
HICOLOR = ROOT / "assets" / "icons" / "hicolor"

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


# ----------------------------------------------------------------------------------------------
# Colours and geometry
# ----------------------------------------------------------------------------------------------

def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def shade(c, f):
    """Darker: f = 0.7 keeps 70 % of the colour, with a little more saturation."""
    return tuple(max(0, min(255, round(v * f))) for v in c[:3])


def tint(c, t):
    """Lighter: mix towards white."""
    return mix(c, (255, 255, 255), t)


def line_of(c):
    """Outline colour for a filled shape: a deep shade of the fill, never pure black."""
    return mix(shade(c, 0.45), (40, 30, 40), 0.35)


def cubic(p0, p1, p2, p3, n=24):
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def quad(p0, p1, p2, n=20):
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                    u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return pts


def arc_pts(cx, cy, rx, ry, a0, a1, n=None, rot=0.0):
    """Points along an ellipse from angle a0 to a1 (degrees, y down, 0 = right, 90 = down)."""
    if n is None:
        n = max(8, int(abs(a1 - a0) / 4))
    cr, sr = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return pts


def ellipse_pts(cx, cy, rx, ry, rot=0.0, n=72):
    return arc_pts(cx, cy, rx, ry, 0, 360, n, rot)[:-1]


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def mirror(pts, cx):
    """The same points mirrored about x = cx, in reverse order (for symmetric outlines)."""
    return [(2 * cx - x, y) for x, y in reversed(pts)]


def heart_pts(cx, cy, s):
    pts = []
    for i in range(72):
        t = 2 * math.pi * i / 72
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s / 16, cy - y * s / 16))
    return pts


# ----------------------------------------------------------------------------------------------
# Supersampled drawing
# ----------------------------------------------------------------------------------------------

# The pictures are drawn at this many times their designed size: 2 while the sharp copies are made.
SCALE = 1


class Canvas:
    """An RGBA picture drawn at ss times its final size, in its designed size's coordinates; the
    final size is the designed size times SCALE."""

    def __init__(self, w, h, ss=3, bg=(0, 0, 0, 0)):
        self.w, self.h, self.ss = w * SCALE, h * SCALE, ss * SCALE
        if len(bg) == 3:
            bg = tuple(bg) + (255,)
        self.img = Image.new("RGBA", (w * self.ss, h * self.ss), bg)

    def shape(self, ow=0.0):
        return Shape(self, ow)

    def _comp(self, mask, colour, alpha=1.0):
        box = mask.getbbox()
        if not box:
            return
        m = mask.crop(box)
        if alpha < 1.0:
            m = m.point(lambda v: round(v * alpha))
        layer = Image.new("RGBA", m.size, tuple(colour[:3]) + (255,))
        layer.putalpha(m)
        self.img.alpha_composite(layer, dest=box[:2])

    def paint(self, shape, fill=None, outline=None, clip=None, alpha=1.0):
        """Fill a shape, with its outline (if it has one) under the fill."""
        o, m = shape.o, shape.m
        if clip is not None:
            cm = clip.m if isinstance(clip, Shape) else clip
            m = ImageChops.multiply(m, cm)
            if o is not None:
                o = ImageChops.multiply(o, cm)
        if outline is not None and o is not None:
            self._comp(o, outline, alpha)
        if fill is not None:
            self._comp(m, fill, alpha)

    def glow(self, shape, colour, radius, alpha=1.0):
        """A soft blurred copy of a shape (glows, soft shadows)."""
        self._comp(shape.m.filter(ImageFilter.GaussianBlur(radius * self.ss)), colour, alpha)

    def vgradient(self, shape, top, bottom, y0, y1, alpha=1.0):
        """Fill a shape with a vertical gradient running from y0 (top colour) to y1."""
        box = shape.m.getbbox()
        if not box:
            return
        s = self.ss
        hh = box[3] - box[1]
        col = Image.new("RGBA", (1, hh))
        for j in range(hh):
            y = (box[1] + j) / s
            t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
            col.putpixel((0, j), mix(top, bottom, t) + (255,))
        layer = col.resize((box[2] - box[0], hh), Image.NEAREST)
        m = shape.m.crop(box)
        if alpha < 1.0:
            m = m.point(lambda v: round(v * alpha))
        layer.putalpha(m)
        self.img.alpha_composite(layer, dest=box[:2])

    def full(self):
        sh = self.shape()
        sh.m.paste(255, (0, 0) + self.img.size)
        return sh

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


class Shape:
    """A coverage mask plus, when ow > 0, the same mask grown by ow (for the outline)."""

    def __init__(self, cv, ow=0.0):
        self.cv, self.ow, self.ss = cv, ow, cv.ss
        size = cv.img.size
        self.m = Image.new("L", size, 0)
        self.dm = ImageDraw.Draw(self.m)
        self.o = Image.new("L", size, 0) if ow > 0 else None
        self.do = ImageDraw.Draw(self.o) if self.o is not None else None

    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def _box(self, cx, cy, rx, ry):
        s = self.ss
        return [(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s]

    def ellipse(self, cx, cy, rx, ry=None, add=True):
        ry = rx if ry is None else ry
        self.dm.ellipse(self._box(cx, cy, rx, ry), fill=255 if add else 0)
        if self.do is not None:
            e = self.ow if add else -self.ow
            if rx + e > 0 and ry + e > 0:
                self.do.ellipse(self._box(cx, cy, rx + e, ry + e), fill=255 if add else 0)
        return self

    circle = ellipse

    def poly(self, pts, add=True):
        p = self._p(pts)
        self.dm.polygon(p, fill=255 if add else 0)
        if self.do is not None:
            w = max(1, round(2 * self.ow * self.ss))
            self.do.polygon(p, fill=255 if add else 0)
            self.do.line(p + [p[0], p[1]], fill=255, width=w, joint="curve")
            for x, y in (p[0],):
                r = w / 2
                self.do.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return self

    def stroke(self, pts, width, add=True, caps=True):
        p = self._p(pts)
        for dr, grow in ((self.dm, 0.0), (self.do, self.ow)):
            if dr is None:
                continue
            w = (width + 2 * grow) * self.ss
            dr.line(p, fill=255 if add else 0, width=max(1, round(w)), joint="curve")
            if caps:
                r = w / 2
                for x, y in (p[0], p[-1]):
                    dr.ellipse([x - r, y - r, x + r, y + r], fill=255 if add else 0)
        return self

    def rrect(self, x0, y0, x1, y1, r, add=True):
        s = self.ss
        self.dm.rounded_rectangle([x0 * s, y0 * s, x1 * s, y1 * s], radius=r * s,
                                  fill=255 if add else 0)
        if self.do is not None:
            e = self.ow if add else -self.ow
            self.do.rounded_rectangle([(x0 - e) * s, (y0 - e) * s, (x1 + e) * s, (y1 + e) * s],
                                      radius=max(0, (r + e) * s), fill=255 if add else 0)
        return self

    def rect(self, x0, y0, x1, y1):
        return self.rrect(x0, y0, x1, y1, 0)

    def text(self, x, y, txt, size, font=FONT_BOLD, anchor="mm"):
        s = self.ss
        f = ImageFont.truetype(font, round(size * s))
        self.dm.text((x * s, y * s), txt, font=f, fill=255, anchor=anchor)
        if self.do is not None:
            self.do.text((x * s, y * s), txt, font=f, fill=255, anchor=anchor,
                         stroke_width=round(self.ow * s), stroke_fill=255)
        return self

    def union(self, other):
        self.m = ImageChops.lighter(self.m, other.m)
        self.dm = ImageDraw.Draw(self.m)
        if self.o is not None:
            self.o = ImageChops.lighter(self.o, other.o if other.o is not None else other.m)
            self.do = ImageDraw.Draw(self.o)
        return self

    def intersect(self, other):
        self.m = ImageChops.multiply(self.m, other.m)
        self.dm = ImageDraw.Draw(self.m)
        if self.o is not None:
            self.o = ImageChops.multiply(self.o, other.o if other.o is not None else other.m)
            self.do = ImageDraw.Draw(self.o)
        return self

    def subtract(self, other):
        self.m = ImageChops.subtract(self.m, other.m)
        self.dm = ImageDraw.Draw(self.m)
        return self


def region_above(cv, line, ow, top=-400):
    """Everything above a left-to-right polyline (which should start and end off the picture)."""
    pts = list(line) + [(line[-1][0], top), (line[0][0], top)]
    return cv.shape(ow).poly(pts)


def sharp_name(path):
    """name@2x.ext beside name.ext: the copy drawn at twice the size."""
    return path.with_name(f"{path.stem}@2x{path.suffix}")


def at_scale(path):
    return sharp_name(path) if SCALE == 2 else path


def save_png(img, path):
    path = at_scale(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)


def save_jpg(img, path):
    path = at_scale(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    # At twice the size, colour at half the resolution (4:2:0) is as sharp as full colour at the
    # designed size, and the file is far smaller.
    img.convert("RGB").save(path, quality=85, optimize=True, progressive=False, subsampling=0 if SCALE == 1 else 2)


def save_gif(img, path):
    path = at_scale(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    q = img.convert("RGB").quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT,
                                    dither=Image.Dither.FLOYDSTEINBERG)
    q.save(path, optimize=False)


# ----------------------------------------------------------------------------------------------
# Faces: SM0.gif .. SM13.gif
# ----------------------------------------------------------------------------------------------

FACE_W, FACE_H = 500, 470
CX, CY, RX, RY = 250, 264, 150, 134          # the head ellipse
EYE_Y, EYE_DX = CY - 4, 56
MOUTH_Y = CY + 62
OW = 5.0                                      # outline width of the faces
FACE_SS = 4                                   # drawn at four times the file size
INK = rgb("#2b1d24")
MOUTH_IN = rgb("#7d2630")
TONGUE = rgb("#ff7d8c")
# The middle of the forehead shows the bare body colour on every face: the generator's test reads
# it back from the shipped files.
BODY_SAMPLE = (CX, CY - 52)

# Fourteen friendly creatures. Each has its own body colour and its own shape on or around the head,
# so that two faces never differ by colour alone. The body colours stay at least 20 CIE76 units apart
# from each other, also for children with deuteranopia or protanopia (see colour_vision.py).
#   kind: the shape that tells it apart; body: its colour; bg: the soft background; eyes, mouth;
#   acc: the colour of its shape cue where that is not the body colour.
CREATURES = [
    dict(kind="bear", body="#8e572e", bg="#ffe6cf", eyes="round", mouth="open", acc="#f2c79a"),
    dict(kind="frog", body="#44b65b", bg="#fff0d6", eyes="round", mouth="wide", acc="#ffffff"),
    dict(kind="bunny", body="#e7e8ff", bg="#d5f0de", eyes="round", mouth="teeth", acc="#ffaecb"),
    dict(kind="propeller", body="#f67b1d", bg="#dcecff", eyes="round", mouth="grin", acc="#3d8be0"),
    dict(kind="cat", body="#626691", bg="#fff3c4", eyes="round", mouth="cat", acc="#ffb3c4"),
    dict(kind="snout", body="#ffa0bf", bg="#e3f6c8", eyes="wink", mouth="smile", acc="#ff7fa6"),
    dict(kind="antennae", body="#1c9a82", bg="#f2e3f8", eyes="round", mouth="open", acc="#ffd43b"),
    dict(kind="chick", body="#ffd12f", bg="#dff1ff", eyes="happy", mouth="beak", acc="#ff8c1a"),
    dict(kind="horns", body="#6034b4", bg="#def6dc", eyes="round", mouth="tooth", acc="#fff0c4"),
    dict(kind="glasses", body="#6ac1ef", bg="#ffecd6", eyes="round", mouth="grin", acc="#e8412e"),
    dict(kind="wool", body="#fffcec", bg="#cdeeea", eyes="happy", mouth="open", acc="#e2b98c"),
    dict(kind="beanie", body="#5183db", bg="#fff5cf", eyes="round", mouth="open", acc="#ef4a4a"),
    dict(kind="sprout", body="#d5fd75", bg="#ebe2fb", eyes="round", mouth="grin", acc="#2f9a46"),
    dict(kind="spots", body="#ffd5aa", bg="#d9efff", eyes="round", mouth="tongue", acc="#c46a2c"),
]


def body_colour(k):
    return rgb(k["body"])


def face_bg(cv, k):
    bg = rgb(k["bg"])
    cv.paint(cv.full(), shade(bg, 0.97))
    cv.paint(cv.shape().circle(CX, CY + 4, 214), tint(bg, 0.5))


def head_shape(cv, k, ow=OW):
    """The head's outline; a few creatures change it (the frog's eye bumps, the lamb's wool)."""
    head = cv.shape(ow).ellipse(CX, CY, RX, RY)
    if k["kind"] == "frog":
        for s in (-1, 1):
            head.circle(CX + s * 66, CY - 104, 54)
    elif k["kind"] == "wool":
        for i in range(11):
            a = math.radians(180 + i * 18)
            head.circle(CX + (RX - 8) * math.cos(a), CY + (RY - 8) * math.sin(a), 30)
    return head


def leaf_pts(x0, y0, x1, y1, width):
    """A pointed leaf (or feather) from (x0, y0) to (x1, y1), `width` across at its widest."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    px, py = -dy / n * width, dx / n * width
    one = cubic((x0, y0), (x0 + dx * 0.25 + px, y0 + dy * 0.25 + py),
                (x0 + dx * 0.75 + px * 0.8, y0 + dy * 0.75 + py * 0.8), (x1, y1))
    two = cubic((x1, y1), (x0 + dx * 0.75 - px * 0.8, y0 + dy * 0.75 - py * 0.8),
                (x0 + dx * 0.25 - px, y0 + dy * 0.25 - py), (x0, y0))
    return one + two[1:-1]


# Shape cues, in three stages: "back" is drawn behind the head, "skin" on the head before the eyes
# and mouth, "front" over everything.

def cue_bear(cv, k, stage):
    body, acc = body_colour(k), rgb(k["acc"])
    if stage == "back":
        for s in (-1, 1):
            cv.paint(cv.shape(OW).circle(CX + s * 104, CY - 112, 48), body, line_of(body))
            cv.paint(cv.shape().circle(CX + s * 102, CY - 110, 27), acc)
    elif stage == "skin":
        cv.paint(cv.shape().ellipse(CX, CY + 50, 62, 46), acc)


def cue_frog(cv, k, stage):
    if stage == "skin":
        for s in (-1, 1):
            cv.paint(cv.shape().ellipse(CX + s * 14, CY + 22, 5, 7), line_of(body_colour(k)))


def cue_bunny(cv, k, stage):
    body, acc = body_colour(k), rgb(k["acc"])
    if stage == "back":
        for s in (-1, 1):
            ear = cv.shape(OW).poly(ellipse_pts(CX + s * 58, CY - 158, 38, 96, rot=s * 12))
            cv.paint(ear, body, line_of(body))
            cv.paint(cv.shape().poly(ellipse_pts(CX + s * 60, CY - 150, 19, 72, rot=s * 12)), acc, clip=ear)
    elif stage == "skin":
        for s in (-1, 1):
            cv.paint(cv.shape().circle(CX + s * 20, CY + 46, 24), (255, 255, 255))


def cue_propeller(cv, k, stage):
    if stage != "front":
        return
    cap_c, blade = rgb(k["acc"]), rgb("#ffd43b")
    visor = cv.shape(OW).poly(ellipse_pts(CX + 112, CY - 76, 104, 26, rot=-4))
    cv.paint(visor, shade(cap_c, 0.82), line_of(cap_c))
    crown = cv.shape(OW).ellipse(CX, CY - 12, RX + 6, RY + 4)
    crown.intersect(region_above(cv, [(-100, CY - 74), (600, CY - 74)], OW))
    cv.paint(crown, cap_c, line_of(cap_c))
    for dx in (-50, 50):
        cv.paint(cv.shape().rect(CX + dx - 13, 0, CX + dx + 13, FACE_H), blade, clip=crown)
    cv.paint(cv.shape().ellipse(CX - 60, CY - 112, 34, 14), tint(cap_c, 0.45), clip=crown, alpha=0.7)
    top = CY - RY - 6
    cv.paint(cv.shape(OW).rrect(CX - 7, top - 40, CX + 7, top + 2, 4), shade(blade, 0.8), line_of(blade))
    for s in (-1, 1):
        cv.paint(cv.shape(OW).poly(leaf_pts(CX, top - 42, CX + s * 96, top - 50 - s * 8, 20)),
                 blade if s < 0 else rgb("#ff5a5a"), line_of(blade))
    cv.paint(cv.shape(OW).circle(CX, top - 42, 12), cap_c, line_of(cap_c))


def cue_cat(cv, k, stage):
    body, acc = body_colour(k), rgb(k["acc"])
    if stage == "back":
        for s in (-1, 1):
            ear = cv.shape(OW).poly([(CX + s * 30, CY - 112), (CX + s * 128, CY - 206), (CX + s * 146, CY - 50)])
            cv.paint(ear, body, line_of(body))
            cv.paint(cv.shape().poly([(CX + s * 68, CY - 112), (CX + s * 120, CY - 174), (CX + s * 130, CY - 84)]),
                     acc)
    elif stage == "skin":
        for s in (-1, 1):
            cv.paint(cv.shape().circle(CX + s * 22, CY + 48, 27), tint(body, 0.85))
    elif stage == "front":
        whisker = tint(body, 0.92)
        for s in (-1, 1):
            for dy, spread in ((-8, -14), (6, 0), (20, 14)):
                pts = quad((CX + s * 64, CY + 40 + dy), (CX + s * 130, CY + 34 + dy + spread * 0.5),
                           (CX + s * 180, CY + 30 + dy + spread * 1.8))
                cv.paint(cv.shape(2.5).stroke(pts, 4.5), whisker, line_of(body))


def cue_snout(cv, k, stage):
    body = body_colour(k)
    if stage == "front":
        snout = cv.shape(OW).ellipse(CX, CY + 40, 50, 34)
        cv.paint(snout, rgb(k["acc"]), line_of(body))
        cv.paint(cv.shape().ellipse(CX - 12, CY + 28, 22, 8), tint(rgb(k["acc"]), 0.4), clip=snout)
        for s in (-1, 1):
            cv.paint(cv.shape().ellipse(CX + s * 17, CY + 42, 8, 12), shade(body, 0.45))


def cue_antennae(cv, k, stage):
    body, acc = body_colour(k), rgb(k["acc"])
    if stage == "back":
        for s in (-1, 1):
            stalk = cubic((CX + s * 40, CY - 100), (CX + s * 46, CY - 170), (CX + s * 90, CY - 190),
                          (CX + s * 112, CY - 214))
            cv.paint(cv.shape(OW).stroke(stalk, 10), shade(body, 0.85), line_of(body))
            ball = cv.shape(OW).circle(CX + s * 114, CY - 218, 27)
            cv.paint(ball, acc, line_of(acc))
            cv.paint(cv.shape().circle(CX + s * 114 - 9, CY - 227, 9), tint(acc, 0.7), clip=ball)


def cue_chick(cv, k, stage):
    body, acc = body_colour(k), rgb(k["acc"])
    if stage == "back":
        tuft = cv.shape(OW)
        for dx, tx, ty in ((-4, -52, -214), (0, 6, -232), (4, 58, -208)):
            tuft.poly(leaf_pts(CX + dx, CY - RY + 20, CX + tx, CY + ty, 26))
        cv.paint(tuft, shade(body, 0.93), line_of(body))
    elif stage == "front":
        upper = [(CX - 34, MOUTH_Y - 22), (CX + 34, MOUTH_Y - 22)] + quad((CX + 34, MOUTH_Y - 22),
                                                                       (CX + 10, MOUTH_Y + 6), (CX, MOUTH_Y + 14))[1:]
        upper += quad((CX, MOUTH_Y + 14), (CX - 10, MOUTH_Y + 6), (CX - 34, MOUTH_Y - 22))[1:-1]
        inner = cv.shape(OW).poly([(CX - 26, MOUTH_Y - 10), (CX + 26, MOUTH_Y - 10), (CX, MOUTH_Y + 34)])
        cv.paint(inner, MOUTH_IN, line_of(acc))
        lower = cv.shape(OW).poly([(CX - 24, MOUTH_Y + 4), (CX + 24, MOUTH_Y + 4), (CX, MOUTH_Y + 38)])
        cv.paint(lower, shade(acc, 0.88), line_of(acc))
        cv.paint(cv.shape(OW).poly(upper), acc, line_of(acc))
        cv.paint(cv.shape().ellipse(CX - 10, MOUTH_Y - 14, 12, 4), tint(acc, 0.5))


def cue_horns(cv, k, stage):
    acc = rgb(k["acc"])
    if stage == "back":
        for s in (-1, 1):
            tip = (CX + s * 136, CY - 222)
            inner = cubic((CX + s * 44, CY - 112), (CX + s * 50, CY - 170), (CX + s * 84, CY - 200), tip)
            outer = cubic((CX + s * 120, CY - 78), (CX + s * 132, CY - 130), (CX + s * 124, CY - 170), tip)
            horn = cv.shape(OW).poly(inner + outer[::-1][1:-1])
            cv.paint(horn, acc, line_of(acc))
            for t in (8, 14):
                cv.paint(cv.shape().stroke(quad(inner[t], ((inner[t][0] + outer[t][0]) / 2, (inner[t][1] + outer[t][1]) / 2 + 10),
                                                outer[t]), 5), shade(acc, 0.8), clip=horn)


def cue_glasses(cv, k, stage):
    if stage != "front":
        return
    g = rgb(k["acc"])
    frame = cv.shape(3)
    for s in (-1, 1):
        ring = ellipse_pts(CX + s * EYE_DX, EYE_Y + 2, 45, 43)
        frame.stroke(ring + ring[:2], 11)
    frame.stroke(quad((CX - 14, EYE_Y - 8), (CX, EYE_Y - 18), (CX + 14, EYE_Y - 8)), 10)
    for s in (-1, 1):
        frame.stroke([(CX + s * (EYE_DX + 44), EYE_Y - 8), (CX + s * (RX - 4), EYE_Y - 18)], 9)
        cv.paint(cv.shape().ellipse(CX + s * EYE_DX, EYE_Y + 2, 40, 38), (255, 255, 255), alpha=0.22)
    cv.paint(frame, g, line_of(g))
    for s in (-1, 1):
        cv.paint(cv.shape().stroke(arc_pts(CX + s * EYE_DX, EYE_Y + 2, 33, 31, 200, 240, 10), 5),
                 (255, 255, 255), alpha=0.8)


def cue_wool(cv, k, stage):
    body, acc = body_colour(k), rgb(k["acc"])
    if stage == "back":
        for s in (-1, 1):
            ear = cv.shape(OW).poly(ellipse_pts(CX + s * 158, CY - 22, 54, 24, rot=s * 28))
            cv.paint(ear, acc, line_of(acc))
            cv.paint(cv.shape().poly(ellipse_pts(CX + s * 164, CY - 18, 32, 11, rot=s * 28)), tint(acc, 0.4), clip=ear)
    elif stage == "skin":
        curl = shade(body, 0.8)
        for x, y in ((CX - 96, CY - 74), (CX - 40, CY - 104), (CX + 22, CY - 106), (CX + 82, CY - 84),
                     (CX - 116, CY - 14), (CX + 118, CY - 20), (CX - 8, CY - 86)):
            cv.paint(cv.shape().stroke(arc_pts(x, y, 14, 12, 160, 380, 20), 4.5), curl)


def cue_beanie(cv, k, stage):
    if stage != "front":
        return
    hat = rgb(k["acc"])
    dome = cv.shape(OW).ellipse(CX, CY - 40, RX + 8, RY - 4)
    dome.intersect(region_above(cv, [(-100, CY - 90), (600, CY - 90)], OW))
    cv.paint(dome, hat, line_of(hat))
    cv.paint(cv.shape().rect(0, CY - 150, FACE_W, CY - 124), rgb("#ffffff"), clip=dome)
    cuff = cv.shape(OW).rrect(CX - RX - 6, CY - 112, CX + RX + 6, CY - 66, 22)
    cv.paint(cuff, shade(hat, 0.88), line_of(hat))
    for dx in range(-RX + 8, RX - 7, 18):
        cv.paint(cv.shape().stroke([(CX + dx, CY - 104), (CX + dx, CY - 74)], 5), shade(hat, 0.74), clip=cuff)
    pom_c = rgb("#ffd43b")
    py = CY - RY - 64
    pom = cv.shape(OW).circle(CX, py, 30)
    for i in range(12):
        a = math.radians(i * 30)
        pom.circle(CX + 28 * math.cos(a), py + 28 * math.sin(a), 11)
    cv.paint(pom, pom_c, line_of(pom_c))
    cv.paint(cv.shape().circle(CX - 12, py - 12, 12), tint(pom_c, 0.5), clip=pom)


def cue_sprout(cv, k, stage):
    if stage != "back":
        return
    leaf_c = rgb(k["acc"])
    top = (CX + 6, CY - RY - 64)
    cv.paint(cv.shape(OW).stroke(quad((CX, CY - RY + 20), (CX - 6, CY - RY - 30), top), 11),
             shade(leaf_c, 0.9), line_of(leaf_c))
    for s, tip in ((-1, (CX - 104, CY - RY - 96)), (1, (CX + 112, CY - RY - 118))):
        leaf = cv.shape(OW).poly(leaf_pts(top[0], top[1], tip[0], tip[1], 36))
        cv.paint(leaf, leaf_c, line_of(leaf_c))
        cv.paint(cv.shape().stroke(quad(top, ((top[0] + tip[0]) / 2, (top[1] + tip[1]) / 2 - 6), tip), 4),
                 tint(leaf_c, 0.35), clip=leaf)


def cue_spots(cv, k, stage):
    if stage != "skin":
        return
    acc = rgb(k["acc"])
    for x, y, r in ((CX - 92, CY - 78, 24), (CX - 30, CY - 112, 15), (CX + 58, CY - 98, 27),
                    (CX + 120, CY - 36, 18), (CX - 128, CY - 4, 16), (CX + 132, CY + 74, 14),
                    (CX - 110, CY + 94, 12), (CX + 10, CY - 124, 9)):
        cv.paint(cv.shape().circle(x, y, r), acc, clip=head_shape(cv, k, 0))


CUES = {
    "bear": cue_bear, "frog": cue_frog, "bunny": cue_bunny, "propeller": cue_propeller, "cat": cue_cat,
    "snout": cue_snout, "antennae": cue_antennae, "chick": cue_chick, "horns": cue_horns,
    "glasses": cue_glasses, "wool": cue_wool, "beanie": cue_beanie, "sprout": cue_sprout, "spots": cue_spots,
}


def eye_places(k):
    if k["kind"] == "frog":
        return [(CX + s * 66, CY - 100, s) for s in (-1, 1)]
    return [(CX + s * EYE_DX, EYE_Y, s) for s in (-1, 1)]


def draw_eye(cv, k, x, y, s):
    """One eye at (x, y); s = -1 for the eye on our left, +1 for the other."""
    kind = k["eyes"]
    if kind == "happy" or (kind == "wink" and s > 0):
        cv.paint(cv.shape().stroke(quad((x - 24, y + 8), (x, y - 26), (x + 24, y + 8)), 10), INK)
        return
    white = cv.shape(3.5).ellipse(x, y, 27, 32)
    cv.paint(white, (255, 255, 255), line_of(body_colour(k)))
    cv.paint(cv.shape().circle(x + 2, y + 5, 20), INK, clip=white)
    cv.paint(cv.shape().circle(x - 5, y - 3, 8), (255, 255, 255), clip=white)
    cv.paint(cv.shape().circle(x + 9, y + 13, 3.5), (255, 255, 255), clip=white)


def nose(cv, k):
    if k["kind"] in ("bear", "bunny", "cat", "wool", "spots"):
        colour = rgb("#ff8fae") if k["kind"] in ("bunny", "cat") else INK
        pts = cubic((CX - 17, CY + 24), (CX - 14, CY + 12), (CX + 14, CY + 12), (CX + 17, CY + 24))
        pts += quad((CX + 17, CY + 24), (CX + 8, CY + 38), (CX, CY + 40))[1:]
        pts += quad((CX, CY + 40), (CX - 8, CY + 38), (CX - 17, CY + 24))[1:-1]
        cv.paint(cv.shape(3).poly(pts), colour, line_of(colour))
        cv.paint(cv.shape().ellipse(CX - 5, CY + 20, 6, 3.5), (255, 255, 255), alpha=0.7)


def draw_mouth(cv, k):
    body = body_colour(k)
    lc = line_of(body)
    kind = k["mouth"]
    y = MOUTH_Y
    if kind == "beak":
        return
    if kind in ("cat", "teeth"):
        cv.paint(cv.shape().stroke([(CX, CY + 36), (CX, y - 4)], 5.5), lc)
    if kind == "smile":
        pts = quad((CX - 40, y - 4), (CX, y + 30), (CX + 40, y - 4))
        cv.paint(cv.shape().stroke(pts, 7.5), MOUTH_IN)
        for (ex, ey), d in ((pts[0], -1), (pts[-1], 1)):
            cv.paint(cv.shape().stroke(quad((ex - d * 4, ey - 6), (ex, ey), (ex - d * 3, ey + 6)), 5), MOUTH_IN)
        return
    w, depth = {"open": (36, 44), "grin": (46, 38), "wide": (80, 40), "tooth": (40, 42), "tongue": (38, 40),
                "cat": (30, 36), "teeth": (34, 44)}[kind]
    top = quad((CX - w, y - 8), (CX, y + 2), (CX + w, y - 8))
    bottom = cubic((CX + w, y - 8), (CX + w * 0.85, y + depth), (CX - w * 0.85, y + depth), (CX - w, y - 8))
    mouth = cv.shape(OW).poly(top + bottom[1:])
    cv.paint(mouth, MOUTH_IN, lc)
    cv.paint(cv.shape().ellipse(CX + 4, y + depth * 0.85, w * 0.6, depth * 0.42), TONGUE, clip=mouth)
    if kind == "grin":
        cv.paint(cv.shape().poly(quad((CX - w, y - 16), (CX, y - 4), (CX + w, y - 16)) +
                                 [(CX + w, y + 8), (CX - w, y + 8)]), (255, 255, 255), clip=mouth)
    elif kind == "teeth":
        for x0 in (CX - 17, CX + 1):
            cv.paint(cv.shape(2.5).rrect(x0, y - 14, x0 + 16, y + 14, 4), (255, 255, 255), MOUTH_IN, clip=mouth)
    elif kind == "tooth":
        cv.paint(cv.shape(2.5).rrect(CX - 26, y - 14, CX - 4, y + 12, 4), (255, 255, 255), MOUTH_IN, clip=mouth)
    elif kind == "tongue":
        tongue = cv.shape(3.5).poly(arc_pts(CX + 8, y + depth - 14, 17, 26, 0, 180, 24))
        cv.paint(tongue, TONGUE, MOUTH_IN)
        cv.paint(cv.shape().stroke([(CX + 8, y + depth - 8), (CX + 8, y + depth + 2)], 3.5), shade(TONGUE, 0.8))


def draw_face(k):
    cv = Canvas(FACE_W, FACE_H, FACE_SS)
    face_bg(cv, k)
    body = body_colour(k)
    lc = line_of(body)
    cue = CUES[k["kind"]]
    # shoulders and tummy at the bottom edge
    torso = cv.shape(OW).ellipse(CX, CY + 262, 150, 140)
    cv.paint(torso, body, lc)
    cv.paint(cv.shape().ellipse(CX, CY + 236, 84, 80), tint(body, 0.5), clip=torso)
    for s in (-1, 1):
        cv.paint(cv.shape(OW).ellipse(CX + s * 88, FACE_H - 16, 34, 26), shade(body, 0.94), lc)
    cue(cv, k, "back")
    head = head_shape(cv, k)
    cv.paint(head, body, lc)
    if k["kind"] not in ("propeller", "beanie"):      # a hat has its own shine
        cv.paint(cv.shape().ellipse(CX - 70, CY - 84, 44, 22), tint(body, 0.45), clip=head, alpha=0.6)
    cue(cv, k, "skin")
    lightness = sum(body) / 765
    for s in (-1, 1):
        cv.paint(cv.shape().ellipse(CX + s * 100, CY + 40, 26, 15), rgb("#ff7c9e"), alpha=0.9 - 0.45 * lightness)
    for x, y, s in eye_places(k):
        draw_eye(cv, k, x, y, s)
    nose(cv, k)
    draw_mouth(cv, k)
    cue(cv, k, "front")
    return cv.result()


def make_faces(only=None):
    for i, k in enumerate(CREATURES):
        if only is not None and i not in only:
            continue
        save_gif(draw_face(k), BEELD / f"SM{i}.gif")


# ----------------------------------------------------------------------------------------------
# Menu icons, goed / fout, hand pointer
# ----------------------------------------------------------------------------------------------

WHITE = (255, 255, 255)


def badge(colour, size=84, ss=4):
    """A round coloured badge with a soft top highlight; symbols go on top in white."""
    cv = Canvas(size, size, ss)
    c = size / 2
    r = size / 2 - 3.5
    disc = cv.shape(2.5).circle(c, c, r)
    cv.paint(disc, colour, line_of(colour))
    cv.paint(cv.shape().circle(c, c + r * 0.12, r * 0.92), shade(colour, 0.9), clip=disc)
    cv.paint(cv.shape().circle(c, c - r * 0.04, r * 0.9), colour, clip=disc)
    cv.paint(cv.shape().ellipse(c, c - r * 0.55, r * 0.62, r * 0.3), tint(colour, 0.5), clip=disc, alpha=0.55)
    return cv


def symbol(cv, build, colour):
    """A white symbol with a small darker drop under it, so it lifts off the badge."""
    drop = build(cv.shape(), 0, 1.6)
    cv.paint(drop, shade(colour, 0.62), alpha=0.8)
    cv.paint(build(cv.shape(), 0, 0), WHITE)


def icon_info():
    col = rgb("#2f80ed")
    cv = badge(col)

    def build(sh, dx, dy):
        sh.circle(43 + dx, 23 + dy, 6.8)
        sh.rrect(36.5 + dx, 33 + dy, 48 + dx, 62 + dy, 3)
        sh.rrect(31 + dx, 33 + dy, 46 + dx, 39.5 + dy, 2.5)
        sh.rrect(31 + dx, 57 + dy, 54 + dx, 63.5 + dy, 2.5)
        return sh
    symbol(cv, build, col)
    return cv.result()


def note(sh, x, y, h, dx=0.0, dy=0.0, flag=True):
    """An eighth note whose head sits at (x, y) and whose stem is h high."""
    sh.poly(ellipse_pts(x + dx, y + dy, 8.6, 6.4, rot=-24))
    sh.rect(x + 5.2 + dx, y - h + dy, x + 8.8 + dx, y - 1 + dy)
    if flag:
        fx, fy = x + 7 + dx, y - h + dy
        sh.poly(cubic((fx, fy), (fx + 4, fy + 8), (fx + 15, fy + 10), (fx + 11, fy + 24), 14) +
                cubic((fx + 11, fy + 24), (fx + 10, fy + 15), (fx + 3, fy + 13), (fx, fy + 12), 14))
    return sh


def icon_muziek():
    col = rgb("#27ae60")
    cv = badge(col)

    def build(sh, dx, dy):
        note(sh, 31, 57, 34, dx, dy)
        for r in (9, 17):
            sh.stroke(arc_pts(50 + dx, 43 + dy, r, r * 1.1, -48, 48, 12), 4.6)
        return sh
    symbol(cv, build, col)
    return cv.result()


def icon_muziek2():
    col = rgb("#9b51e0")
    cv = badge(col)

    def build(sh, dx, dy):
        for i, y in enumerate((27, 39, 51)):
            sh.stroke([(18 + dx, y + dy), (31 - i * 2 + dx, y + dy)], 4.6)
        for x, y in ((42, 60), (60, 55)):
            sh.poly(ellipse_pts(x + dx, y + dy, 7.4, 5.6, rot=-24))
            sh.rect(x + 4.2 + dx, y - 32 + dy, x + 7.4 + dx, y - 1 + dy)
        sh.poly([(46 + dx, 25 + dy), (67.4 + dx, 20 + dy), (67.4 + dx, 28 + dy), (46 + dx, 33 + dy)])
        return sh
    symbol(cv, build, col)
    return cv.result()


def icon_help():
    col = rgb("#f2913d")
    cv = badge(col)

    def build(sh, dx, dy):
        return sh.text(42.5 + dx, 44 + dy, "?", 58)
    symbol(cv, build, col)
    return cv.result()


def gear(sh, cx, cy, r_out, r_in, teeth, hole):
    pts = []
    for i in range(teeth):
        a0 = 360 * i / teeth
        step = 360 / teeth
        for a, r in ((a0 - step * 0.22, r_in), (a0 - step * 0.13, r_out), (a0 + step * 0.13, r_out),
                     (a0 + step * 0.22, r_in)):
            pts.append((cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))))
        pts += arc_pts(cx, cy, r_in, r_in, a0 + step * 0.22, a0 + step * 0.78, 6)[1:-1]
    sh.poly(pts)
    sh.circle(cx, cy, hole, add=False)
    return sh


def icon_instellen():
    col = rgb("#1aa3a3")
    cv = badge(col)

    def build(sh, dx, dy):
        return gear(sh, 42 + dx, 42 + dy, 27, 20, 8, 8.5)
    symbol(cv, build, col)
    return cv.result()


def icon_sluiten():
    col = rgb("#eb4d4b")
    cv = badge(col)

    def build(sh, dx, dy):
        sh.stroke([(40 + dx, 29 + dy), (40 + dx, 22 + dy), (20 + dx, 22 + dy), (20 + dx, 64 + dy),
                   (40 + dx, 64 + dy), (40 + dx, 57 + dy)], 6)
        sh.stroke([(31 + dx, 43 + dy), (56 + dx, 43 + dy)], 7.5)
        sh.poly([(52 + dx, 30 + dy), (68 + dx, 43 + dy), (52 + dx, 56 + dy)])
        return sh
    symbol(cv, build, col)
    return cv.result()


def mark_goed():
    col = rgb("#2fb457")
    cv = badge(col, 98)

    def build(sh, dx, dy):
        return sh.stroke([(27 + dx, 51 + dy), (42 + dx, 66 + dy), (72 + dx, 33 + dy)], 12)
    symbol(cv, build, col)
    return cv.result()


def mark_fout():
    col = rgb("#f0524f")
    cv = badge(col, 98)

    def build(sh, dx, dy):
        sh.stroke([(33 + dx, 33 + dy), (65 + dx, 65 + dy)], 12)
        return sh.stroke([(65 + dx, 33 + dy), (33 + dx, 65 + dy)], 12)
    symbol(cv, build, col)
    return cv.result()


HAND_HOTSPOT = (24, 2)


def hand_pointer():
    """White glove, index finger up; its tip is HAND_HOTSPOT in the 64 x 64 picture."""
    cv = Canvas(64, 64, 8)
    ink = rgb("#1e1e28")
    glove = WHITE
    ow = 2.0
    cuff = cv.shape(ow).rrect(16, 50, 47, 61, 3)
    cv.paint(cuff, rgb("#e4e8f0"), ink)
    for x in (24, 31.5, 39):
        cv.paint(cv.shape().stroke([(x, 55.5), (x, 58.5)], 1.4), rgb("#9aa3b5"))

    def palm():
        return cv.shape(ow).rrect(13, 30, 50, 54, 9).poly(ellipse_pts(14, 37, 5.5, 11, rot=-30))
    cv.paint(palm(), glove, ink)
    for x0, y0, x1 in ((44.5, 29, 51), (37, 26, 44.5), (29.5, 24, 37)):
        cv.paint(cv.shape(ow).rrect(x0, y0, x1, y0 + 16, 3.7), glove, ink)
    cv.paint(cv.shape(ow).rrect(19.5, 3, 29.5, 40, 5), glove, ink)
    cv.paint(palm(), glove, clip=cv.shape().rect(0, 40.5, 64, 64))
    for x in (27, 33.5, 40):
        cv.paint(cv.shape().stroke([(x, 43), (x + 0.6, 49)], 1.5), rgb("#b5bccb"))
    return cv.result()


# ----------------------------------------------------------------------------------------------
# Logo, window background tile, app icon
# ----------------------------------------------------------------------------------------------

def sparkle(cv, x, y, r, colour, ow=0.0, line=None):
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.28
        a = math.radians(-90 + i * 45)
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    cv.paint(cv.shape(ow).poly(pts), colour, line)


def logo():
    cv = Canvas(434, 290, 4)
    ink = rgb("#2b2150")
    # flask
    glass = (236, 246, 255)
    fx, fy = 170, 118
    flask = cv.shape(3.5).circle(fx, fy + 22, 62).rrect(fx - 20, fy - 72, fx + 20, fy - 20, 6)
    cv.paint(flask, glass, ink)
    liquid = cv.shape().circle(fx, fy + 22, 62)
    liquid.intersect(region_above(cv, [(0, 600), (0, fy + 6), (fx - 40, fy + 14), (fx, fy + 2),
                                       (fx + 40, fy + 10), (434, fy), (434, 600)], 0, top=600))
    potion = rgb("#b84ee8")
    cv.paint(liquid, potion, clip=flask)
    cv.paint(cv.shape().ellipse(fx + 14, fy + 60, 40, 16), shade(potion, 0.82), clip=liquid)
    for bx, by, br in ((fx - 26, fy + 40, 9), (fx + 10, fy + 28, 6), (fx + 30, fy + 52, 7),
                       (fx - 4, fy + 62, 5), (fx - 8, fy - 30, 6), (fx + 6, fy - 52, 4.5)):
        cv.paint(cv.shape(2).circle(bx, by, br), tint(potion, 0.55), shade(potion, 0.7) if by > fy else potion)
    cv.paint(cv.shape().stroke(arc_pts(fx, fy + 22, 48, 48, 200, 250), 8), WHITE, clip=flask, alpha=0.9)
    cv.paint(cv.shape(3.5).rrect(fx - 28, fy - 84, fx + 28, fy - 68, 6), rgb("#ffb43a"), ink)
    # wand
    wand = cv.shape(3.5).stroke([(232, 182), (318, 66)], 11)
    cv.paint(wand, rgb("#3a3a64"), ink)
    cv.paint(cv.shape().stroke([(295, 97), (318, 66)], 11), WHITE)
    cv.paint(cv.shape(3.5).poly(star_pts(322, 58, 30, 13, rot=-80)), rgb("#ffd43b"), ink)
    sparkle(cv, 366, 34, 16, rgb("#ffd43b"), 2.5, ink)
    sparkle(cv, 360, 100, 11, rgb("#5ad1ff"), 2.5, ink)
    sparkle(cv, 278, 26, 10, rgb("#ff6fb5"), 2.5, ink)
    sparkle(cv, 92, 50, 14, rgb("#5ad1ff"), 2.5, ink)
    sparkle(cv, 84, 150, 10, rgb("#ffd43b"), 2.5, ink)
    sparkle(cv, 130, 18, 9, rgb("#ff6fb5"), 2.5, ink)
    # name
    colours = ["#ff5a5f", "#ff9f1c", "#f5c400", "#43b649", "#1fa7d6", "#4b6fe3", "#9b51e0", "#e84fa5"]
    x = 217 - 190
    for i, ch in enumerate("TOVERLAB"):
        f = ImageFont.truetype(FONT_BOLD, 60)
        w = f.getlength(ch)
        cx = x + w / 2
        y = 246 + (-3 if i % 2 else 3)
        cv.paint(cv.shape(5).text(cx, y + 3, ch, 60), ink, ink)
        c = rgb(colours[i])
        cv.paint(cv.shape(5).text(cx, y, ch, 60), c, ink)
        x += w - 1
    return cv.result()


def background_tile():
    size, ss = 512, 3
    base = rgb("#eef5fd")
    cv = Canvas(size, size, ss, base)
    rng = random.Random(2024)
    items = []
    cells = 5
    for gy in range(cells):
        for gx in range(cells):
            x = (gx + rng.uniform(0.15, 0.85)) * size / cells
            y = (gy + rng.uniform(0.15, 0.85)) * size / cells
            items.append((rng.choice(["star", "dot", "cloud", "star", "dot", "heart"]), x, y,
                          rng.uniform(0.75, 1.25), rng.uniform(-25, 25)))
    colours = {"star": rgb("#fbe7b0"), "dot": rgb("#d9e8fb"), "cloud": rgb("#ffffff"),
               "heart": rgb("#fbdbe6")}
    for kind, x, y, sz, rot in items:
        for ox in (-size, 0, size):
            for oy in (-size, 0, size):
                px, py = x + ox, y + oy
                if px < -60 or px > size + 60 or py < -60 or py > size + 60:
                    continue
                sh = cv.shape()
                if kind == "star":
                    sh.poly(star_pts(px, py, 13 * sz, 6 * sz, rot=-90 + rot))
                elif kind == "dot":
                    sh.circle(px, py, 6 * sz)
                elif kind == "heart":
                    sh.poly([(px + (qx - px) * 1, py + (qy - py)) for qx, qy in heart_pts(px, py, 11 * sz)])
                else:
                    for dx, dy, r in ((-16, 4, 11), (0, -4, 15), (17, 3, 11), (0, 8, 10)):
                        sh.circle(px + dx * sz, py + dy * sz, r * sz)
                    sh.rrect(px - 27 * sz, py + 2 * sz, px + 28 * sz, py + 14 * sz, 6 * sz)
                cv.paint(sh, colours[kind])
    return cv.result()


def app_icon(size):
    """A happy face that stays readable down to 16 pixels: bolder lines and fewer details when small."""
    ss = 8 if size <= 64 else 4
    cv = Canvas(size, size, ss)
    u = size / 100.0
    small = size <= 24
    ow = max(3.0 * u, 0.9)
    skin = rgb("#ffcf9f")
    hair = rgb("#9a5426")
    ink = rgb("#3a2420")
    c = 50
    for s in (-1, 1):
        cv.paint(cv.shape(ow).ellipse((c + s * 40) * u, 60 * u, 7 * u, 9 * u), skin, ink)
    head = cv.shape(ow).circle(c * u, 57 * u, 41 * u)
    cv.paint(head, skin, ink)
    line = [(-10, 56), (12, 56), (14, 44), (22, 30)]
    line += cubic((22, 30), (34, 40), (60, 44), (82, 32))[1:]
    line += [(86, 44), (88, 56), (110, 56)]
    top = cv.shape(ow).circle(c * u, 54 * u, 45 * u)
    top.intersect(region_above(cv, [(x * u, y * u) for x, y in line], ow, top=-100 * u))
    top.stroke([(p[0] * u, p[1] * u) for p in cubic((54, 12), (56, 4), (68, 2), (70, 8), 12)], 6 * u)
    cv.paint(top, hair, ink)
    if not small:
        cv.paint(cv.shape().stroke([(x * u, y * u) for x, y in arc_pts(c, 54, 36, 36, 208, 240, 12)], 5 * u),
                 tint(hair, 0.35), clip=top)
    er = 8.2 if small else 6.4
    for s in (-1, 1):
        ex = c + s * 16
        cv.paint(cv.shape().ellipse(ex * u, 60 * u, er * u, er * 1.2 * u), ink)
        if not small:
            cv.paint(cv.shape().circle((ex - 2) * u, 57.5 * u, 2.2 * u), WHITE)
        cv.paint(cv.shape().ellipse((c + s * 27) * u, 73 * u, 7 * u, 4.5 * u), rgb("#ff7b7b"),
                 alpha=0.75 if small else 0.5)
    w = 16 if small else 15
    deep = 87 if small else 91
    mouth_pts = quad((c - w, 72), (c, 76), (c + w, 72)) + cubic((c + w, 72), (c + w * 0.8, deep), (c - w * 0.8, deep),
                                                                (c - w, 72))[1:]
    mouth = cv.shape(ow * 0.8).poly([(x * u, y * u) for x, y in mouth_pts])
    cv.paint(mouth, rgb("#8c2a36"), ink)
    if not small:
        cv.paint(cv.shape().ellipse((c + 2) * u, 86 * u, 8 * u, 4.5 * u), rgb("#ff8594"), clip=mouth)
        cv.paint(cv.shape().rect((c - w) * u, 64 * u, (c + w) * u, 77 * u), WHITE, clip=mouth)
    img = cv.result()
    if size <= 32:
        img = img.filter(ImageFilter.UnsharpMask(radius=0.6, percent=50, threshold=0))
    return img


def make_small():
    save_png(icon_info(), RESOURCES / "icon_info.png")
    save_png(icon_muziek(), RESOURCES / "icon_muziek.png")
    save_png(icon_muziek2(), RESOURCES / "icon_muziek2.png")
    save_png(icon_help(), RESOURCES / "icon_help.png")
    save_png(icon_instellen(), RESOURCES / "icon_instellen.png")
    save_png(icon_sluiten(), RESOURCES / "icon_sluiten.png")
    save_png(mark_goed(), RESOURCES / "goed.png")
    save_png(mark_fout(), RESOURCES / "fout.png")
    save_png(hand_pointer(), RESOURCES / "hand.png")
    save_png(logo(), RESOURCES / "logo.png")
    if SCALE != 1:
        return  # the tiled background and the program's icon are never shown enlarged
    save_png(background_tile(), RESOURCES / "achtergrond.png")
    save_png(app_icon(512), RESOURCES / "smoeltjes.png")
    for n in (16, 22, 24, 32, 48, 64, 128, 256, 512):
        save_png(app_icon(n), HICOLOR / f"{n}x{n}" / "apps" / "smoeltjes.png")


# ----------------------------------------------------------------------------------------------
# Scene pieces: sky, hills, clouds, trees, flowers, birds
# ----------------------------------------------------------------------------------------------

SCENE_W, SCENE_H = 1602, 1118
# The board's start button and its yellow title lie over this part of the scenes: plain sky only.
CALM = (200, 0, 1290, 250)


def sky(cv, top, bottom, y1):
    cv.vgradient(cv.full(), top, bottom, 0, y1)


def profile(x0, x1, base, waves, step=8):
    """A gentle hill line: base height plus a sum of (amplitude, wavelength, phase) cosines."""
    pts = []
    x = x0
    while x <= x1 + step:
        y = base + sum(a * math.cos(2 * math.pi * x / wl + ph) for a, wl, ph in waves)
        pts.append((x, y))
        x += step
    return pts


def hill(cv, line, colour, bottom=None, ow=0.0, outline=None):
    bottom = SCENE_H + 50 if bottom is None else bottom
    sh = cv.shape(ow).poly(line + [(line[-1][0], bottom), (line[0][0], bottom)])
    cv.paint(sh, colour, outline)
    return sh


def cloud(cv, x, y, s, colour=(255, 255, 255), shadow=None):
    sh = cv.shape(3)
    for dx, dy, r in ((-52, 8, 34), (-18, -18, 46), (30, -8, 40), (62, 14, 28), (0, 16, 34)):
        sh.circle(x + dx * s, y + dy * s, r * s)
    sh.rrect(x - 80 * s, y + 6 * s, x + 86 * s, y + 42 * s, 18 * s)
    cv.paint(sh, colour, shadow or mix(colour, (120, 160, 210), 0.35))
    cv.paint(cv.shape().rrect(x - 84 * s, y + 24 * s, x + 90 * s, y + 60 * s, 18 * s),
             mix(colour, (150, 185, 230), 0.25), clip=sh)


def sun(cv, x, y, r, face=True, rays=12):
    body = rgb("#ffd23f")
    ray_c = rgb("#ffb627")
    cv.glow(cv.shape().circle(x, y, r * 1.3), rgb("#fff3b0"), r * 0.35, alpha=0.8)
    for i in range(rays):
        a = math.radians(i * 360 / rays + 8)
        b = math.radians(6.5)
        pts = [(x + (r + 14) * math.cos(a - b * 1.6), y + (r + 14) * math.sin(a - b * 1.6)),
               (x + (r * 1.62) * math.cos(a), y + (r * 1.62) * math.sin(a)),
               (x + (r + 14) * math.cos(a + b * 1.6), y + (r + 14) * math.sin(a + b * 1.6))]
        cv.paint(cv.shape(4).poly(pts), ray_c, line_of(ray_c))
    disc = cv.shape(4).circle(x, y, r)
    cv.paint(disc, body, line_of(ray_c))
    cv.paint(cv.shape().circle(x - r * 0.25, y - r * 0.3, r * 0.45), tint(body, 0.45), clip=disc, alpha=0.6)
    if face:
        ink = rgb("#7a4a10")
        for s in (-1, 1):
            cv.paint(cv.shape().stroke(quad((x + s * r * 0.38 - r * 0.14, y - r * 0.08), (x + s * r * 0.38, y - r * 0.3),
                                            (x + s * r * 0.38 + r * 0.14, y - r * 0.08)), r * 0.08), ink)
            cv.paint(cv.shape().ellipse(x + s * r * 0.56, y + r * 0.22, r * 0.16, r * 0.1), rgb("#ff8a5b"), alpha=0.7)
        cv.paint(cv.shape().stroke(quad((x - r * 0.3, y + r * 0.25), (x, y + r * 0.62), (x + r * 0.3, y + r * 0.25)),
                                   r * 0.08), ink)


def tree(cv, x, ground, h, leaf, seed=1, fruit=None, trunk=None):
    rng = random.Random(seed)
    trunk = trunk or rgb("#8b5a34")
    tw = h * 0.09
    t = cv.shape(4).poly([(x - tw, ground + 6), (x - tw * 0.7, ground - h * 0.55), (x + tw * 0.7, ground - h * 0.55),
                          (x + tw, ground + 6)])
    t.stroke([(x, ground - h * 0.45), (x - h * 0.16, ground - h * 0.7)], tw * 0.5)
    t.stroke([(x, ground - h * 0.5), (x + h * 0.18, ground - h * 0.72)], tw * 0.5)
    cv.paint(t, trunk, line_of(trunk))
    crown = cv.shape(4)
    cy = ground - h * 0.72
    r = h * 0.3
    for dx, dy, rr in ((0, -0.35, 1.0), (-0.75, 0.0, 0.8), (0.75, 0.0, 0.82), (-0.4, 0.35, 0.8), (0.42, 0.38, 0.78),
                       (0, 0.2, 0.9)):
        crown.circle(x + dx * r, cy + dy * r, rr * r)
    cv.paint(crown, leaf, line_of(leaf))
    cv.paint(cv.shape().circle(x + r * 0.3, cy + r * 0.9, r * 1.2), shade(leaf, 0.88), clip=crown)
    cv.paint(cv.shape().circle(x - r * 0.35, cy - r * 0.55, r * 0.45), tint(leaf, 0.25), clip=crown)
    if fruit:
        for _ in range(6):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(0.2, 0.85) * r
            cv.paint(cv.shape(3).circle(x + d * math.cos(a) * 1.2, cy + d * math.sin(a), r * 0.1), fruit, line_of(fruit))


def pine(cv, x, ground, h, colour, snow=False):
    trunk = rgb("#7a4b2a")
    cv.paint(cv.shape(4).rect(x - h * 0.05, ground - h * 0.2, x + h * 0.05, ground + 4), trunk, line_of(trunk))
    for w, y0, y1 in ((0.42, 0.18, 0.55), (0.34, 0.42, 0.8), (0.24, 0.66, 1.0)):
        tri = cv.shape(4).poly([(x - h * w, ground - h * y0), (x, ground - h * y1), (x + h * w, ground - h * y0)])
        cv.paint(tri, colour, line_of(colour))
        if snow:
            cap = cv.shape().poly([(x - h * w * 0.52, ground - h * (y0 + (y1 - y0) * 0.45)),
                                   (x, ground - h * y1 - 6),
                                   (x + h * w * 0.52, ground - h * (y0 + (y1 - y0) * 0.45))])
            for j in range(5):
                fx = x - h * w * 0.48 + j * h * w * 0.24
                cap.circle(fx, ground - h * (y0 + (y1 - y0) * 0.45), h * 0.035)
            cv.paint(cap, (255, 255, 255), clip=tri)


def flower(cv, x, y, r, petal, centre=None, stem=True, stem_h=None):
    centre = centre or rgb("#ffd23f")
    if stem:
        sh = stem_h if stem_h is not None else r * 3
        green = rgb("#3f9a3a")
        cv.paint(cv.shape(2.5).stroke(quad((x, y), (x - r * 0.3, y + sh * 0.5), (x, y + sh)), max(3, r * 0.22)),
                 green, line_of(green))
        cv.paint(cv.shape(2.5).poly(ellipse_pts(x + r * 0.7, y + sh * 0.6, r * 0.7, r * 0.3, rot=-30, n=24)),
                 rgb("#5cb84a"), line_of(green))
    pet = cv.shape(2.5)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        pet.circle(x + r * 0.62 * math.cos(a), y + r * 0.62 * math.sin(a), r * 0.48)
    cv.paint(pet, petal, line_of(petal))
    cv.paint(cv.shape(2.5).circle(x, y, r * 0.36), centre, line_of(centre))


def tulip(cv, x, y, r, colour):
    green = rgb("#3f9a3a")
    cv.paint(cv.shape(2.5).stroke([(x, y), (x + 2, y + r * 3.2)], max(3, r * 0.22)), green, line_of(green))
    cv.paint(cv.shape(2.5).poly(ellipse_pts(x - r * 0.6, y + r * 2.3, r * 0.75, r * 0.25, rot=60, n=24)),
             rgb("#5cb84a"), line_of(green))
    head = [(x - r * 0.75, y - r * 0.55), (x - r * 0.35, y - r * 0.15), (x, y - r * 0.7), (x + r * 0.35, y - r * 0.15),
            (x + r * 0.75, y - r * 0.55)] + arc_pts(x, y - r * 0.2, r * 0.75, r * 0.85, 0, 180, 16)
    cv.paint(cv.shape(2.5).poly(head), colour, line_of(colour))


def grass_blades(cv, y, colour, seed, x0=-20, x1=SCENE_W + 20, h=26, step=14):
    rng = random.Random(seed)
    sh = cv.shape()
    x = x0
    while x < x1:
        hh = h * rng.uniform(0.6, 1.2)
        lean = rng.uniform(-8, 8)
        sh.poly([(x - 6, y + 4), (x + lean, y - hh), (x + 6, y + 4)])
        x += step * rng.uniform(0.7, 1.3)
    cv.paint(sh, colour)


def butterfly(cv, x, y, s, colour):
    body = rgb("#3a2a30")
    for side in (-1, 1):
        cv.paint(cv.shape(2.5).poly(ellipse_pts(x + side * 13 * s, y - 8 * s, 13 * s, 10 * s, rot=side * -30, n=30)),
                 colour, line_of(colour))
        cv.paint(cv.shape(2.5).poly(ellipse_pts(x + side * 10 * s, y + 9 * s, 9 * s, 7 * s, rot=side * 30, n=30)),
                 tint(colour, 0.3), line_of(colour))
    cv.paint(cv.shape().rrect(x - 2.5 * s, y - 12 * s, x + 2.5 * s, y + 14 * s, 2.5 * s), body)
    for side in (-1, 1):
        cv.paint(cv.shape().stroke(quad((x, y - 12 * s), (x + side * 4 * s, y - 22 * s), (x + side * 8 * s, y - 24 * s)),
                                   1.8 * s), body)


class Bird:
    """A round cartoon songbird. Unit s = half the body width; facing 1 looks right, -1 left."""

    @staticmethod
    def fly_wing(dx):
        """A raised wing with a scalloped back edge, in body units (dx shifts the far wing)."""
        pts = cubic((0.3 + dx, -0.3), (0.3 + dx, -1.0), (-0.1 + dx, -1.6), (-0.75 + dx, -1.85), 14)
        tips = [(-0.75, -1.85), (-0.62, -1.3), (-0.58, -0.85), (-0.45, -0.35)]
        for (ax, ay), (bx, by) in zip(tips, tips[1:]):
            mx, my = (ax + bx) / 2 - 0.16, (ay + by) / 2
            pts += quad((ax + dx, ay), (mx + dx, my), (bx + dx, by), 8)[1:]
        return pts

    def __init__(self, body, belly=None, wing=None, beak="#ffa21a", crest=False, cheek=True, mask=None,
                 breast=False):
        self.body = rgb(body) if isinstance(body, str) else body
        self.belly = rgb(belly) if isinstance(belly, str) else (belly or tint(self.body, 0.55))
        self.wing = rgb(wing) if isinstance(wing, str) else (wing or shade(self.body, 0.8))
        self.beak = rgb(beak)
        self.crest, self.cheek = crest, cheek
        self.mask = rgb(mask) if isinstance(mask, str) else mask
        self.breast = breast

    def draw(self, cv, x, y, s, facing=1, pose="sit", blink=False, tilt=0.0):
        f = facing
        ct, st = math.cos(math.radians(tilt * f)), math.sin(math.radians(tilt * f))

        def P(px, py):
            qx, qy = px * ct - py * st, px * st + py * ct
            return (x + f * qx * s, y + qy * s)

        lw = max(3.0, s * 0.07)
        lc = line_of(self.body)
        legs = rgb("#e5892a")
        if pose == "sit":
            for lx in (-0.05, 0.3):
                cv.paint(cv.shape(lw * 0.6).stroke([P(lx, 0.6), P(lx, 1.02)], s * 0.09), legs, line_of(legs))
                cv.paint(cv.shape(lw * 0.6).stroke([P(lx - 0.15, 1.04), P(lx + 0.22, 1.04)], s * 0.08), legs, line_of(legs))
        tail = cv.shape(lw).poly([P(-0.72, -0.12), P(-1.55, -0.62), P(-1.68, -0.3), P(-1.55, 0.05), P(-0.7, 0.3)])
        cv.paint(tail, self.wing, line_of(self.wing))
        if pose == "fly":
            back = cv.shape(lw).poly([P(px, py) for px, py in self.fly_wing(0.25)])
            cv.paint(back, shade(self.wing, 0.85), line_of(self.wing))
        bd = cv.shape(lw).poly([P(px, py) for px, py in ellipse_pts(0, 0, 1.0, 0.84, n=48)])
        bd.circle(*P(0.66, -0.7), 0.6 * s)
        if self.crest:
            bd.poly([P(0.4, -1.1), P(0.3, -1.68), P(0.74, -1.22)])
        cv.paint(bd, self.body, lc)
        if self.breast:
            belly = ellipse_pts(0.62, -0.1, 0.6, 0.62, n=40)
        else:
            belly = ellipse_pts(0.38, 0.34, 0.68, 0.5, n=40)
        cv.paint(cv.shape().poly([P(px, py) for px, py in belly]), self.belly, clip=bd)
        cv.paint(cv.shape().circle(*P(0.5, -0.95), 0.22 * s), tint(self.body, 0.3), clip=bd, alpha=0.6)
        if self.mask:
            cv.paint(cv.shape().poly([P(px, py) for px, py in ellipse_pts(0.98, -0.66, 0.42, 0.22, rot=-10, n=30)]),
                     self.mask, clip=bd)
        if pose == "fly":
            wing = cv.shape(lw).poly([P(px, py) for px, py in self.fly_wing(0.0)])
        else:
            wing = cv.shape(lw).poly([P(px, py) for px, py in ellipse_pts(-0.22, 0.06, 0.6, 0.36, rot=-18, n=40)])
        cv.paint(wing, self.wing, line_of(self.wing))
        if pose != "fly":
            for k in range(3):
                cv.paint(cv.shape().stroke([P(-0.55 + k * 0.22, 0.12 + k * 0.02), P(-0.3 + k * 0.22, 0.02)], s * 0.05),
                         shade(self.wing, 0.82), clip=wing)
        beak = cv.shape(lw * 0.8).poly([P(1.18, -0.86), P(1.6, -0.68), P(1.18, -0.52)])
        cv.paint(beak, self.beak, line_of(self.beak))
        ex, ey = P(0.84, -0.8)
        if blink:
            cv.paint(cv.shape().stroke([P(0.7, -0.8), P(0.84, -0.88), P(0.98, -0.8)], s * 0.07), rgb("#1e1a1a"))
        else:
            cv.paint(cv.shape(lw * 0.6).circle(ex, ey, 0.21 * s), (255, 255, 255), rgb("#1e1a1a"))
            px_, py_ = P(0.9, -0.78)
            cv.paint(cv.shape().circle(px_, py_, 0.125 * s), rgb("#1e1a1a"))
            hx, hy = P(0.86, -0.84)
            cv.paint(cv.shape().circle(hx, hy, 0.045 * s), (255, 255, 255))
        if self.cheek:
            cx_, cy_ = P(0.7, -0.46)
            cv.paint(cv.shape().ellipse(cx_, cy_, 0.15 * s, 0.09 * s), rgb("#ff7b8a"), alpha=0.55)


def owl(cv, x, y, s, colour, belly, blink=False):
    """An owl sitting with its feet at y; s = half its width."""
    lc = line_of(colour)
    feet = rgb("#f0a030")
    for dx in (-0.3, 0.3):
        cv.paint(cv.shape(3).stroke([(x + (dx - 0.12) * s, y), (x + (dx + 0.12) * s, y)], s * 0.12), feet, line_of(feet))
    bd = cv.shape(4).poly(ellipse_pts(x, y - 1.05 * s, 1.0 * s, 1.08 * s, n=60))
    for side in (-1, 1):
        bd.poly([(x + side * 0.5 * s, y - 1.9 * s), (x + side * 0.95 * s, y - 2.45 * s), (x + side * 0.9 * s, y - 1.6 * s)])
    cv.paint(bd, colour, lc)
    cv.paint(cv.shape().poly(ellipse_pts(x, y - 0.65 * s, 0.62 * s, 0.62 * s, n=48)), belly, clip=bd)
    for row in range(3):
        for i in range(3 - (row % 2)):
            vx = x + (i - (2 - (row % 2)) / 2) * 0.32 * s
            vy = y - 0.9 * s + row * 0.24 * s
            cv.paint(cv.shape().stroke([(vx - 0.08 * s, vy), (vx, vy + 0.07 * s), (vx + 0.08 * s, vy)], 0.04 * s),
                     shade(belly, 0.75), clip=bd)
    for side in (-1, 1):
        wing = cv.shape(4).poly(ellipse_pts(x + side * 0.86 * s, y - 0.9 * s, 0.3 * s, 0.66 * s, rot=side * -12, n=40))
        cv.paint(wing, shade(colour, 0.82), lc)
    ink = rgb("#1e1a1a")
    for side in (-1, 1):
        ex, ey = x + side * 0.4 * s, y - 1.5 * s
        cv.paint(cv.shape(3).circle(ex, ey, 0.4 * s), tint(colour, 0.55), lc)
        if blink:
            cv.paint(cv.shape().stroke(quad((ex - 0.2 * s, ey), (ex, ey + 0.14 * s), (ex + 0.2 * s, ey)), 0.07 * s), ink)
        else:
            cv.paint(cv.shape(3).circle(ex, ey, 0.27 * s), (255, 255, 255), lc)
            cv.paint(cv.shape().circle(ex + side * 0.02 * s, ey + 0.03 * s, 0.15 * s), ink)
            cv.paint(cv.shape().circle(ex - 0.05 * s, ey - 0.05 * s, 0.05 * s), (255, 255, 255))
    beak = rgb("#ffb12b")
    cv.paint(cv.shape(3).poly([(x - 0.12 * s, y - 1.28 * s), (x + 0.12 * s, y - 1.28 * s), (x, y - 1.02 * s)]),
             beak, line_of(beak))


def duck(cv, x, y, s, body, head, facing=1, beak="#ff9a1a", wing=None):
    """A swimming duck; y is the waterline."""
    f = facing

    def P(px, py):
        return (x + f * px * s, y + py * s)
    lc = line_of(body)
    wing = wing or shade(body, 0.86)
    bd_pts = [P(px, py) for px, py in cubic((-1.0, -0.55), (-0.6, 0.45), (0.9, 0.45), (1.05, -0.15), 20)]
    bd_pts += [P(px, py) for px, py in cubic((1.05, -0.15), (0.9, -0.7), (-0.3, -0.8), (-1.0, -0.55), 20)[1:]]
    bd_pts += [P(-1.3, -0.95), P(-1.05, -0.45)]
    bd = cv.shape(4).poly(bd_pts)
    neck = cv.shape(4).circle(*P(0.75, -0.95), 0.46 * s).poly([P(0.45, -0.8), P(1.0, -0.8), P(0.95, -0.3), P(0.5, -0.35)])
    cv.paint(neck, head, line_of(head))
    cv.paint(bd, body, lc)
    cv.paint(cv.shape(4).poly([P(px, py) for px, py in ellipse_pts(-0.1, -0.3, 0.6, 0.3, rot=-8, n=36)]), wing, lc)
    cv.paint(cv.shape(4).circle(*P(0.75, -0.95), 0.46 * s), head, line_of(head))
    bk = rgb(beak)
    cv.paint(cv.shape(3).poly([P(px, py) for px, py in ellipse_pts(1.28, -0.86, 0.3, 0.13, n=30)]), bk, line_of(bk))
    ex, ey = P(0.85, -1.08)
    cv.paint(cv.shape(2).circle(ex, ey, 0.13 * s), (255, 255, 255), rgb("#1e1a1a"))
    cv.paint(cv.shape().circle(*P(0.88, -1.07), 0.08 * s), rgb("#1e1a1a"))
    cv.paint(cv.shape().circle(*P(0.86, -1.11), 0.03 * s), (255, 255, 255))
    cv.paint(cv.shape().ellipse(*P(0.78, -0.8), 0.12 * s, 0.07 * s), rgb("#ff7b8a"), alpha=0.5)


def gull_far(cv, x, y, s, colour=(70, 80, 100)):
    pts = quad((x - s, y - 0.1 * s), (x - 0.5 * s, y - 0.6 * s), (x, y)) + quad((x, y), (x + 0.5 * s, y - 0.6 * s),
                                                                              (x + s, y - 0.1 * s))[1:]
    cv.paint(cv.shape().stroke(pts, max(3, s * 0.12)), colour)


def water_lines(cv, y0, y1, colour, seed, x0=0, x1=SCENE_W, alpha=1.0):
    rng = random.Random(seed)
    for _ in range(int((y1 - y0) * (x1 - x0) / 9000)):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        w = rng.uniform(20, 60) * (0.6 + 0.8 * (y - y0) / max(1, y1 - y0))
        cv.paint(cv.shape().stroke(quad((x - w, y), (x, y - 6), (x + w, y)), 3.5), colour, alpha=alpha)


def snowflakes(cv, seed, n, colour=(255, 255, 255), y_max=SCENE_H):
    rng = random.Random(seed)
    for _ in range(n):
        x, y = rng.uniform(0, SCENE_W), rng.uniform(0, y_max)
        if CALM[0] - 20 < x < CALM[2] + 20 and y < CALM[3] + 20:
            continue
        cv.paint(cv.shape().circle(x, y, rng.uniform(3, 7)), colour, alpha=0.9)


def stars_in_sky(cv, seed, n, y_max):
    rng = random.Random(seed)
    for _ in range(n):
        x, y = rng.uniform(0, SCENE_W), rng.uniform(0, y_max)
        if CALM[0] - 30 < x < CALM[2] + 30 and y < CALM[3] + 30:
            continue
        r = rng.uniform(5, 12)
        if r > 9:
            cv.paint(cv.shape().poly(star_pts(x, y, r, r * 0.45)), rgb("#fff6c8"))
        else:
            cv.paint(cv.shape().circle(x, y, r * 0.35), rgb("#fff6c8"))


def y_on(pts, x):
    """Height of a left-to-right or right-to-left polyline at x."""
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        if min(ax, bx) <= x <= max(ax, bx) and ax != bx:
            return ay + (by - ay) * (x - ax) / (bx - ax)
    return pts[0][1] if abs(pts[0][0] - x) < abs(pts[-1][0] - x) else pts[-1][1]


def branch(cv, pts, w0, w1, colour):
    """A tapering branch along pts from width w0 to w1."""
    sh = cv.shape(4)
    n = len(pts) - 1
    for i in range(n):
        t = i / n
        sh.stroke([pts[i], pts[i + 1]], w0 + (w1 - w0) * t)
    cv.paint(sh, colour, line_of(colour))
    return sh


def leaf(cv, x, y, size, angle, colour):
    pts = []
    for i in range(21):
        t = i / 20
        pts.append((t, 0.42 * math.sin(math.pi * t)))
    for i in range(19, 0, -1):
        t = i / 20
        pts.append((t, -0.42 * math.sin(math.pi * t)))
    c, s_ = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pl = [(x + (px * c - py * s_) * size, y + (px * s_ + py * c) * size) for px, py in pts]
    cv.paint(cv.shape(2.5).poly(pl), colour, line_of(colour))
    cv.paint(cv.shape().stroke([(x, y), (x + c * size * 0.8, y + s_ * size * 0.8)], 2), shade(colour, 0.8))


def blossom(cv, x, y, r, colour):
    pet = cv.shape(2.5)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        pet.circle(x + r * 0.55 * math.cos(a), y + r * 0.55 * math.sin(a), r * 0.45)
    cv.paint(pet, colour, line_of(colour))
    cv.paint(cv.shape().circle(x, y, r * 0.25), rgb("#ffd84a"))


def meadow_flowers(cv, seed, y0, y1, n, colours):
    rng = random.Random(seed)
    items = sorted(((rng.uniform(20, SCENE_W - 20), rng.uniform(y0, y1)) for _ in range(n)), key=lambda p: p[1])
    for x, y in items:
        r = 9 + 12 * (y - y0) / max(1, y1 - y0)
        c = rgb(rng.choice(colours))
        if rng.random() < 0.3:
            tulip(cv, x, y, r, c)
        else:
            flower(cv, x, y, r, c)


# ----------------------------------------------------------------------------------------------
# Bird scenes: vogel1.jpg .. vogel8.jpg
# ----------------------------------------------------------------------------------------------

SKY_TOP = rgb("#3f83d6")
SKY_LOW = rgb("#bfe4ff")


def scene_branch(cv):
    sky(cv, SKY_TOP, SKY_LOW, 820)
    cloud(cv, 1420, 120, 0.9)
    cloud(cv, 120, 330, 0.7)
    hill(cv, profile(-20, SCENE_W + 20, 860, [(30, 700, 0.5), (18, 310, 1.4)]), rgb("#9fd67a"))
    hill(cv, profile(-20, SCENE_W + 20, 950, [(26, 540, 2.0), (12, 230, 0.3)]), rgb("#6fbf4f"))
    grass_blades(cv, 955, rgb("#5aae3e"), 3)
    meadow_flowers(cv, 5, 990, 1090, 26, ["#ff6fb5", "#ffffff", "#ffd23f", "#ff8a3d", "#b77dff"])
    trunk_c = rgb("#8b5a34")
    pts = quad((1450, 560), (900, 520), (330, 640), 30)
    twig_pts = [((760, 566), (700, 470)), ((1000, 548), (1060, 450)), ((560, 600), (480, 560)), ((1200, 548), (1250, 470))]
    for (ax, ay), (bx, by) in twig_pts:
        branch(cv, quad((ax, ay), ((ax + bx) / 2, ay - 20), (bx, by), 10), 16, 8, trunk_c)
    branch(cv, pts, 48, 20, trunk_c)
    trunk = cv.shape(4).poly([(1380, 1130), (1400, 700), (1420, 420), (1440, 240), (1520, 240), (1540, 430),
                              (1560, 720), (1600, 1130)])
    cv.paint(trunk, trunk_c, line_of(trunk_c))
    for y0 in (520, 800, 980):
        cv.paint(cv.shape().stroke(quad((1450, y0), (1470, y0 + 40), (1455, y0 + 90)), 6), shade(trunk_c, 0.8), clip=trunk)
    crown = cv.shape(4)
    for cx_, cy_, r in ((1490, 150, 150), (1370, 230, 110), (1600, 260, 120), (1400, 70, 100), (1560, 60, 110)):
        crown.circle(cx_, cy_, r)
    leaf_c = rgb("#58b947")
    cv.paint(crown, leaf_c, line_of(leaf_c))
    cv.paint(cv.shape().circle(1500, 330, 200), shade(leaf_c, 0.88), clip=crown)
    rng = random.Random(9)
    for _ in range(16):
        blossom(cv, rng.uniform(1340, 1590), rng.uniform(50, 300), rng.uniform(14, 20), rgb("#ff9ccf"))
    for i, ((ax, ay), (bx, by)) in enumerate(twig_pts):
        leaf(cv, bx, by, 50, -60 + i * 35, rgb("#6ccb4f"))
        leaf(cv, bx, by, 44, 200 - i * 20, rgb("#4fb043"))
        blossom(cv, bx + 4, by - 4, 22, rgb("#ff8fc4"))
    for x in (420, 650, 1140, 1320):
        leaf(cv, x, y_on(pts, x) + 14, 44, 100 + (x % 40), rgb("#5cbd48"))
    for x, sc, b, f, bl in ((540, 62, Bird("#3d8fe0", "#ffd84a"), 1, False),
                            (860, 66, Bird("#e23b3b", "#ff9a8a", crest=True, mask="#3a2020", beak="#ffb020"), -1, False),
                            (1110, 56, Bird("#9ad13f", "#fff27a", wing="#5aa83a"), -1, True)):
        b.draw(cv, x, y_on(pts, x + 0.12 * sc * f) - 14 - 1.04 * sc, sc, facing=f, blink=bl)
    Bird("#ff9a3c", "#ffe0a0").draw(cv, 330, 420, 50, facing=1, pose="fly", tilt=-10)
    butterfly(cv, 180, 760, 2.0, rgb("#b77dff"))


def scene_meadow(cv):
    sky(cv, SKY_TOP, rgb("#c9ecff"), 700)
    sun(cv, 1420, 170, 95)
    cloud(cv, 110, 180, 0.8)
    cloud(cv, 820, 380, 0.75)
    hill(cv, profile(-20, SCENE_W + 20, 650, [(40, 900, 0.2), (20, 380, 2.5)]), rgb("#b5e08a"))
    hill(cv, profile(-20, SCENE_W + 20, 730, [(36, 620, 1.2), (15, 260, 0.6)]), rgb("#8fd067"))
    tree(cv, 220, 700, 320, rgb("#4fae45"), seed=3, fruit=rgb("#ff4d4d"))
    tree(cv, 1180, 690, 240, rgb("#5cbf50"), seed=4)
    hill(cv, profile(-20, SCENE_W + 20, 820, [(30, 700, 2.4), (10, 200, 1.0)]), rgb("#6cc04a"))
    grass_blades(cv, 828, rgb("#5cb13d"), 8)
    meadow_flowers(cv, 12, 860, 1080, 34, ["#ff5a6e", "#ffffff", "#ffd23f", "#ff8ad0", "#9b7dff", "#ff9a3c"])
    Bird("#ffd23f", "#fff7c8", wing="#f0a81c").draw(cv, 600, 900, 56, facing=1)
    Bird("#3fb6d9", "#e6f8ff", wing="#2b8fb8").draw(cv, 860, 930, 62, facing=-1, tilt=8)
    Bird("#8b5a34", "#ff8a3d", breast=True).draw(cv, 1080, 880, 52, facing=-1, blink=True)
    Bird("#ff6f91", "#ffd6e0").draw(cv, 520, 420, 44, facing=1, pose="fly", tilt=-12)
    Bird("#9b7dff", "#e6dcff").draw(cv, 1000, 300, 40, facing=1, pose="fly", tilt=-6)
    butterfly(cv, 380, 820, 1.8, rgb("#ff9a3c"))
    butterfly(cv, 1400, 900, 1.6, rgb("#5ad1ff"))


def scene_pond(cv):
    sky(cv, rgb("#4a8ee0"), rgb("#d6f0ff"), 600)
    cloud(cv, 1430, 130, 0.85)
    cloud(cv, 90, 360, 0.6)
    hill(cv, profile(-20, SCENE_W + 20, 560, [(30, 500, 0.4), (16, 210, 2.2)]), rgb("#7cc35a"))
    for i, x in enumerate(range(40, SCENE_W, 150)):
        tree(cv, x + (i % 2) * 40, 600, 170 + (i * 37) % 60, rgb("#3f9c45") if i % 2 else rgb("#52b04d"), seed=i)
    hill(cv, profile(-20, SCENE_W + 20, 640, [(10, 500, 1.0)]), rgb("#8fd067"))
    water = cv.shape(4).poly(arc_pts(800, 860, 880, 230, 0, 360, 120))
    cv.vgradient(water, rgb("#5fb4ea"), rgb("#2f7fc6"), 640, 1090)
    cv.paint(water, None, rgb("#2a6aa0"))
    cv.paint(cv.shape(4).poly(arc_pts(800, 860, 880, 230, 0, 360, 120)).subtract(
        cv.shape().poly(arc_pts(800, 868, 872, 222, 0, 360, 120))), rgb("#2a6aa0"))
    water_lines(cv, 680, 1060, rgb("#bfe6ff"), 21, 80, 1520, alpha=0.7)
    for px, py, r in ((360, 920, 60), (1240, 980, 70), (560, 1040, 48)):
        pad = cv.shape(3).poly([(px, py)] + arc_pts(px, py, r, r * 0.4, 20, 340, 40))
        cv.paint(pad, rgb("#57b54a"), line_of(rgb("#57b54a")))
    blossom(cv, 1250, 966, 28, rgb("#ff9ccf"))
    duck(cv, 760, 830, 70, rgb("#f2e6cf"), rgb("#2f8f4f"), facing=1, wing=rgb("#c9a77a"))
    for i, (dx, sc) in enumerate(((-170, 36), (-260, 32), (-340, 30))):
        duck(cv, 760 + dx, 846 + i * 8, sc, rgb("#ffd84a"), rgb("#ffd84a"), facing=1, beak="#ff8a1a")
    duck(cv, 1120, 880, 60, rgb("#b07a4a"), rgb("#a06a3a"), facing=-1, wing=rgb("#8a5a30"))
    for x in list(range(-10, 170, 28)) + list(range(1450, 1620, 28)):
        h = 200 + (x * 37) % 120
        green = rgb("#4e9f3d")
        cv.paint(cv.shape(2.5).stroke(quad((x, 1130), (x + 10, 1130 - h / 2), (x - 6, 1130 - h)), 9), green, line_of(green))
        if x % 56 == 14 or x % 56 == 42:
            cat = rgb("#8b5a34")
            cv.paint(cv.shape(3).rrect(x - 17, 1130 - h - 30, x + 5, 1130 - h + 40, 11), cat, line_of(cat))
    stick = rgb("#8b5a34")
    branch(cv, [(1600, 700), (1500, 720), (1400, 705)], 18, 10, stick)
    Bird("#2bb5d9", "#ff9a3c", beak="#2a2a2a").draw(cv, 1470, 716 - 9 - 1.04 * 40, 40, facing=-1)
    butterfly(cv, 1000, 520, 1.5, rgb("#ff6fb5"))


def scene_sun(cv):
    sky(cv, rgb("#3a7fd4"), rgb("#ffe9c4"), 900)
    sun(cv, 1330, 430, 140)
    cloud(cv, 1470, 90, 0.7)
    cloud(cv, 80, 300, 0.75)
    hill(cv, profile(-20, SCENE_W + 20, 880, [(50, 800, 0.9), (20, 300, 2.2)]), rgb("#a7d977"))
    hill(cv, profile(-20, SCENE_W + 20, 980, [(30, 600, 2.1), (14, 240, 0.2)]), rgb("#78c256"))
    for x, h in ((160, 180), (1460, 150)):
        tree(cv, x, 1000, h, rgb("#4fae45"), seed=x)
    grass_blades(cv, 990, rgb("#62b545"), 13)
    meadow_flowers(cv, 17, 1030, 1100, 14, ["#ff5a6e", "#ffffff", "#ffd23f", "#ff8ad0"])
    flock = [(330, 540, 58, "#ff6f91", "#ffe0e8", -14), (560, 430, 50, "#3d8fe0", "#d6ecff", -10),
             (580, 660, 48, "#7bc74d", "#f2ffcf", -8), (790, 330, 44, "#ffb12b", "#fff0c8", -6),
             (820, 560, 42, "#9b7dff", "#eee6ff", -4), (1000, 640, 36, "#2bb5a5", "#d2f7f2", 2)]
    for x, y, sc, b, bl, tl in flock:
        Bird(b, bl).draw(cv, x, y, sc, facing=1, pose="fly", tilt=tl)


def scene_fence(cv):
    sky(cv, SKY_TOP, rgb("#cdeeff"), 700)
    cloud(cv, 1450, 110, 0.85)
    cloud(cv, 900, 330, 0.6)
    hill(cv, profile(-20, SCENE_W + 20, 700, [(30, 800, 1.7), (12, 260, 0.2)]), rgb("#a5dc80"))
    tree(cv, 1380, 780, 420, rgb("#4fae45"), seed=7, fruit=rgb("#ff4d4d"))
    for i, x in enumerate((150, 410, 670, 930, 1190)):
        y = 470 + (i % 2) * 40
        stem_c = rgb("#4e9f3d")
        cv.paint(cv.shape(3).stroke([(x, y), (x + 6, 900)], 12), stem_c, line_of(stem_c))
        petal = rgb("#ffc83d")
        ring = cv.shape(3)
        for k in range(12):
            ang = math.radians(k * 30)
            ring.poly(ellipse_pts(x + 40 * math.cos(ang), y + 40 * math.sin(ang), 24, 11, rot=k * 30, n=20))
        cv.paint(ring, petal, line_of(petal))
        cv.paint(cv.shape(3).circle(x, y, 27), rgb("#8b5a34"), line_of(rgb("#8b5a34")))
        cv.paint(cv.shape().circle(x - 7, y - 7, 9), rgb("#a8744a"))
    hill(cv, profile(-20, SCENE_W + 20, 860, [(8, 500, 0.4)]), rgb("#74c552"))
    wood = rgb("#d9a066")
    for x in range(20, SCENE_W, 130):
        post = cv.shape(4).poly([(x - 26, 920), (x - 26, 640), (x, 612), (x + 26, 640), (x + 26, 920)])
        cv.paint(post, wood, line_of(wood))
        cv.paint(cv.shape().stroke([(x - 8, 660), (x - 10, 760)], 4), shade(wood, 0.85), clip=post)
    for y in (700, 800):
        rail = cv.shape(4).rrect(-20, y, SCENE_W + 20, y + 36, 6)
        cv.paint(rail, tint(wood, 0.1), line_of(wood))
        cv.paint(cv.shape().stroke([(-20, y + 24), (SCENE_W + 20, y + 24)], 3), shade(wood, 0.88), clip=rail)
    hill(cv, profile(-20, SCENE_W + 20, 915, [(10, 420, 1.1)]), rgb("#62b545"))
    grass_blades(cv, 920, rgb("#56aa3c"), 19)
    meadow_flowers(cv, 23, 950, 1090, 24, ["#ff5a6e", "#ffffff", "#b77dff", "#ff8ad0", "#5ad1ff"])
    birds = [(290, 640, 52, Bird("#ffd23f", "#fff6c0", wing="#f0a81c"), 1, False),
             (540, 640, 56, Bird("#3d8fe0", "#ffd84a"), -1, False),
             (800, 640, 52, Bird("#e23b3b", "#ff9a8a", crest=True, mask="#3a2020"), 1, True),
             (1060, 640, 54, Bird("#9c6b44", "#efd9b8"), -1, False)]
    for x, y, sc, b, f, bl in birds:
        b.draw(cv, x, y - 1.04 * sc, sc, facing=f, blink=bl)
    pole = rgb("#8b5a34")
    cv.paint(cv.shape(4).rect(1512, 520, 1538, 960), pole, line_of(pole))
    house = rgb("#e8554e")
    cv.paint(cv.shape(4).rrect(1450, 400, 1600, 540, 8), rgb("#ffd98a"), line_of(rgb("#d9a066")))
    cv.paint(cv.shape(4).poly([(1430, 410), (1525, 320), (1620, 410)]), house, line_of(house))
    cv.paint(cv.shape(4).circle(1525, 465, 26), rgb("#5a3a24"), line_of(rgb("#5a3a24")))
    Bird("#ff6f91", "#ffd6e0").draw(cv, 1525, 360, 34, facing=-1, blink=True)


def scene_night(cv):
    sky(cv, rgb("#18245a"), rgb("#3d4f96"), 900)
    stars_in_sky(cv, 31, 110, 720)
    moon = rgb("#fff2b0")
    cv.glow(cv.shape().circle(1380, 190, 110), rgb("#fff6d0"), 40, alpha=0.35)
    m = cv.shape(4).circle(1380, 190, 95)
    m.subtract(cv.shape().circle(1430, 160, 85))
    cv.paint(m, moon, shade(moon, 0.7))
    hill(cv, profile(-20, SCENE_W + 20, 820, [(40, 760, 0.8), (16, 300, 2.0)]), rgb("#26407a"))
    hill(cv, profile(-20, SCENE_W + 20, 930, [(30, 560, 2.2), (12, 210, 0.4)]), rgb("#1f5a5a"))
    trunk_c = rgb("#5a3c2c")
    trunk = cv.shape(4).poly([(1030, 1130), (1060, 700), (1080, 420), (1160, 420), (1180, 700), (1220, 1130)])
    cv.paint(trunk, trunk_c, line_of(trunk_c))
    cv.paint(cv.shape(3).ellipse(1120, 820, 34, 48), rgb("#2a1a14"), clip=trunk)
    crown = cv.shape(4)
    for cx_, cy_, r in ((1120, 400, 170), (970, 460, 120), (1280, 450, 130), (1040, 340, 110), (1220, 320, 120)):
        crown.circle(cx_, cy_, r)
    leaf_c = rgb("#2e7a5a")
    cv.paint(crown, leaf_c, line_of(leaf_c))
    cv.paint(cv.shape().circle(1160, 560, 230), shade(leaf_c, 0.85), clip=crown)
    branch(cv, quad((1080, 640), (860, 610), (660, 660), 20), 34, 16, trunk_c)
    owl(cv, 800, 636, 62, rgb("#9c6b44"), rgb("#f2d7b0"))
    owl(cv, 990, 630, 44, rgb("#c08a5a"), rgb("#fbe6c6"), blink=True)
    nest = rgb("#8a5a30")
    cv.paint(cv.shape(4).poly(arc_pts(1240, 560, 70, 40, 0, 180, 30)), nest, line_of(nest))
    Bird("#7f95d8", "#d8e2ff", wing="#5a6fb8").draw(cv, 1236, 508, 40, facing=-1, blink=True)
    cv.paint(cv.shape(4).rrect(1165, 545, 1320, 570, 12), shade(nest, 0.9), line_of(nest))
    rng = random.Random(77)
    for _ in range(22):
        x, y = rng.uniform(60, SCENE_W - 60), rng.uniform(760, 1080)
        cv.glow(cv.shape().circle(x, y, 8), rgb("#fff7a0"), 8, alpha=0.8)
        cv.paint(cv.shape().circle(x, y, 4.5), rgb("#fffbd0"))
    grass_blades(cv, 1050, rgb("#1a4a48"), 5, h=40)
    tree(cv, 130, 1000, 300, rgb("#2a6e52"), seed=2, trunk=rgb("#4a3024"))


def scene_snow(cv):
    sky(cv, rgb("#4d7fc4"), rgb("#e4eefa"), 800)
    cloud(cv, 1440, 120, 0.9, colour=(245, 248, 255))
    hill(cv, profile(-20, SCENE_W + 20, 720, [(40, 900, 0.3), (20, 330, 1.9)]), rgb("#f4f8ff"), outline=None)
    for i, x in enumerate(range(60, SCENE_W, 170)):
        pine(cv, x + (i % 3) * 30, 770 - (i % 2) * 30, 190 + (i * 53) % 70, rgb("#2f8a5a"), snow=True)
    hill(cv, profile(-20, SCENE_W + 20, 840, [(26, 640, 2.5), (10, 240, 0.8)]), rgb("#ffffff"))
    cv.paint(cv.shape().poly(profile(-20, SCENE_W + 20, 870, [(20, 500, 1.0)]) + [(SCENE_W + 20, 1200), (-20, 1200)]),
             rgb("#dde9f8"))
    cv.paint(cv.shape().poly(profile(-20, SCENE_W + 20, 930, [(26, 600, 2.9)]) + [(SCENE_W + 20, 1200), (-20, 1200)]),
             rgb("#ffffff"))
    # snowman
    white = rgb("#ffffff")
    edge = rgb("#a8bedc")
    for cy_, r in ((880, 100), (745, 72), (640, 54)):
        cv.paint(cv.shape(4).circle(280, cy_, r), white, edge)
    cv.paint(cv.shape(3).poly([(282, 645), (350, 660), (282, 668)]), rgb("#ff8a1a"), line_of(rgb("#ff8a1a")))
    for dx in (-18, 18):
        cv.paint(cv.shape().circle(280 + dx, 624, 7), rgb("#2a2a2a"))
    scarf = rgb("#e8413a")
    cv.paint(cv.shape(4).rrect(220, 680, 340, 706, 12), scarf, line_of(scarf))
    cv.paint(cv.shape(4).rrect(300, 690, 328, 770, 10), scarf, line_of(scarf))
    hat = rgb("#3a3a5a")
    cv.paint(cv.shape(4).rect(240, 540, 320, 600), hat, line_of(hat))
    cv.paint(cv.shape(4).rrect(220, 594, 340, 608, 6), hat, line_of(hat))
    for y in (730, 770, 850, 900):
        cv.paint(cv.shape().circle(280, y, 8), rgb("#2a2a2a"))
    # stump with the robin
    wood = rgb("#8b5a34")
    stump = cv.shape(4).rect(900, 780, 1140, 1000).ellipse(1020, 1000, 120, 30)
    cv.paint(stump, wood, line_of(wood))
    cv.paint(cv.shape(4).ellipse(1020, 780, 120, 30), rgb("#e0b07a"), line_of(wood))
    for r in (80, 50, 22):
        cv.paint(cv.shape().poly(ellipse_pts(1020, 780, r, r * 0.25, n=40)).subtract(
            cv.shape().poly(ellipse_pts(1020, 780, r - 4, r * 0.25 - 2, n=40))), shade(rgb("#e0b07a"), 0.8))
    snow_cap = cv.shape(3).ellipse(1000, 760, 124, 22).circle(920, 770, 26).circle(1100, 765, 22)
    cv.paint(snow_cap, white, edge)
    Bird("#8b5a34", "#ff6a2a", breast=True).draw(cv, 1010, 700, 62, facing=-1)
    Bird("#8b5a34", "#ff6a2a", breast=True).draw(cv, 1440, 880, 46, facing=-1, blink=True)
    snowflakes(cv, 41, 160)


def scene_sea(cv):
    sky(cv, rgb("#3b86d8"), rgb("#cdeeff"), 620)
    sun(cv, 1500, 110, 68, face=True)
    cloud(cv, 110, 330, 0.7)
    cloud(cv, 1120, 330, 0.6)
    sea = cv.shape().rect(-10, 600, SCENE_W + 10, SCENE_H + 10)
    cv.vgradient(sea, rgb("#3fa6dd"), rgb("#1f6fb8"), 600, 900)
    water_lines(cv, 630, 880, rgb("#d4f0ff"), 51, alpha=0.8)
    # lighthouse on a rock
    rock = rgb("#8a8f9e")
    cv.paint(cv.shape(4).poly(profile(1230, 1620, 700, [(14, 160, 0.5)]) + [(1620, 760), (1230, 760)]), rock, line_of(rock))
    lh = cv.shape(4).poly([(1330, 700), (1350, 400), (1430, 400), (1450, 700)])
    cv.paint(lh, rgb("#ffffff"), rgb("#6a6a7a"))
    for y0 in (460, 580):
        cv.paint(cv.shape().rect(1300, y0, 1540, y0 + 60), rgb("#e8413a"), clip=lh)
    cv.paint(cv.shape(4).rect(1354, 346, 1426, 404), rgb("#ffe680"), rgb("#6a6a7a"))
    cv.paint(cv.shape(4).poly([(1340, 350), (1390, 292), (1440, 350)]), rgb("#e8413a"), line_of(rgb("#e8413a")))
    # boat
    hull = rgb("#e8413a")
    cv.paint(cv.shape(4).poly([(700, 600), (720, 420), (830, 600)]), rgb("#ffffff"), rgb("#7a8aa0"))
    cv.paint(cv.shape(4).poly([(690, 460), (710, 600), (640, 600)]), rgb("#ffd23f"), line_of(rgb("#ffd23f")))
    cv.paint(cv.shape(4).poly([(620, 606), (860, 606), (830, 650), (650, 650)]), hull, line_of(hull))
    # beach
    sand = rgb("#f6dca0")
    beach = hill(cv, profile(-20, SCENE_W + 20, 930, [(40, 900, 2.7), (14, 300, 0.5)]), sand)
    cv.paint(cv.shape(3).stroke(profile(-20, SCENE_W + 20, 930, [(40, 900, 2.7), (14, 300, 0.5)]), 14), rgb("#ffffff"),
             alpha=0.85)
    rng = random.Random(61)
    for _ in range(40):
        cv.paint(cv.shape().circle(rng.uniform(0, SCENE_W), rng.uniform(980, 1110), rng.uniform(2, 4)), shade(sand, 0.85),
                 clip=beach)
    shell = rgb("#ff9ab0")
    cv.paint(cv.shape(3).poly([(600, 1060)] + arc_pts(600, 1060, 30, 26, 180, 360, 20)), shell, line_of(shell))
    star_c = rgb("#ff8a3d")
    cv.paint(cv.shape(3).poly(star_pts(1250, 1050, 34, 15, rot=-80)), star_c, line_of(star_c))
    post = rgb("#9a6a44")
    cv.paint(cv.shape(4).rect(360, 820, 420, 1060), post, line_of(post))
    cv.paint(cv.shape(4).ellipse(390, 820, 30, 10), tint(post, 0.2), line_of(post))
    gull = Bird("#ffffff", "#ffffff", wing="#9aa8ba", beak="#ffc21a", cheek=True)
    gull.draw(cv, 384, 760, 56, facing=1)
    puffin = Bird("#2a2a36", "#ffffff", wing="#1e1e28", beak="#ff6a1a")
    puffin.draw(cv, 920, 1000, 48, facing=-1)
    for x, y, sc, tl in ((480, 400, 46, -8), (920, 300, 38, -4)):
        Bird("#ffffff", "#ffffff", wing="#b5c0d0", beak="#ffc21a").draw(cv, x, y, sc, facing=1, pose="fly", tilt=tl)
    for x, y, sc in ((160, 520, 30), (240, 470, 24), (1100, 480, 26)):
        gull_far(cv, x, y, sc)


SCENES = [scene_branch, scene_meadow, scene_pond, scene_sun, scene_fence, scene_night, scene_snow, scene_sea]


def make_scenes(only=None):
    for i, scene in enumerate(SCENES, start=1):
        if only is not None and i not in only:
            continue
        cv = Canvas(SCENE_W, SCENE_H, 3)
        scene(cv)
        save_jpg(cv.result(), BEELD / f"vogel{i}.jpg")


# ----------------------------------------------------------------------------------------------
# Question pictures: vraag.jpg, vraag2.jpg
# ----------------------------------------------------------------------------------------------

VRAAG_W, VRAAG_H = 862, 1086


def glyph(cv, x, y, ch, size, angle=0.0, ow=0.0):
    """A text glyph centred at (x, y), turned by angle degrees, as a shape."""
    s = cv.ss
    f = ImageFont.truetype(FONT_BOLD, round(size * s))
    pad = round((size * 0.4 + ow) * s)
    box = f.getbbox(ch, anchor="mm")
    w, h = box[2] - box[0] + 2 * pad, box[3] - box[1] + 2 * pad
    sh = cv.shape(ow)
    for target, grow in ((sh.m, 0), (sh.o, ow)):
        if target is None:
            continue
        tmp = Image.new("L", (w, h), 0)
        ImageDraw.Draw(tmp).text((w / 2, h / 2), ch, font=f, fill=255, anchor="mm",
                                 stroke_width=round(grow * s), stroke_fill=255)
        tmp = tmp.rotate(angle, resample=Image.BICUBIC, expand=True)
        target.paste(255, (round(x * s - tmp.width / 2), round(y * s - tmp.height / 2)), tmp)
    return sh


def big_question(cv, x, y, size, colour, angle=0.0):
    ink = rgb("#3a2a4a")
    cv.paint(glyph(cv, x + size * 0.03, y + size * 0.03, "?", size, angle, size * 0.035), shade(colour, 0.7), shade(colour, 0.7))
    q = glyph(cv, x, y, "?", size, angle, size * 0.035)
    cv.paint(q, colour, ink)
    cv.paint(cv.shape().ellipse(x - size * 0.12, y - size * 0.28, size * 0.12, size * 0.05), (255, 255, 255),
             clip=q, alpha=0.7)


def sunburst(cv, cx, cy, colour, n=18, r=1600):
    sh = cv.shape()
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians((i + 0.5) * 360 / n)
        sh.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))])
    cv.paint(sh, colour, alpha=0.45)


def balloon(cv, x, y, r, colour, string_to):
    ink = line_of(colour)
    knot_y = y + r * 1.18
    cv.paint(cv.shape().stroke(cubic((x, knot_y + 8), (x - 30, knot_y + 80), (string_to[0] + 30, string_to[1] - 90),
                                     string_to, 30), 3.5), rgb("#6a6a80"))
    b = cv.shape(4).poly(arc_pts(x, y, r, r * 1.18, 0, 360, 80))
    b.poly([(x - 12, knot_y + 12), (x, knot_y - 4), (x + 12, knot_y + 12)])
    cv.paint(b, colour, ink)
    cv.paint(cv.shape().ellipse(x - r * 0.35, y - r * 0.45, r * 0.22, r * 0.34), (255, 255, 255), clip=b, alpha=0.6)
    cv.paint(cv.shape().circle(x + r * 0.2, y + r * 0.6, r * 0.75), shade(colour, 0.9), clip=b, alpha=0.5)


def bow(cv, x, y, size, colour, rot=0.0, ow=4.0):
    c, r = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def p(px, py):
        return (x + (px * c - py * r) * size, y + (px * r + py * c) * size)

    for s in (-1, 1):
        loop = [p(0, 0)] + [p(s * (0.25 + 0.85 * math.cos(t) ** 2), 0.55 * math.sin(t) * 1.1)
                            for t in [math.radians(a) for a in range(-80, 81, 10)]]
        cv.paint(cv.shape(ow).poly(loop), colour, line_of(colour))
        cv.paint(cv.shape().stroke([p(s * 0.3, -0.15), p(s * 0.75, -0.05)], size * 0.08),
                 shade(colour, 0.8))
    cv.paint(cv.shape(ow).ellipse(*p(0, 0), size * 0.22, size * 0.25), shade(colour, 0.9),
             line_of(colour))


def thinker(cv, x, y, s, kind, fur, light, accent):
    """A sitting cat or bear cub thinking, paw on its chin. (x, y) = middle of the head, s = head radius."""
    ink = line_of(fur)
    dark = rgb("#2a1e24")
    # tail / body
    if kind == "cat":
        tail = cv.shape(4).stroke(cubic((x + 0.6 * s, y + 2.0 * s), (x + 1.6 * s, y + 2.1 * s), (x + 1.7 * s, y + 1.2 * s),
                                        (x + 1.3 * s, y + 0.9 * s), 30), 0.22 * s)
        cv.paint(tail, fur, ink)
    body = cv.shape(4).poly(arc_pts(x, y + 1.55 * s, 0.95 * s, 0.85 * s, 0, 360, 80))
    cv.paint(body, fur, ink)
    cv.paint(cv.shape().poly(arc_pts(x, y + 1.7 * s, 0.55 * s, 0.6 * s, 0, 360, 60)), light, clip=body)
    for dx in (-0.45, 0.45):
        cv.paint(cv.shape(4).ellipse(x + dx * s, y + 2.35 * s, 0.3 * s, 0.17 * s), fur, ink)
        cv.paint(cv.shape().ellipse(x + dx * s, y + 2.38 * s, 0.14 * s, 0.08 * s), light)
    # ears
    for side in (-1, 1):
        if kind == "cat":
            ear = cv.shape(4).poly([(x + side * 0.85 * s, y - 0.25 * s), (x + side * 0.8 * s, y - 1.12 * s),
                                    (x + side * 0.2 * s, y - 0.8 * s)])
            cv.paint(ear, fur, ink)
            cv.paint(cv.shape().poly([(x + side * 0.72 * s, y - 0.45 * s), (x + side * 0.74 * s, y - 0.92 * s),
                                      (x + side * 0.38 * s, y - 0.74 * s)]), rgb("#ffb3c1"))
        else:
            cv.paint(cv.shape(4).circle(x + side * 0.72 * s, y - 0.72 * s, 0.32 * s), fur, ink)
            cv.paint(cv.shape().circle(x + side * 0.72 * s, y - 0.7 * s, 0.17 * s), light)
    head = cv.shape(4).poly(arc_pts(x, y, 1.0 * s, 0.9 * s, 0, 360, 90))
    cv.paint(head, fur, ink)
    if kind == "cat":
        for dx in (-0.18, 0, 0.18):
            cv.paint(cv.shape().stroke([(x + dx * s, y - 0.88 * s), (x + dx * 0.8 * s, y - 0.6 * s)], 0.07 * s),
                     shade(fur, 0.8), clip=head)
    muzzle = cv.shape().ellipse(x, y + 0.38 * s, 0.42 * s, 0.3 * s)
    cv.paint(muzzle, light, clip=head)
    # eyes looking up at the question mark
    for side in (-1, 1):
        ex, ey = x + side * 0.38 * s, y - 0.08 * s
        cv.paint(cv.shape(3).ellipse(ex, ey, 0.17 * s, 0.2 * s), (255, 255, 255), ink)
        cv.paint(cv.shape().circle(ex + 0.05 * s, ey - 0.07 * s, 0.11 * s), dark)
        cv.paint(cv.shape().circle(ex + 0.02 * s, ey - 0.11 * s, 0.04 * s), (255, 255, 255))
        cv.paint(cv.shape().stroke(quad((ex - 0.16 * s, ey - 0.3 * s), (ex, ey - 0.38 * s - side * 0.05 * s),
                                        (ex + 0.16 * s, ey - 0.32 * s)), 0.06 * s), shade(fur, 0.5))
        cv.paint(cv.shape().ellipse(x + side * 0.62 * s, y + 0.28 * s, 0.14 * s, 0.08 * s), rgb("#ff7b8a"), alpha=0.5)
    nose = rgb("#ff7b9a") if kind == "cat" else rgb("#3a2626")
    cv.paint(cv.shape(2.5).poly(arc_pts(x, y + 0.22 * s, 0.1 * s, 0.07 * s, 0, 360, 20)), nose, ink)
    cv.paint(cv.shape().stroke(cubic((x - 0.16 * s, y + 0.48 * s), (x - 0.05 * s, y + 0.42 * s), (x + 0.05 * s, y + 0.54 * s),
                                     (x + 0.16 * s, y + 0.46 * s)), 0.05 * s), dark)
    if kind == "cat":
        for side in (-1, 1):
            for k in (-1, 0, 1):
                cv.paint(cv.shape().stroke([(x + side * 0.45 * s, y + (0.36 + k * 0.07) * s),
                                            (x + side * 0.95 * s, y + (0.3 + k * 0.14) * s)], 0.025 * s), shade(fur, 0.55))
    # paw on the chin
    paw = cv.shape(4).poly(arc_pts(x + 0.3 * s, y + 0.78 * s, 0.22 * s, 0.2 * s, 0, 360, 40))
    arm = cv.shape(4).stroke([(x + 0.55 * s, y + 1.5 * s), (x + 0.32 * s, y + 0.85 * s)], 0.34 * s)
    arm.union(paw)
    cv.paint(arm, fur, ink)
    for dx in (-0.08, 0.0, 0.08):
        cv.paint(cv.shape().stroke([(x + (0.3 + dx) * s, y + 0.62 * s), (x + (0.3 + dx) * s, y + 0.7 * s)], 0.025 * s), ink)
    if accent is not None:
        bow(cv, x - 0.55 * s, y - 0.75 * s, 0.4 * s, accent, rot=-20)


def vraag_stars(cv, seed, n, colours):
    rng = random.Random(seed)
    placed = 0
    while placed < n:
        x, y = rng.uniform(40, VRAAG_W - 40), rng.uniform(40, 620)
        if 230 < x < 650 and 80 < y < 580:
            continue
        c = rgb(rng.choice(colours))
        r = rng.uniform(14, 26)
        cv.paint(cv.shape(3).poly(star_pts(x, y, r, r * 0.45, rot=rng.uniform(-110, -70))), c, line_of(c))
        placed += 1


def vraag_one():
    cv = Canvas(VRAAG_W, VRAAG_H, 3)
    cv.vgradient(cv.full(), rgb("#bfe6ff"), rgb("#e8f6ff"), 0, VRAAG_H)
    sunburst(cv, 440, 330, rgb("#ffffff"))
    cv.paint(cv.shape().circle(440, 330, 250), rgb("#ffffff"), alpha=0.55)
    ground = cv.shape().poly(profile(-20, VRAAG_W + 20, 1000, [(14, 500, 0.5)]) + [(VRAAG_W + 20, 1200), (-20, 1200)])
    cv.paint(ground, rgb("#8fd067"))
    grass_blades(cv, 1002, rgb("#72bf4f"), 4, x1=VRAAG_W + 20)
    vraag_stars(cv, 3, 9, ["#ffd23f", "#ff8ad0", "#5ad1ff", "#9b7dff"])
    balloon(cv, 120, 240, 70, rgb("#ff5a6e"), (180, 760))
    balloon(cv, 745, 200, 62, rgb("#5ab0ff"), (700, 700))
    balloon(cv, 690, 420, 54, rgb("#7bd36a"), (700, 700))
    big_question(cv, 440, 320, 470, rgb("#ffc83d"))
    thinker(cv, 380, 700, 150, "cat", rgb("#ffa94d"), rgb("#fff0dc"), None)
    flower(cv, 100, 1030, 22, rgb("#ff6fb5"), stem_h=60)
    flower(cv, 790, 1040, 20, rgb("#9b7dff"), stem_h=50)
    return cv.result()


def vraag_two():
    cv = Canvas(VRAAG_W, VRAAG_H, 3)
    cv.vgradient(cv.full(), rgb("#ffd9ec"), rgb("#fff1e0"), 0, VRAAG_H)
    sunburst(cv, 430, 330, rgb("#ffffff"), n=24)
    cv.paint(cv.shape().circle(430, 330, 250), rgb("#ffffff"), alpha=0.5)
    ground = cv.shape().poly(profile(-20, VRAAG_W + 20, 1005, [(12, 420, 1.5)]) + [(VRAAG_W + 20, 1200), (-20, 1200)])
    cv.paint(ground, rgb("#b5e08a"))
    grass_blades(cv, 1007, rgb("#8fd067"), 6, x1=VRAAG_W + 20)
    vraag_stars(cv, 8, 6, ["#ffd23f", "#5ad1ff", "#ff8a3d"])
    hand = (590, 880)
    for bx, by, c in ((640, 360, "#ff5a6e"), (740, 300, "#ffc83d"), (700, 470, "#5ab0ff"),
                      (800, 430, "#9b7dff"), (620, 560, "#2bc4b0"), (770, 580, "#ff8ad0")):
        balloon(cv, bx, by, 52, rgb(c), hand)
    big_question(cv, 300, 300, 380, rgb("#b57bff"), angle=12)
    big_question(cv, 520, 190, 210, rgb("#2bc4b0"), angle=-14)
    thinker(cv, 380, 720, 148, "bear", rgb("#a8703f"), rgb("#f2d7b0"), rgb("#ff5c9a"))
    fur = rgb("#a8703f")
    arm = cv.shape(4).stroke([(470, 930), (hand[0] - 10, hand[1] + 6)], 50).circle(hand[0], hand[1], 34)
    cv.paint(arm, fur, line_of(fur))
    cv.paint(cv.shape().stroke(quad((hand[0] - 16, hand[1] - 14), (hand[0] - 22, hand[1]), (hand[0] - 14, hand[1] + 14)), 4),
             line_of(fur))
    flower(cv, 90, 1035, 22, rgb("#ffd23f"), stem_h=50)
    flower(cv, 800, 1045, 18, rgb("#ff5a6e"), stem_h=40)
    return cv.result()


def make_vraag():
    save_jpg(vraag_one(), BEELD / "vraag.jpg")
    save_jpg(vraag_two(), BEELD / "vraag2.jpg")


# Files of the families further down, added there with their sizes.
LATER_FILES = {}


# Written at the designed size only.
WITHOUT_SHARP_COPY = {RESOURCES / "achtergrond.png", RESOURCES / "smoeltjes.png"}


def expected_files():
    """Every file this script writes, with its pixel size."""
    files = {BEELD / f"SM{i}.gif": (FACE_W, FACE_H) for i in range(len(CREATURES))}
    files.update({BEELD / f"vogel{i}.jpg": (SCENE_W, SCENE_H) for i in range(1, len(SCENES) + 1)})
    files.update({BEELD / "vraag.jpg": (VRAAG_W, VRAAG_H), BEELD / "vraag2.jpg": (VRAAG_W, VRAAG_H)})
    for name in ("icon_info", "icon_muziek", "icon_muziek2", "icon_help", "icon_instellen", "icon_sluiten"):
        files[RESOURCES / f"{name}.png"] = (84, 84)
    files.update({RESOURCES / "goed.png": (98, 98), RESOURCES / "fout.png": (98, 98),
                  RESOURCES / "hand.png": (64, 64), RESOURCES / "logo.png": (434, 290),
                  RESOURCES / "achtergrond.png": (512, 512), RESOURCES / "smoeltjes.png": (512, 512)})
    for n in (16, 22, 24, 32, 48, 64, 128, 256, 512):
        files[HICOLOR / f"{n}x{n}" / "apps" / "smoeltjes.png"] = (n, n)
    files.update(LATER_FILES)
    for path, (w, h) in list(files.items()):
        if path.parent in (BEELD, RESOURCES) and path not in WITHOUT_SHARP_COPY:
            files[sharp_name(path)] = (2 * w, 2 * h)
    return files


def check():
    """Sizes, formats and the total, so a slip in a drawing function shows up at once."""
    total = 0
    problems = []
    for path, size in expected_files().items():
        if not path.exists():
            problems.append(f"missing {path}")
            continue
        total += path.stat().st_size
        with Image.open(path) as im:
            if im.size != size:
                problems.append(f"{path.name}: {im.size} instead of {size}")
            if path.suffix == ".png" and im.mode != "RGBA":
                problems.append(f"{path.name}: mode {im.mode}, no alpha")
            if path.suffix == ".gif" and im.mode != "P":
                problems.append(f"{path.name}: not a palette picture")
    with Image.open(RESOURCES / "hand.png") as hand:
        if hand.getpixel(HAND_HOTSPOT)[3] < 128:
            problems.append("hand.png: the hotspot is not on the glove")
    if total > 8 * 1024 * 1024:
        problems.append(f"all pictures together take {total} bytes")
    for p in problems:
        print("make_pictures:", p, file=sys.stderr)
    return not problems


FAMILIES = {"faces": lambda: make_faces(), "small": lambda: make_small(), "birds": lambda: make_scenes(),
            "vraag": lambda: make_vraag()}

# ----------------------------------------------------------------------------------------------
# Tempo icons beside the three tempo options of the sound panel: hare, tortoise, no clock
# ----------------------------------------------------------------------------------------------

TEMPO_ICON_SIZE = 64
TEMPO_ICONS = ("tempo_gewoon.png", "tempo_rustig.png", "tempo_zonder_klok.png")


def tempo_hare():
    """A hare in full stride: long ears back, legs stretched out."""
    col = rgb("#e67e22")
    cv = badge(col, TEMPO_ICON_SIZE)

    def build(sh, dx, dy):
        sh.poly(ellipse_pts(31 + dx, 36 + dy, 14, 8.5, rot=-8))
        sh.circle(45 + dx, 27 + dy, 7)
        sh.poly(ellipse_pts(38 + dx, 15 + dy, 3.2, 10, rot=-55))
        sh.poly(ellipse_pts(42 + dx, 14 + dy, 3.0, 9.5, rot=-35))
        sh.circle(17 + dx, 32 + dy, 4)
        sh.stroke([(40 + dx, 41 + dy), (50 + dx, 46 + dy)], 4)
        sh.stroke([(22 + dx, 41 + dy), (12 + dx, 46 + dy)], 4.4)
        return sh
    symbol(cv, build, col)
    cv.paint(cv.shape().circle(47, 26, 1.3), shade(col, 0.45))
    return cv.result()


def tempo_tortoise():
    """A tortoise under its round shell, head out, in no hurry."""
    col = rgb("#2e9e5b")
    cv = badge(col, TEMPO_ICON_SIZE)

    def build(sh, dx, dy):
        sh.poly(arc_pts(30 + dx, 40 + dy, 16, 15, 180, 360, 28))
        sh.rrect(12 + dx, 38 + dy, 48 + dx, 42 + dy, 2)
        sh.circle(51 + dx, 36 + dy, 5.5)
        for x in (17, 39):
            sh.rrect(x + dx, 40 + dy, x + 6 + dx, 47 + dy, 2.5)
        sh.poly([(12 + dx, 37 + dy), (7 + dx, 41 + dy), (13 + dx, 41 + dy)])
        return sh
    symbol(cv, build, col)
    line = shade(col, 0.75)
    cv.paint(cv.shape().stroke([(22, 27), (26, 33), (34, 33), (38, 27)], 1.6, caps=False), line)
    cv.paint(cv.shape().stroke([(26, 33), (24, 39)], 1.6, caps=False), line)
    cv.paint(cv.shape().stroke([(34, 33), (36, 39)], 1.6, caps=False), line)
    cv.paint(cv.shape().circle(53, 35, 1.2), shade(col, 0.45))
    return cv.result()


def tempo_no_clock():
    """A clock face with its hands, struck through."""
    col = rgb("#8e6bd8")
    cv = badge(col, TEMPO_ICON_SIZE)
    c = TEMPO_ICON_SIZE / 2

    def build(sh, dx, dy):
        sh.circle(c + dx, c + dy, 17)
        sh.circle(c + dx, c + dy, 12.5, add=False)
        sh.stroke([(c + dx, c + dy), (c + dx, c - 9 + dy)], 3.2)
        sh.stroke([(c + dx, c + dy), (c + 7 + dx, c + 3 + dy)], 3.2)
        return sh
    symbol(cv, build, col)
    red = rgb("#e8413c")
    cv.paint(cv.shape(1.6).stroke([(c - 17, c + 17), (c + 17, c - 17)], 4.6), red, WHITE)
    return cv.result()


def make_tempo_icons():
    for name, draw in zip(TEMPO_ICONS, (tempo_hare, tempo_tortoise, tempo_no_clock)):
        save_png(draw(), RESOURCES / name)


LATER_FILES.update({RESOURCES / name: (TEMPO_ICON_SIZE, TEMPO_ICON_SIZE) for name in TEMPO_ICONS})
FAMILIES["tempo"] = make_tempo_icons


# ----------------------------------------------------------------------------------------------
# The button beside "eigen foto's" that opens the folder of own photos: a folder with a photo in it
# ----------------------------------------------------------------------------------------------

PHOTO_FOLDER_ICON = "map_fotos.png"


def photo_folder():
    """An open folder with a photo of a smiling face sticking out of it."""
    col = rgb("#f2a516")
    cv = badge(col, TEMPO_ICON_SIZE)

    def back(sh, dx, dy):
        sh.rrect(14 + dx, 20 + dy, 28 + dx, 27 + dy, 2.5)
        sh.rrect(14 + dx, 24 + dy, 50 + dx, 47 + dy, 3)
        return sh
    symbol(cv, back, col)
    # The photo, tilted a little, half out of the folder.
    photo = [(22, 17), (44, 14), (47, 36), (25, 39)]
    cv.paint(cv.shape(1.2).poly(photo), rgb("#7fc8f8"), WHITE)
    cv.paint(cv.shape().circle(34.5, 24, 5.5), rgb("#ffd9b0"))
    dark = rgb("#7a4a2a")
    cv.paint(cv.shape().circle(32.6, 22.6, 0.9).circle(36.4, 22.3, 0.9), dark)
    cv.paint(cv.shape().stroke([(32.2, 25.6), (34.6, 27.2), (37, 25.3)], 1.1, caps=True), dark)
    # The front flap of the folder over the photo's lower half.
    front = [(12, 31), (52, 31), (49, 48), (15, 48)]
    cv.paint(cv.shape(1.2).poly(front), tint(col, 0.55), WHITE)
    return cv.result()


def make_photo_folder_icon():
    save_png(photo_folder(), RESOURCES / PHOTO_FOLDER_ICON)


LATER_FILES[RESOURCES / PHOTO_FOLDER_ICON] = (TEMPO_ICON_SIZE, TEMPO_ICON_SIZE)
FAMILIES["photofolder"] = make_photo_folder_icon

if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        sys.exit(0 if check() else 1)
    for name in sys.argv[1:] or list(FAMILIES):
        for SCALE in (1, 2):
            if name.startswith("vogel"):
                make_scenes({int(name[5:])})
            else:
                FAMILIES[name]()
    SCALE = 1
    if not sys.argv[1:] and not check():
        sys.exit(1)
