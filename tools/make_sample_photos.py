#!/usr/bin/python3
"""Draws a folder of made-up "family photos" to try the game's own-photos choice with.

    /usr/bin/python3 tools/make_sample_photos.py FOLDER [--count N] [--huge]

Each picture shows one person (head, hair, face, shoulders) in front of a room or a garden, in
the sizes and shapes photos come in: wide and tall camera pictures, a whole standing person,
one stored on its side with an EXIF turn, and every format the game reads (JPEG, PNG, GIF, WebP,
BMP). The file names follow the way parents name them ("Opa Jan.jpg", "Fleur (2).jpg").
--huge adds a 10000 x 10000 PNG, written a row at a time, to measure the memory its decoding
takes. Nothing here is shipped with the game. Needs Pillow from Debian's python3-pil.
"""

import argparse
import random
import struct
import zlib
from pathlib import Path

from PIL import Image, ImageDraw

PEOPLE = [
    ("Emma.jpg", (1600, 1200), "girl"), ("Opa Jan.jpg", (1200, 1600), "grandpa"),
    ("Noor.jpeg", (1000, 1000), "girl"), ("Daan.png", (900, 1200), "boy"),
    ("Fleur.jpg", (800, 1800), "standing"), ("Fleur (2).jpg", (1200, 900), "girl"),
    ("Sem.webp", (1200, 900), "boy"), ("Juffrouw Annemarie Jansen.jpg", (1400, 1050), "woman"),
    ("Kemal.bmp", (640, 800), "boy"), ("Lotte.gif", (600, 600), "girl"),
    ("Oma Riet.jpg", (1600, 1200), "grandma"), ("Zoë.jpg", (1300, 1000), "girl"),
    ("Mees_2.jpg", (1000, 1300), "boy"), ("Jan & Piet.png", (1200, 800), "two"),
]

SKIN = [(241, 194, 160), (224, 172, 130), (198, 134, 96), (141, 85, 54), (255, 219, 190)]
HAIR = [(60, 40, 20), (200, 160, 80), (20, 20, 20), (150, 70, 30), (230, 230, 230), (110, 80, 50)]
SHIRT = [(220, 60, 60), (60, 120, 220), (60, 170, 90), (240, 190, 40), (160, 80, 200), (240, 120, 40)]


def person(draw, cx, top, size, kind, rnd):
    skin, shirt = rnd.choice(SKIN), rnd.choice(SHIRT)
    hair = (225, 225, 225) if kind in ("grandpa", "grandma") else rnd.choice(HAIR)
    head = size // 2
    # shoulders and body
    draw.rounded_rectangle([cx - size, top + head * 2, cx + size, top + head * 2 + size * 3],
                           radius=size // 2, fill=shirt)
    draw.rectangle([cx - head // 3, top + head * 2 - head // 4, cx + head // 3, top + head * 2 + 10], fill=skin)
    # hair behind the head
    if kind in ("girl", "woman", "grandma"):
        draw.ellipse([cx - head * 1.15, top - head * 0.15, cx + head * 1.15, top + head * 2.4], fill=hair)
    draw.ellipse([cx - head, top, cx + head, top + head * 2.2], fill=skin)
    if kind in ("boy", "grandpa", "girl", "woman", "standing"):
        draw.chord([cx - head * 1.05, top - head * 0.2, cx + head * 1.05, top + head * 1.2], 180, 360, fill=hair)
    # eyes, nose, smile
    for side in (-1, 1):
        ex = cx + side * head * 0.4
        draw.ellipse([ex - head * 0.14, top + head * 0.9, ex + head * 0.14, top + head * 1.15], fill="white")
        draw.ellipse([ex - head * 0.07, top + head * 0.95, ex + head * 0.07, top + head * 1.12], fill=(40, 30, 30))
    draw.line([cx, top + head * 1.15, cx - head * 0.08, top + head * 1.4], fill=(150, 90, 70), width=max(2, head // 25))
    draw.arc([cx - head * 0.45, top + head * 1.3, cx + head * 0.45, top + head * 1.8], 20, 160,
             fill=(170, 40, 50), width=max(3, head // 15))
    if kind == "grandpa":
        for side in (-1, 1):
            ex = cx + side * head * 0.4
            draw.ellipse([ex - head * 0.25, top + head * 0.8, ex + head * 0.25, top + head * 1.25],
                         outline=(40, 40, 40), width=max(2, head // 30))


def photo(size, kind, seed):
    rnd = random.Random(seed)
    w, h = size
    image = Image.new("RGB", size)
    draw = ImageDraw.Draw(image)
    garden = rnd.random() < 0.5
    top_colour = (150, 200, 240) if garden else (235, 225, 205)
    low_colour = (90, 170, 80) if garden else (200, 180, 150)
    horizon = int(h * 0.62)
    draw.rectangle([0, 0, w, horizon], fill=top_colour)
    draw.rectangle([0, horizon, w, h], fill=low_colour)
    if not garden:
        draw.rectangle([w * 0.65, h * 0.15, w * 0.9, h * 0.45], fill=(250, 250, 255), outline=(120, 90, 60), width=8)
    if kind == "standing":
        person(draw, w // 2, int(h * 0.08), w // 5, "standing", rnd)
    elif kind == "two":
        person(draw, int(w * 0.3), int(h * 0.2), min(w, h) // 5, "boy", rnd)
        person(draw, int(w * 0.7), int(h * 0.22), min(w, h) // 5, "boy", rnd)
    else:
        person(draw, w // 2, int(h * 0.18), min(w, h) // 4, kind, rnd)
    return image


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
    parser.add_argument("--huge", action="store_true")
    args = parser.parse_args()
    folder = Path(args.folder)
    folder.mkdir(parents=True, exist_ok=True)
    for seed, (name, size, kind) in enumerate(PEOPLE[:args.count]):
        image = photo(size, kind, seed)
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
    if args.huge:
        huge_png(folder / "Reus.png")


if __name__ == "__main__":
    main()
