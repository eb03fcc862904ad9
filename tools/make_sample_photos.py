#!/usr/bin/python3
"""Draws a folder of made-up "family photos" to try the game's own-photos choice with.

    /usr/bin/python3 tools/make_sample_photos.py FOLDER [--count N] [--only NAME ...] [--huge]

Each picture shows people in front of a room or a garden, in the sizes and shapes photos come in:
wide and tall camera pictures, close-ups, head and shoulders, half and whole standing people, people
off to one side or low in the picture, a small figure far off, one seen from behind, two together,
one stored on its side with an EXIF turn, and
every format the game reads (JPEG, PNG, GIF, WebP, BMP). The faces are shaded like photographed faces
(eye sockets, nose, lips, hair, soft light and grain), so a face detector trained on photos finds them.
The file names follow the way parents name them ("Opa Jan.jpg", "Fleur (2).jpg").

Beside the pictures, heads.json gives each file's head box (crown to chin, ear to ear, in pixels of
the upright picture): the box of the person the photo is about, or null for a photo without a face.

--count makes the first N of the list, --only the ones named. --huge adds a 10000 x 10000 PNG, written a row at a time, to measure the memory its decoding
takes. Nothing here is shipped with the game. Needs Pillow and NumPy from Debian's python3-pil and
python3-numpy.
"""

import argparse
import json
import random
import struct
import zlib
from pathlib import Path

import numpy
from PIL import Image, ImageDraw, ImageFilter

# name, picture size, who (kid, adult, old), framing, where across (0 left .. 1 right), seed offset
#   framing: close (the head fills most of the picture), portrait (head and shoulders), half (to the
#   waist), standing (the whole person), far (a small figure in a wide view), back (seen from
#   behind: no face to find), two (two people side by side; the first is the one asked), none (no
#   person at all)
PEOPLE = [
    ("Emma.jpg", (1600, 1200), "kid", "portrait", 0.5),
    ("Opa Jan.jpg", (1200, 1600), "old", "portrait", 0.5),
    ("Noor.jpeg", (1000, 1000), "kid", "close", 0.5),
    ("Daan.png", (900, 1200), "kid", "half", 0.45),
    ("Fleur.jpg", (800, 1800), "kid", "standing", 0.5),
    ("Fleur (2).jpg", (1200, 900), "kid", "portrait", 0.3),
    ("Sem.webp", (1200, 900), "kid", "half", 0.7),
    ("Juffrouw Annemarie Jansen.jpg", (1400, 1050), "adult", "portrait", 0.62),
    ("Kemal.bmp", (640, 800), "kid", "portrait", 0.5),
    ("Lotte.gif", (600, 600), "kid", "portrait", 0.5),
    ("Oma Riet.jpg", (1600, 1200), "old", "half", 0.25),
    ("Zoë.jpg", (1300, 1000), "kid", "close", 0.4),
    ("Mees_2.jpg", (1000, 1300), "kid", "standing", 0.35),
    ("Jan & Piet.png", (1200, 800), "adult", "two", 0.3),
    ("Papa.jpg", (2000, 1500), "adult", "standing", 0.7),
    ("Mama.jpg", (1500, 2000), "adult", "half", 0.5),
    ("Ruben op het strand.jpg", (2400, 1600), "kid", "standing", 0.2),
    ("Yara.png", (1080, 1080), "kid", "half", 0.75),
    ("IMG_2041.jpg", (1600, 1200), "adult", "close", 0.55),
    ("Tante Els.jpg", (1200, 1600), "adult", "standing", 0.5),
    ("Bram.jpg", (1600, 900), "kid", "portrait", 0.85),
    ("Ouma Sarie.jpg", (900, 1600), "old", "close", 0.5),
    ("Lucas en Mila.jpg", (1800, 1200), "kid", "two", 0.3),
    ("Onze tuin.jpg", (1600, 1200), "adult", "none", 0.5),
    ("Opa ver weg.jpg", (2400, 1600), "old", "far", 0.6),
    ("Sanne van achteren.jpg", (1200, 1600), "kid", "back", 0.5),
]

