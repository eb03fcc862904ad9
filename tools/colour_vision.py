"""How colours look to children with red-green colour blindness, and how far apart two colours are.

simulate() applies the full-severity matrices of Machado, Oliveira and Fernandes (2009, "A
physiologically-based model for simulation of color vision deficiency") to linear sRGB;
delta_e() is the CIE 1976 distance in CIELAB (D65). Used by the picture generator's checks and
by the review sheets of the faces.
"""

import numpy as np

MACHADO = {
    "protan": np.array([[0.152286, 1.052583, -0.204868],
                        [0.114503, 0.786281, 0.099216],
                        [-0.003882, -0.048116, 1.051998]]),
    "deutan": np.array([[0.367322, 0.860646, -0.227968],
                        [0.280085, 0.672501, 0.047413],
                        [-0.011820, 0.042940, 0.968881]]),
}

_XYZ = np.array([[0.4124564, 0.3575761, 0.1804375],
                 [0.2126729, 0.7151522, 0.0721750],
                 [0.0193339, 0.1191920, 0.9503041]])
_WHITE = np.array([0.95047, 1.0, 1.08883])


def to_linear(srgb):
    """sRGB values 0..255 (any shape ending in 3) to linear light 0..1."""
    c = np.asarray(srgb, dtype=float) / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def from_linear(lin):
    c = np.clip(lin, 0.0, 1.0)
    c = np.where(c <= 0.0031308, 12.92 * c, 1.055 * c ** (1 / 2.4) - 0.055)
    return c * 255.0


def simulate(srgb, kind):
    """The sRGB colour(s) a viewer with protanopia or deuteranopia sees instead of srgb."""
    return from_linear(to_linear(srgb) @ MACHADO[kind].T)


def lab(srgb):
    xyz = (to_linear(srgb) @ _XYZ.T) / _WHITE
    f = np.where(xyz > (6 / 29) ** 3, np.cbrt(xyz), xyz / (3 * (6 / 29) ** 2) + 4 / 29)
    fx, fy, fz = f[..., 0], f[..., 1], f[..., 2]
    return np.stack([116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)], axis=-1)


def delta_e(a, b):
    """CIE76 colour difference between two sRGB colours (or arrays of them)."""
    return np.linalg.norm(lab(a) - lab(b), axis=-1)


def simulate_image(img, kind):
    """A PIL RGB picture as a viewer with the given colour blindness sees it."""
    from PIL import Image
    arr = np.asarray(img.convert("RGB"), dtype=float)
    return Image.fromarray(np.round(simulate(arr, kind)).astype(np.uint8))
