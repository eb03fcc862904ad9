#!/usr/bin/python3
"""Writes the small valid files the photo, name and settings fuzzers start from.

    /usr/bin/python3 tests/fuzz/make_photo_seeds.py

Into tests/fuzz/corpus/{photo-header,png,jpeg,name,settings}; the files are committed. The
reproducers in tests/photos/reproducers are added to the photo corpora when the fuzzers run.
Needs Pillow (python3-pil) and heif-enc (libheif-examples).
"""

import io
import subprocess
import tempfile
from pathlib import Path

from PIL import Image, ImageDraw

CORPUS = Path(__file__).resolve().parent / "corpus"


def picture(mode="RGB", size=(32, 24)):
    image = Image.new("RGB", size, (230, 190, 160))
    draw = ImageDraw.Draw(image)
    draw.ellipse([8, 4, 24, 20], fill=(60, 40, 20))
    draw.rectangle([0, 18, 31, 23], fill=(40, 90, 200))
    return image.convert(mode)


def saved(image, fmt, **options):
    out = io.BytesIO()
    image.save(out, fmt, **options)
    return out.getvalue()


def jpegs():
    turned = Image.Exif()
    turned[0x0112] = 6
    big_endian = Image.Exif()
    big_endian[0x0112] = 8
    return {
        "baseline-exif-6.jpg": saved(picture(), "JPEG", quality=70, exif=turned.tobytes()),
        "progressive.jpg": saved(picture(), "JPEG", quality=70, progressive=True),
        "progressive-exif-8.jpg": saved(picture(), "JPEG", quality=60, progressive=True, exif=big_endian.tobytes()),
        "grey.jpg": saved(picture("L"), "JPEG", quality=70),
        "cmyk.jpg": saved(picture("CMYK"), "JPEG", quality=70),
        "no-subsampling.jpg": saved(picture(), "JPEG", quality=70, subsampling=0),
        "restart-markers.jpg": saved(picture(size=(40, 40)), "JPEG", quality=50, optimize=True),
    }


def pngs():
    palette = picture().convert("P", palette=Image.ADAPTIVE, colors=8)
    palette.info["transparency"] = 0
    return {
        "rgba.png": saved(picture("RGBA"), "PNG"),
        "palette-interlaced.png": saved(palette, "PNG", interlace=1, transparency=0),
        "grey-16.png": saved(picture("L").convert("I").point(lambda v: v * 256).convert("I;16"), "PNG"),
        "one-bit.png": saved(picture("1", size=(33, 17)), "PNG"),
        "grey-alpha.png": saved(picture("LA"), "PNG"),
    }


def heic():
    with tempfile.TemporaryDirectory() as work:
        png = Path(work) / "in.png"
        out = Path(work) / "out.heic"
        picture(size=(64, 48)).save(png)
        subprocess.run(["heif-enc", "-q", "30", str(png), "-o", str(out)], check=True, capture_output=True)
        return out.read_bytes()


def others():
    return {
        "picture.gif": saved(picture("P"), "GIF"),
        "picture.bmp": saved(picture(), "BMP"),
        "lossy.webp": saved(picture(), "WEBP", quality=50),
        "lossless.webp": saved(picture(), "WEBP", lossless=True),
        "phone.heic": heic(),
    }


NAMES = [
    b"Emma.jpg", b"Sophie [Sofie].jpg", b"Chlo\xc3\xab [Kloowie] (2).JPG", b"Opa Jan_3.png",
    b"Zo\xeb.jpg", b"\xe2\x80\x8d\xe2\x80\x8d.jpg", b"Bel\x07la.png", b"Lien\nMaas.gif",
    b"(3).jpg", b"\xf0\x9f\x90\xb6 Bobby.heic", b"Juffrouw Annemarie Jansen.jpeg", b"Zoe\xcc\x88.webp",
    b"Jayden 2 [Djeeden].jpg", b"[Sofie].jpg", b"Sophie [].jpg", b"\xed\xa0\x80\xff.png",
]

SETTINGS = {
    "kept": b"[General]\neigenFotos=true\nnamen_uitspreken=false\ntempo=zonder klok\n",
    "quoted": b'[General]\ntempo="rustig"\neigenFotos="true"\n',
    "other-sections": b"[Venster]\ntempo=rustig\n[General]\nnamen_uitspreken=false\n",
    "crlf-and-spaces": b"[General]\r\n  tempo = gewoon \r\neigenFotos=false\r\n",
    "no-section": b"tempo=rustig\n",
    "junk": b"\x00\xff[General\n=\x01\x02tempo\n\xc3",
}


def write(folder, files):
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)


def main():
    all_pictures = {**jpegs(), **pngs(), **others()}
    write(CORPUS / "photo-header", all_pictures)
    write(CORPUS / "jpeg", jpegs())
    write(CORPUS / "png", pngs())
    write(CORPUS / "name", {f"name-{i:02d}": name for i, name in enumerate(NAMES)})
    write(CORPUS / "settings", SETTINGS)


if __name__ == "__main__":
    main()