SKIN = [(236, 196, 168), (224, 172, 138), (198, 140, 104), (150, 98, 68), (245, 212, 188), (112, 72, 50)]
HAIR = [(58, 40, 26), (176, 136, 80), (24, 20, 20), (128, 66, 34), (90, 64, 44), (210, 180, 120)]
SHIRT = [(200, 60, 60), (60, 110, 200), (60, 150, 90), (230, 180, 50), (140, 80, 180), (230, 120, 50),
         (240, 240, 240), (50, 60, 80)]


def darker(colour, f):
    return tuple(max(0, min(255, int(c * f))) for c in colour)


def soft(image, box, colour, blur, alpha=1.0):
    """A blurred ellipse of colour laid over the picture: light, shadow and rounding."""
    x0, y0, x1, y1 = [int(v) for v in box]
    pad = int(blur * 3) + 2
    w, h = x1 - x0 + 2 * pad, y1 - y0 + 2 * pad
    if w <= 0 or h <= 0:
        return
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).ellipse([pad, pad, pad + x1 - x0, pad + y1 - y0], fill=int(255 * alpha))
    if blur > 0:
        mask = mask.filter(ImageFilter.GaussianBlur(blur))
    image.paste(Image.new("RGB", (w, h), colour), (x0 - pad, y0 - pad), mask)


