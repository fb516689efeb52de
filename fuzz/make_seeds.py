#!/usr/bin/env python3
"""Writes the fuzzer's seed files into fuzz/seeds/ (or the directory given).

Run it again after changing it; the seeds are small enough to keep in the repository.
"""

import json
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


# ---- Briefings (NAME.BRF) ----


def brf_words(*values):
    return struct.pack("<%dh" % len(values), *values)


def brf_field(value, width):
    data = value.encode("cp437")[:width]
    return data + b"\0" * (width - len(data))


def brf_icon(icon_type, side, name):
    return (brf_words(icon_type, side, 1, 0) + brf_field(name, 16) + brf_field("", 16)
            + brf_field("", 16) + brf_words(0, 0, 0, 0))


USUAL_VIEWPORTS = [
    [(0, 0, 12, 212, 1), (115, 0, 138, 212, 1), (0, 0, 0, 0, 0), (0, 0, 0, 0, 0),
     (12, 0, 115, 212, 1)],
    [(0, 0, 12, 212, 1), (12, 0, 138, 212, 1), (0, 0, 0, 0, 0), (0, 0, 0, 0, 0),
     (12, 0, 114, 212, 0)],
]


def briefing(icons, points, pages, tags, strings, trailing=b"", format_id=2, sets=2):
    """icons: (type, side, name); points: (x, y, z) per icon, the same in every set;
    pages: (duration, set, page_type, event words); strings: (text, highlight bytes)."""
    body = brf_words(format_id, len(icons), sets)
    for _ in range(sets):
        for point in points:
            body += brf_words(*point)
    for icon in icons:
        body += brf_icon(*icon)
    body += brf_words(len(USUAL_VIEWPORTS))
    for setting in USUAL_VIEWPORTS:
        for element in setting:
            body += brf_words(*element)
    body += brf_words(len(pages))
    for duration, coordinate_set, page_type, words in pages:
        body += brf_words(duration, len(words), coordinate_set, page_type, *words)
    body += brf_words(20, 0, 0, 0) + brf_field("Well done.", 64) + bytes(128)
    body += bytes(90 * len(icons))
    body += brf_words(len(tags))
    for tag in tags:
        data = tag.encode("cp437")
        body += brf_words(len(data)) + data
    body += brf_words(len(strings))
    for text, highlight in strings:
        data = text.encode("cp437")
        body += brf_words(len(data)) + data + highlight
    return body + trailing


def new_briefing():
    """What New Briefing makes of the new mission: one X-W at the origin."""
    return briefing([(1, 0, "NoName")], [(0, 0, 0)], [(360, 1, 0, [0, 15, 0, 0, 0, 16, 48, 48])],
                    [""] * 32, [("", b"")] * 32)


def busy_briefing():
    """Every documented event, an unknown type with words after it, a page without an end
    event, unusual counts, highlights and bytes after the strings."""
    events = [0, 15, 100, -200, 0, 16, 96, 96, 8, 11, 0, 16, 12, 1, 24, 14, 1, 32, 22, 0, 40, 23,
              1, 48, 24, 0, 56, 25, 1, 64, 27, 0, 10, 20, 72, 28, 1, -5, 5, 80, 29, 0, 0, 0, 88, 30,
              1, 1, 1, 96, 1, 104, 21, 112, 26, 120, 10, 128, 41]
    pages = [(200, 1, 0, events), (80, 0, 1, [0, 12, 2, 8, 99, 1, 2, 3]), (40, 1, 1, [0, 11, 2])]
    strings = [("Red >Leader", bytes([0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1])),
               ("Hit$the \xfcport", bytes(13)), (">Heading$text", bytes([2] * 13))]
    icons = [(1, 1, "Red"), (0x19, 1, "Gold"), (0x12, 2, "Mines")]
    points = [(100, -200, 0), (-300, 400, 10), (0, 0, -32768)]
    return briefing(icons, points, pages, ["Target", "Base", ""] + [""] * 37, strings,
                    trailing=b"\x01\x02tail", sets=3)


def briefing_json():
    """A small briefing as JSON, for the JSON reader's fuzzer."""
    element = lambda t, l, b, r, v: {"top": t, "left": l, "bottom": b, "right": r, "visible": v}
    parts = ["title", "caption", "unused_2", "unused_3", "map"]
    settings = [dict(zip(parts, (element(*e) for e in s))) for s in USUAL_VIEWPORTS]
    doc = {
        "format_id": 2, "icon_count": 1, "coordinate_set_count": 2,
        "coordinate_sets": [[{"x": 5, "y": -5, "z": 0}], [{"x": 10, "y": 20, "z": 0}]],
        "icons": [{"icon_type": 1, "side": 1, "craft_count": 2, "wave_count": 0,
                   "designation": "Red", "cargo": "", "special_cargo": "", "special_craft": 0,
                   "yaw": 0, "pitch": 0, "roll": 0}],
        "viewport_count": 2, "viewport_settings": settings,
        "page_count": 1,
        "pages": [{"duration": 360, "events_length": 14, "coordinate_set": 1, "page_type": 0,
                   "events": [{"time": 0, "type": 15, "params": [0, 0]},
                              {"time": 0, "type": 16, "type_text": "Zoom map", "params": [48, 48]},
                              {"time": 8, "type": 12, "params": [0]},
                              {"time": 16, "type": 7, "params": []}],
                   "rest_words": "0100"}],
        "mission_header_copy": {"time_limit": 20, "end_event": 0, "word_06": 0,
                                "deathstar_surface": 0,
                                "completion_text": ["Well done.", "", ""]},
        "icon_extra_data": ["00" * 90],
        "tag_count": 1, "tags": ["Red"],
        "string_count": 1, "strings": [{"text": "Red Leader$\u00fcber", "highlight": "111" + "0" * 12}],
    }
    return (json.dumps(doc, indent=2, ensure_ascii=False) + "\n").encode("utf-8")


def briefing_seeds():
    busy = busy_briefing()
    return {
        "new_briefing.brf": new_briefing(),
        "busy_briefing.brf": busy,
        "truncated.brf": busy[:700],
        "format3.brf": b"\x03\x00" + new_briefing()[2:],
        "small_briefing.json": briefing_json(),
    }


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
    seeds.update(briefing_seeds())
    for name, data in seeds.items():
        (out / name).write_bytes(data)
        print(f"{out / name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
