#!/usr/bin/env python3
"""Writes the characters that the browser edition can show, for the subset
of its typefaces: every character of the page (its markup, first deals,
style and scripts), every one of the texts compiled into the module (the
messages, the question, the banner, the info window's texts: the strings of
its data segments), and printable ASCII, in which the addresses and the
browser's own words of a failure message are written.

    web-page-characters.py PAGE MODULE OUTPUT
"""
import sys
import unicodedata


def uleb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def skip_constant_expression(data, at):
    """The offset of an active segment: i32.const, i64.const or global.get
    with its number, then end (0x0b)."""
    if data[at] not in (0x41, 0x42, 0x23):
        raise ValueError(f"an offset that is no constant at byte {at}")
    _, at = uleb128(data, at + 1)
    if data[at] != 0x0B:
        raise ValueError(f"an offset of more than one instruction at byte {at}")
    return at + 1


def data_segments(module):
    """The bytes of each data segment of a WebAssembly module."""
    if module[:4] != b"\0asm":
        raise ValueError("not a WebAssembly module")
    at = 8
    while at < len(module):
        section, at = module[at], at + 1
        size, at = uleb128(module, at)
        if section == 11:
            count, inner = uleb128(module, at)
            for _ in range(count):
                flags, inner = uleb128(module, inner)
                if flags == 2:
                    _, inner = uleb128(module, inner)
                if flags in (0, 2):
                    inner = skip_constant_expression(module, inner)
                length, inner = uleb128(module, inner)
                yield module[inner:inner + length]
                inner += length
        at += size


def module_texts(module):
    """The NUL-terminated UTF-8 strings of the module's data."""
    for segment in data_segments(module):
        for piece in segment.split(b"\0"):
            try:
                yield piece.decode("utf-8")
            except UnicodeDecodeError:
                continue


def main(page_path, module_path, output_path):
    with open(page_path, encoding="utf-8") as page:
        characters = set(page.read())
    with open(module_path, "rb") as module:
        for text in module_texts(module.read()):
            characters |= set(text)
    characters |= {chr(code) for code in range(0x20, 0x7F)}
    shown = sorted(c for c in characters if not unicodedata.category(c).startswith("C"))
    with open(output_path, "w", encoding="utf-8") as output:
        output.write("".join(shown) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: web-page-characters.py PAGE MODULE OUTPUT")
    main(*sys.argv[1:])