def person(image, cx, top, head_h, who, rnd, back_only=False):
    """Draws one person whose head (crown to chin) is head_h high, the crown at (cx, top), and
    returns the head box [left, top, width, height]."""
    draw = ImageDraw.Draw(image)
    skin, shirt = rnd.choice(SKIN), rnd.choice(SHIRT)
    hair = (205, 205, 200) if who == "old" else rnd.choice(HAIR)
    long_hair = rnd.random() < 0.45 and who != "old"
    H = head_h
    half_w = H * 0.38                     # the skull with its hair, ear to ear
    face_top = top + H * 0.14
    chin = top + H
    # body: shoulders about two heads wide (a child's narrower), then the chest and arms
    shoulder = H * (0.95 if who == "kid" else 1.15)
    body_top = top + H * 1.18
    # legs in trousers and arms along the body, both reaching past the bottom in a close picture
    trousers = darker(rnd.choice(SHIRT), 0.6)
    for side in (-1, 1):
        draw.rounded_rectangle([cx + side * H * 0.24 - H * 0.19, body_top + H * 2.6,
                                cx + side * H * 0.24 + H * 0.19, body_top + H * 6.2], radius=int(H * 0.12),
                               fill=darker(trousers, 1.0 if side < 0 else 0.9))
    draw.rounded_rectangle([cx - shoulder, body_top, cx + shoulder, body_top + H * 3],
                           radius=int(H * 0.45), fill=shirt)
    for side in (-1, 1):
        x0 = cx + side * shoulder
        draw.rounded_rectangle([min(x0, x0 + side * H * 0.32), body_top + H * 0.15, max(x0, x0 + side * H * 0.32),
                                body_top + H * 2.7], radius=int(H * 0.14), fill=darker(shirt, 0.88))
        draw.ellipse([x0 + side * H * 0.16 - H * 0.15, body_top + H * 2.55, x0 + side * H * 0.16 + H * 0.15,
                      body_top + H * 2.9], fill=skin)
    soft(image, [cx - shoulder * 0.9, body_top + H * 0.3, cx + shoulder * 0.9, body_top + H * 3],
         darker(shirt, 1.12), H * 0.3, 0.5)
    draw.polygon([(cx - H * 0.2, body_top - 2), (cx + H * 0.2, body_top - 2), (cx, body_top + H * 0.32)],
                 fill=darker(skin, 0.92))
    # long hair falls behind the shoulders
    if long_hair:
        draw.rounded_rectangle([cx - half_w * 1.15, top + H * 0.25, cx + half_w * 1.15, top + H * 1.45],
                               radius=int(H * 0.3), fill=darker(hair, 0.85))
    # neck, darker under the chin
    draw.rectangle([cx - H * 0.17, top + H * 0.8, cx + H * 0.17, body_top + H * 0.12], fill=darker(skin, 0.9))
    soft(image, [cx - H * 0.2, chin - H * 0.06, cx + H * 0.2, chin + H * 0.12], darker(skin, 0.65), H * 0.04)
    if back_only:
        draw.ellipse([cx - half_w, top, cx + half_w, chin], fill=hair)
        return [round(cx - half_w), round(top), round(2 * half_w), round(H)]
    # ears at the height of eyes and nose
    for side in (-1, 1):
        ex = cx + side * H * 0.33
        draw.ellipse([ex - H * 0.06, top + H * 0.46, ex + H * 0.06, top + H * 0.68], fill=darker(skin, 0.93))
    # hair cap over the skull
    draw.ellipse([cx - half_w, top, cx + half_w, top + H * 0.78], fill=hair)
    # the face: an egg, wider at the cheeks than at the chin
    face = [face_top, chin]
    draw.ellipse([cx - H * 0.33, face_top, cx + H * 0.33, top + H * 0.88], fill=skin)
    draw.ellipse([cx - H * 0.25, top + H * 0.55, cx + H * 0.25, chin], fill=skin)
    # side light: the face rounds off into shadow at the edges
    soft(image, [cx - H * 0.36, face_top, cx - H * 0.22, chin - H * 0.1], darker(skin, 0.82), H * 0.05, 0.6)
    soft(image, [cx + H * 0.22, face_top, cx + H * 0.36, chin - H * 0.1], darker(skin, 0.78), H * 0.05, 0.7)
    soft(image, [cx - H * 0.18, top + H * 0.3, cx + H * 0.14, top + H * 0.44], darker(skin, 1.08), H * 0.04, 0.7)
    # fringe or parting over the forehead
    fringe = rnd.random()
    if fringe < 0.4:
        draw.chord([cx - half_w, top - H * 0.02, cx + half_w, top + H * 0.52], 180, 360, fill=hair)
    elif fringe < 0.7:
        draw.pieslice([cx - half_w, top, cx + half_w * 1.1, top + H * 0.62], 190, 320, fill=hair)
    else:
        draw.chord([cx - half_w, top, cx + half_w, top + H * 0.4], 180, 360, fill=hair)
    # eye sockets, eyebrows, eyes
    eye_y = top + H * 0.5
    eye_dx = H * 0.135
    for side in (-1, 1):
        ex = cx + side * eye_dx
        soft(image, [ex - H * 0.1, eye_y - H * 0.07, ex + H * 0.1, eye_y + H * 0.05], darker(skin, 0.78), H * 0.025)
        brow = [(ex - side * H * 0.09, eye_y - H * 0.06), (ex, eye_y - H * 0.085), (ex + side * H * 0.1, eye_y - H * 0.065)]
        draw.line(brow, fill=darker(hair, 0.7) if who != "old" else (150, 140, 130), width=max(2, int(H * 0.022)),
                  joint="curve")
        draw.ellipse([ex - H * 0.055, eye_y - H * 0.022, ex + H * 0.055, eye_y + H * 0.022], fill=(235, 232, 228))
        draw.ellipse([ex - H * 0.025, eye_y - H * 0.024, ex + H * 0.025, eye_y + H * 0.022],
                     fill=rnd.choice([(70, 50, 30), (60, 90, 120), (80, 100, 60)]))
        draw.ellipse([ex - H * 0.012, eye_y - H * 0.012, ex + H * 0.012, eye_y + H * 0.01], fill=(15, 10, 10))
        draw.arc([ex - H * 0.058, eye_y - H * 0.03, ex + H * 0.058, eye_y + H * 0.03], 190, 350,
                 fill=darker(skin, 0.45), width=max(1, int(H * 0.01)))
    # nose: a lit ridge, shadowed sides, nostrils
    soft(image, [cx - H * 0.07, eye_y, cx - H * 0.02, top + H * 0.68], darker(skin, 0.82), H * 0.02)
    soft(image, [cx - H * 0.015, eye_y + H * 0.03, cx + H * 0.025, top + H * 0.64], darker(skin, 1.1), H * 0.015)
    soft(image, [cx - H * 0.06, top + H * 0.64, cx + H * 0.06, top + H * 0.7], darker(skin, 0.8), H * 0.015)
    for side in (-1, 1):
        nx = cx + side * H * 0.03
        draw.ellipse([nx - H * 0.016, top + H * 0.66, nx + H * 0.016, top + H * 0.685], fill=darker(skin, 0.5))
    # mouth: upper and lower lip and the line between them
    my = top + H * 0.78
    lips = darker(skin, 0.72)
    lips = (min(255, lips[0] + 40), lips[1], lips[2])
    draw.chord([cx - H * 0.1, my - H * 0.035, cx + H * 0.1, my + H * 0.01], 180, 360, fill=lips)
    draw.chord([cx - H * 0.09, my - H * 0.03, cx + H * 0.09, my + H * 0.05], 0, 180, fill=darker(lips, 1.08))
    draw.line([(cx - H * 0.1, my), (cx, my + H * 0.008), (cx + H * 0.1, my)], fill=darker(lips, 0.5),
              width=max(1, int(H * 0.012)))
    soft(image, [cx - H * 0.08, my + H * 0.07, cx + H * 0.08, my + H * 0.12], darker(skin, 0.88), H * 0.02)
    if who == "old" and rnd.random() < 0.6:
        for side in (-1, 1):
            ex = cx + side * eye_dx
            draw.ellipse([ex - H * 0.085, eye_y - H * 0.055, ex + H * 0.085, eye_y + H * 0.055],
                         outline=(50, 45, 45), width=max(2, int(H * 0.012)))
        draw.line([(cx - eye_dx + H * 0.085, eye_y), (cx + eye_dx - H * 0.085, eye_y)], fill=(50, 45, 45),
                  width=max(2, int(H * 0.012)))
    del face
    return [round(cx - half_w), round(top), round(2 * half_w), round(H)]


