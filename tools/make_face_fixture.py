#!/usr/bin/python3
"""Writes tests/model/data/astronaut_400.jpg: the portrait the face-detector tests look at.

The public-domain portrait of the astronaut Eileen Collins (NASA) that Debian's python3-skimage
ships as skimage.data.astronaut() (512 x 512), scaled to 400 x 400 and written as a JPEG of
quality 90. Run once with Debian's own Python and python3-skimage installed (the build and the
tests read only the committed JPEG; scripts/install-deps does not install python3-skimage).
"""
import os

from skimage import data, io, transform, util

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "model", "data",
                   "astronaut_400.jpg")


def main():
    portrait = data.astronaut()
    scaled = util.img_as_ubyte(transform.resize(portrait, (400, 400), anti_aliasing=True))
    io.imsave(OUT, scaled, quality=90)


if __name__ == "__main__":
    main()
