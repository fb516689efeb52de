#!/usr/bin/env python3
"""Writes the fuzzer's seed files into fuzz/seeds/ (or the directory given).

Run it again after changing it; the seeds are small enough to keep in the repository.
"""

import pathlib
import struct
import sys

HEADER_SIZE = 206
SHIP_SIZE = 148
OBJECT_SIZE = 70


def words(buf, offset, *values):
    for i, value in enumerate(values):
        struct.pack_into("<h", buf, offset + 2 * i, value)


def text(buf, offset, width, value):
    data = value.encode("ascii")[:width]
    buf[offset : offset + width] = data + b"\0" * (width - len(data))


def header(ships, objects, format_id=2, time_limit=20, end_event=0, surface=0, lines=()):
    buf = bytearray(HEADER_SIZE)
    words(buf, 0, format_id, time_limit, end_event, 0, surface)
    for i, line in enumerate(lines):
        text(buf, 10 + 64 * i, 64, line)
    words(buf, 202, ships, objects)
    return buf


def ship(name, craft_type=1, status=0, player=0, orders=0, cargo="", special=""):
    buf = bytearray(SHIP_SIZE)
    text(buf, 0x00, 16, name)
    text(buf, 0x10, 16, cargo)
    text(buf, 0x20, 16, special)
    words(buf, 0x32, craft_type, 0, status, 1)  # craft type, side, status, craft count
    words(buf, 0x40, -1, -1)  # arrival group, mothership
    words(buf, 0x72, 1, 0, 0, 0, 0, 0, 1)  # start and hyperspace points in use
    words(buf, 0x82, player)
    words(buf, 0x86, orders)
    words(buf, 0x90, -1, -1)  # primary and secondary target
    return buf


def obj(name, object_type=18, layout=0, count=1, x=0, y=0, z=0):
    buf = bytearray(OBJECT_SIZE)
    text(buf, 0x00, 16, name)
    words(buf, 0x32, object_type, 0, layout, count, x, y, z)
    words(buf, 0x42, 64)
    return buf


def new_mission(format_id=2):
    """What File > New XWI saves: one X-W flown by the player, no objects."""
    return bytes(header(1, 0, format_id=format_id) + ship("NoName", player=1))


def two_ships_three_objects():
    body = header(2, 3, time_limit=35, end_event=4 * 2 + 1, surface=1,
                  lines=("Well done.", "The convoy is safe.", ""))
    body += ship("Red", craft_type=1, player=1, orders=10, cargo="Torpedoes")
    body += ship("Gold", craft_type=2, status=12, orders=38, special="Plans")  # a B-W
    body += obj("Mines", object_type=18, layout=4 | 3, count=5, x=100, y=-200, z=30)
    body += obj("Rocks", object_type=26, layout=1, count=3, x=-32768, y=32767)
    body += obj("World", object_type=49)
    return bytes(body)


def main():
    default = pathlib.Path(__file__).parent / "seeds"
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    out.mkdir(parents=True, exist_ok=True)
    full = two_ships_three_objects()
    seeds = {
        "new_mission.xwi": new_mission(),
        "two_ships_three_objects.xwi": full,
        # Ends inside the second ObjectGroup.
        "truncated.xwi": full[: HEADER_SIZE + 2 * SHIP_SIZE + OBJECT_SIZE + 20],
        "format3.xwi": new_mission(format_id=3),
    }
    for name, data in seeds.items():
        (out / name).write_bytes(data)
        print(f"{out / name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