def backdrop(image, rnd):
    w, h = image.size
    draw = ImageDraw.Draw(image)
    garden = rnd.random() < 0.5
    horizon = int(h * rnd.uniform(0.5, 0.7))
    if garden:
        for y in range(horizon):
            t = y / max(1, horizon)
            draw.line([(0, y), (w, y)], fill=(int(120 + 70 * t), int(170 + 50 * t), int(230 + 15 * t)))
        draw.rectangle([0, horizon, w, h], fill=(86, 150, 70))
        for _ in range(rnd.randint(2, 5)):
            x, r = rnd.uniform(0, w), rnd.uniform(0.08, 0.2) * h
            draw.rectangle([x - r * 0.08, horizon - r * 1.2, x + r * 0.08, horizon + 4], fill=(100, 70, 45))
            draw.ellipse([x - r, horizon - r * 2.6, x + r, horizon - r * 0.8], fill=(60, 120 + rnd.randint(0, 40), 55))
    else:
        wall = rnd.choice([(232, 222, 204), (210, 220, 228), (236, 230, 220), (220, 205, 190)])
        draw.rectangle([0, 0, w, horizon], fill=wall)
        draw.rectangle([0, horizon, w, h], fill=rnd.choice([(170, 130, 90), (150, 110, 80), (120, 120, 125)]))
        x = rnd.uniform(0.05, 0.7) * w
        draw.rectangle([x, h * 0.12, x + w * 0.22, h * 0.42], fill=(245, 248, 255), outline=(120, 90, 60),
                       width=max(4, w // 200))
        x = rnd.uniform(0, 0.8) * w
        draw.rectangle([x, horizon - h * 0.25, x + w * 0.25, horizon + h * 0.05], fill=(110, 80, 60))
    return image


def photo(size, who, framing, across, seed):
    """The picture and the head box of the person it is about (None when it shows nobody)."""
    rnd = random.Random(seed)
    w, h = size
    image = backdrop(Image.new("RGB", size), rnd)
    short = min(w, h)
    cx = int(w * across)
    if framing == "none":
        head = None
    elif framing == "close":
        H = short * rnd.uniform(0.55, 0.62)
        head = person(image, cx, int(h * 0.5 - H * 0.55), H, who, rnd)
    elif framing == "portrait":
        H = short * rnd.uniform(0.36, 0.44)
        head = person(image, cx, int(h * rnd.uniform(0.14, 0.24)), H, who, rnd)
    elif framing == "half":
        H = h * rnd.uniform(0.2, 0.26)
        head = person(image, cx, int(h * rnd.uniform(0.1, 0.3)), H, who, rnd)
    elif framing == "standing":
        H = h * (0.14 if who == "kid" else 0.11)
        head = person(image, cx, int(h * rnd.uniform(0.08, 0.2)), H, who, rnd)
    elif framing == "far":
        head = person(image, cx, int(h * 0.45), h * 0.045, who, rnd)
    elif framing == "back":
        head = person(image, cx, int(h * 0.2), h * 0.2, who, rnd, back_only=True)
    else:  # two side by side; the one on the left is the one named
        H = h * 0.27
        other = int(w * min(0.8, across + 0.4))
        person(image, other, int(h * 0.24), H * 0.95, who, random.Random(seed + 100))
        head = person(image, cx, int(h * 0.2), H, who, rnd)
    # a camera's softness and grain
    image = image.filter(ImageFilter.GaussianBlur(max(0.6, short / 900)))
    grain = numpy.random.default_rng(seed).normal(0.0, 4.0, (h, w, 1))
    image = Image.fromarray(numpy.clip(numpy.asarray(image, dtype=numpy.float32) + grain, 0, 255).astype(numpy.uint8))
    return image, head


def huge_png(path, side=10000):
    """A big plain picture written a row at a time, never held whole."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)))
        packer = zlib.compressobj(1)
        data = b""
        for y in range(side):
            colour = bytes((90 + y * 120 // side, 150, 210))
            data += packer.compress(b"\x00" + colour * side)
            if len(data) > 1 << 20:
                out.write(chunk(b"IDAT", data))
                data = b""
        data += packer.flush()
        out.write(chunk(b"IDAT", data) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--count", type=int, default=len(PEOPLE))
    parser.add_argument("--only", nargs="+", metavar="NAME")
    parser.add_argument("--huge", action="store_true")
    args = parser.parse_args()
    folder = Path(args.folder)
    folder.mkdir(parents=True, exist_ok=True)
    heads = {}
    for seed, (name, size, who, framing, across) in enumerate(PEOPLE):
        if seed >= args.count or (args.only and name not in args.only):
            continue
        image, heads[name] = photo(size, who, framing, across, seed)
        path = folder / name
        if name == "Emma.jpg":
            # Stored on its side, as a camera held upright does: EXIF says to turn it right.
            exif = Image.Exif()
            exif[0x0112] = 6
            image.transpose(Image.Transpose.ROTATE_90).save(path, quality=88, exif=exif.tobytes())
        elif name.endswith(".gif"):
            image.convert("P", palette=Image.Palette.ADAPTIVE).save(path)
        else:
            image.save(path, quality=88) if path.suffix in (".jpg", ".jpeg", ".webp") else image.save(path)
    (folder / "heads.json").write_text(json.dumps(heads, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    if args.huge:
        huge_png(folder / "Reus.png")


if __name__ == "__main__":
    main()
