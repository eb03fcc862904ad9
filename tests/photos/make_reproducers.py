#!/usr/bin/python3
"""Writes the photo files that once hung, froze or blew up the game, small as they are.

    /usr/bin/python3 tests/photos/make_reproducers.py [FOLDER]   (default: tests/photos/reproducers)

The files are committed; the tests read them and the photo fuzzers start from them. Standard
library only, so the bytes are the same on every machine.
"""

import struct
import sys
import zlib
from pathlib import Path


def chunk(kind, data, claimed=None):
    length = len(data) if claimed is None else claimed
    return struct.pack(">I", length) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def ihdr(width, height, depth, colour, interlace=0):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))


PNG = b"\x89PNG\r\n\x1a\n"


def png_second_chunk_2gb():
    # The second chunk claims 2 GB; its data is not there. 105 bytes.
    head = PNG + ihdr(100, 100, 8, 2)
    claim = struct.pack(">I", 0x7FFFFF00) + b"tEXt"
    return head + claim + b"Comment\0" + b"x" * (105 - len(head) - len(claim) - 8)


def png_chunk_after_idat_2gb():
    # A 2100 x 2000 picture of one grey, whole, then a chunk that claims 2 GB.
    width, height = 2100, 2000
    rows = (b"\0" + b"\x80" * width) * height
    return (PNG + ihdr(width, height, 8, 0) + chunk(b"IDAT", zlib.compress(rows, 9))
            + struct.pack(">I", 0x7FFFFF00) + b"zTXt" + b"Comment\0\0" + b"x" * 40)


def png_bomb_1bit():
    # 20000 x 20000 one-bit zeros: about 49 kB of file, 400 megapixels to decode.
    width, height = 20000, 20000
    rows = (b"\0" + b"\0" * (width // 8)) * height
    return PNG + ihdr(width, height, 1, 0) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def segment(marker, data):
    return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data


QUANT = segment(0xDB, b"\x00" + bytes(range(1, 65)))
# A Huffman table of one code length for DC and one for AC: enough for a decoder to start.
HUFFMAN = (segment(0xC4, b"\x00" + b"\x01" + b"\x00" * 15 + b"\x00")
           + segment(0xC4, b"\x10" + b"\x01" + b"\x00" * 15 + b"\x00"))


def frame(marker, width, height, components):
    data = struct.pack(">BHHB", 8, height, width, len(components))
    for number, sampling in components:
        data += bytes([number, sampling, 0])
    return segment(marker, data)


def jpeg_multiscan_20000():
    # Sequential, 20000 x 20000, three channels; its first scan holds only the first channel, so
    # libjpeg would keep every coefficient of the picture (2.4 GB). About 730 bytes.
    body = (b"\xff\xd8" + QUANT + frame(0xC0, 20000, 20000, [(1, 0x11), (2, 0x11), (3, 0x11)]) + HUFFMAN
            + segment(0xDA, b"\x01\x01\x00\x00\x3f\x00"))
    return body + b"\x00" * (726 - len(body)) + b"\xff\xd9"


def jpeg_progressive_fill_byte():
    # Progressive, 12000 x 12000 grey, with a legal fill byte before its frame marker: a check
    # that looks for 0xFF 0xC2 right after a segment misses it. About 540 bytes.
    body = (b"\xff\xd8" + QUANT + b"\xff" + frame(0xC2, 12000, 12000, [(1, 0x11)]) + HUFFMAN
            + segment(0xDA, b"\x01\x01\x00\x00\x00\x00"))
    return body + b"\x00" * (536 - len(body)) + b"\xff\xd9"


FILES = {
    "png-second-chunk-2gb.png": png_second_chunk_2gb,
    "png-chunk-after-idat-2gb.png": png_chunk_after_idat_2gb,
    "png-bomb-20000.png": png_bomb_1bit,
    "jpeg-multiscan-20000.jpg": jpeg_multiscan_20000,
    "jpeg-progressive-fill-byte.jpg": jpeg_progressive_fill_byte,
}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent / "reproducers"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in FILES.items():
        (folder / name).write_bytes(make())
        print(f"{name}: {(folder / name).stat().st_size} bytes")


if __name__ == "__main__":
    main()
