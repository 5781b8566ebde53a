#!/usr/bin/env python3
"""Finds pictures on a screenshot, pixel for pixel.

  find-pictures.py dice SCREENSHOT DIRECTORY
      prints "x y code" for every place where one of the 24 die pictures
      vok1.bmp .. vok24.bmp of DIRECTORY shows, unscaled and whole
  find-pictures.py top SCREENSHOT PICTURE ROWS COLUMNS
      prints "x y" for every place where the top ROWS rows and left COLUMNS
      columns of PICTURE show (the part that no control covers)
"""
import struct
import subprocess
import sys


def decoded(path):
    """Width, height and the 8-bit RGB bytes of a picture file."""
    if path.endswith(".bmp"):
        plain = plain_bmp(path)
        if plain:
            return plain
    ppm = subprocess.run(["convert", path + "[0]", "-depth", "8", "ppm:-"],
                         check=True, capture_output=True).stdout
    # "P6", width, height, the largest value, each followed by one blank.
    fields = ppm.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    return width, height, ppm[len(ppm) - 3 * width * height:]


def plain_bmp(path):
    """A 24-bit uncompressed BMP read directly (the die pictures): far
    quicker than a converter process per picture. None for other kinds."""
    with open(path, "rb") as file:
        data = file.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0:
        return None
    stride = (3 * width + 3) // 4 * 4
    rows = [data[offset + stride * y:offset + stride * y + 3 * width] for y in range(abs(height))]
    if height > 0:
        rows.reverse()  # stored bottom-up
    # BGR to RGB.
    pixels = bytearray(b"".join(rows))
    pixels[0::3], pixels[2::3] = pixels[2::3], pixels[0::3]
    return width, abs(height), bytes(pixels)


def places(screen, picture, rows, columns):
    """Top-left corners where the picture's top-left part shows on the screen."""
    screen_width, screen_height, screen_pixels = screen
    width, _, pixels = picture
    screen_row = lambda y: screen_pixels[3 * screen_width * y:3 * screen_width * (y + 1)]
    picture_row = lambda y: pixels[3 * width * y:3 * width * y + 3 * columns]
    # Search on a middle row, which shows more than the corners do.
    key_row = rows // 2
    key = picture_row(key_row)
    found = []
    for y in range(key_row, screen_height - (rows - key_row) + 1):
        row = screen_row(y)
        start = row.find(key)
        while start >= 0:
            top = y - key_row
            if start % 3 == 0 and start // 3 + columns <= screen_width and all(
                    screen_row(top + r)[start:start + 3 * columns] == picture_row(r) for r in range(rows)):
                found.append((start // 3, top))
            start = row.find(key, start + 1)
    return found


def main(command, screenshot, *arguments):
    screen = decoded(screenshot)
    if command == "dice":
        for code in range(1, 25):
            picture = decoded(f"{arguments[0]}/vok{code}.bmp")
            for x, y in places(screen, picture, picture[1], picture[0]):
                print(x, y, code)
    elif command == "top":
        picture = decoded(arguments[0])
        for x, y in places(screen, picture, int(arguments[1]), int(arguments[2])):
            print(x, y)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main(*sys.argv[1:])
