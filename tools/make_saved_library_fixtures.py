#!/usr/bin/env python3
"""Writes the golden files of the saved libraries' stored forms into tests/core/data.

The record stream is written here by hand from the data-stream layout (big-endian), not with the
toolkit, so that the test compares the store's bytes with an independent encoding:
qint32 count, then per record a null string, the name and the data; the data is a streamed map
of attribute name to a variant holding the attribute's text, in key order.
"""
import struct
import sys
from pathlib import Path

QSTRING_TYPE_ID = 10


def qstring(text):
    if text is None:
        return b"\xff\xff\xff\xff"
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def qbytearray(data):
    return struct.pack(">I", len(data)) + data


def text_variant(text):
    return struct.pack(">Ib", QSTRING_TYPE_ID, 0) + qstring(text)


def attribute_map(attributes):
    out = struct.pack(">I", len(attributes))
    for key in sorted(attributes):
        out += qstring(key) + text_variant(attributes[key])
    return out


def record_stream(records):
    out = struct.pack(">i", len(records))
    for name, attributes in records:
        out += qstring(None) + qstring(name) + qbytearray(attribute_map(attributes))
    return out


GRIDS = [
    ("Grid A", {"top": "12.5", "left": "3", "right": "4.25", "bottom": "5", "gap": "2",
                "columns": "3", "rows": "2", "color": "ff123456"}),
    ("Grid B", {"top": "0", "left": "0", "right": "0", "bottom": "0", "gap": "0.1",
                "columns": "1", "rows": "0", "color": "80ff0000"}),
]

CALENDAR_SETS = """<CalendarHolidaySetRoot>
    <CalendarHolidaySet name="Family" hash="0123456789abcdef0123456789abcdef" standardType="2">
        <CalendarHoliday holidayType="2" holidayDescription="Anna" date="20240229"/>
        <CalendarHoliday holidayType="1" holidayDescription="" date="20251231"/>
    </CalendarHolidaySet>
    <CalendarHolidaySet name="Empty" hash="h2" standardType="1"/>
</CalendarHolidaySetRoot>
"""


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "tests/core/data")
    out.mkdir(parents=True, exist_ok=True)
    (out / "saved_grid_records.bin").write_bytes(record_stream(GRIDS))
    (out / "saved_calendar_sets.xml").write_bytes(CALENDAR_SETS.encode("utf-8"))


if __name__ == "__main__":
    main()
