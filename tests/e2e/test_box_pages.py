"""Device boxes that reach the page's edges stay within the page in every
format whose coordinates the page bounds. A box covers its outer plot units
whole, half a unit beyond their middles; at the page's edge that half unit
lay beyond the page: the own metafile wrote coordinates above 1, which its
reader (INCFIL) takes for colours, so a replayed PAGFLL gave 1,501 warnings
and a black page. HP-GL and CGM hatch lines ran off the page, and WMF and
printer boxes ended a device unit or more past it. A filled circle cut by
the page's edge wrote 1.0000001, which the reader took for a colour too."""
import os
import re
import struct

import harness
from harness import ScratchTest, png_image

CASES = ("pagfll", "corners", "bars", "cells", "lines", "circles")
# The default page, one whose printer scale rounds its last unit's dots past
# the page, and a page turned by PAGMOD('PORT').
PAGES = ((), ("2973", "2100"), ("2973", "2100", "PORT"))
EXT = {"GKSM": "met", "CGM": "cgm", "HPGL": "hpg", "KYOC": "kyo", "WMF": "wmf", "PNG": "png"}
CODES = (2.0, 3.0, 9.0)


def metafile_fields(text):
    body = "".join(text.splitlines()[1:])
    return [float(body[i:i + 10]) for i in range(0, len(body), 10)]


def extremes(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def hpgl_points(data):
    return [tuple(map(int, m)) for m in re.findall(rb"P[UD](-?\d+),(-?\d+);", data)]


def printer_points(data):
    """The points of the printer language, each block's last dots included."""
    pts = [tuple(map(int, m)) for m in re.findall(rb"[DM]AP +(-?\d+), *(-?\d+);", data)]
    for x, y, w, h in re.findall(rb"MAP +(-?\d+), *(-?\d+); FPAT [^;]*; BLK +(-?\d+), *(-?\d+);", data):
        pts.append((int(x) + int(w) - 1, int(y) + int(h) - 1))
    return pts


def wmf_points(data):
    """The points of moves, lines and boxes (each box's last twips), and the
    page from the window extent, which adds 20 twips to it."""
    p = 40 if data[:4] == b"\xd7\xcd\xc6\x9a" else 18
    pts, page = [], None
    while p + 6 <= len(data):
        words, function = struct.unpack_from("<IH", data, p)
        if function == 0 or words < 3:
            break
        if function == 0x061D:  # PatBlt
            _, _, h, w, y, x = struct.unpack_from("<6h", data, p + 6)
            pts += [(x, y), (x + w - 1, y + h - 1)]
        elif function in (0x0213, 0x0214):  # LineTo, MoveTo
            y, x = struct.unpack_from("<2h", data, p + 6)
            pts.append((x, y))
        elif function == 0x020C:  # SetWindowExt
            h, w = struct.unpack_from("<2h", data, p + 6)
            page = (0, 0, w - 20, h - 20)
        p += 2 * words
    return pts, page


def cgm_points(data):
    """The polyline points and the VDC extent of a CGM file."""
    p, pts, page = 0, [], None
    while p + 2 <= len(data):
        head = struct.unpack_from(">H", data, p)[0]
        p += 2
        cls, eid, length = head >> 12, (head >> 5) & 0x7F, head & 31
        parts = []
        if length == 31:
            more = True
            while more:
                word = struct.unpack_from(">H", data, p)[0]
                more, n = bool(word & 0x8000), word & 0x7FFF
                parts.append(data[p + 2:p + 2 + n])
                p += 2 + n + (n & 1)
        else:
            parts.append(data[p:p + length])
            p += length + (length & 1)
        body = b"".join(parts)
        if (cls, eid) == (2, 6):
            page = struct.unpack_from(">4h", body)
        elif (cls, eid) == (4, 1):
            v = struct.unpack_from(f">{len(body) // 2}h", body)
            pts += list(zip(v[0::2], v[1::2]))
        elif (cls, eid) == (0, 2):
            break
    return pts, page


class BoxPages(ScratchTest):
    def write(self, fmt, case, page=()):
        name = "velumo." + EXT[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        r = self.run_program("box_pages", "write", fmt, case, *page)
        self.assertNotIn("<<<< Warning", r.stdout)
        return self.read(name, "rb")

    def test_metafile_boxes_replay_as_drawn(self):
        for case in CASES:
            with self.subTest(case=case):
                self.write("PNG", case)
                os.replace(self.path("velumo.png"), self.path("direct.png"))
                self.write("GKSM", case)
                r = self.run_program("box_pages", "include", "velumo.met")
                self.assertEqual(r.stdout.count("<<<< Warning"), 0, r.stdout[:300])
                direct, replay = png_image(self, "direct.png"), png_image(self, "velumo.png")
                self.assertEqual((replay.width, replay.height), (direct.width, direct.height))
                n = direct.width * direct.height
                differ = sum(direct.pixels[i:i + 3] != replay.pixels[i:i + 3] for i in range(0, 3 * n, 3))
                # Where two colours of a bar meet, the raster's own boxes and
                # the replayed hatch lines may take a pixel column apart.
                self.assertLess(differ, n // 200, f"{differ} of {n} pixels differ from the direct picture")
                if case == "pagfll":
                    self.assertEqual(differ, 0)
                    self.assertEqual(replay.pixels, direct.pixels[:3] * n)
                    self.assertNotEqual(direct.pixels[:3], b"\0\0\0")

    def test_boxes_stay_within_the_page(self):
        # The page in device units: where lines along its edges are drawn
        # (WMF, HP-GL, the printer language), or as the file declares it
        # (CGM's VDC extent, WMF's window extent less its margin).
        readers = {
            "CGM": cgm_points,
            "WMF": wmf_points,
            "HPGL": lambda data: (hpgl_points(data), None),
            "KYOC": lambda data: (printer_points(data), None),
        }
        for page in PAGES:
            for fmt, read in readers.items():
                edges, declared = read(self.write(fmt, "lines", page))
                bounds = extremes(edges)
                if declared is not None:
                    self.assertEqual(bounds, declared, f"{fmt} {page}: the edges are the declared page")
                for case in CASES:
                    with self.subTest(page=page, fmt=fmt, case=case):
                        pts, _ = read(self.write(fmt, case, page))
                        x1, y1, x2, y2 = extremes(pts)
                        left, top, right, bottom = bounds
                        self.assertTrue(left <= x1 and top <= y1 and x2 <= right and y2 <= bottom,
                                        f"{(x1, y1, x2, y2)} beyond the page {bounds}")
                        if case == "pagfll":  # the box still covers the page
                            self.assertEqual((x1, y1, x2, y2), bounds)
            # The own metafile: fractions 0..1 of the longer side.
            for case in CASES:
                with self.subTest(page=page, fmt="GKSM", case=case):
                    fields = metafile_fields(self.write("GKSM", case, page).decode())
                    beyond = [v for v in fields if v < 0 or (v > 1 and v not in CODES and v < 10)]
                    self.assertEqual(len(beyond), 0, f"{len(beyond)} coordinates beyond the page: {beyond[:4]}")
                    coords = [v for v in fields if v <= 1]
                    self.assertEqual((min(coords), max(coords)), (0, 1))


if __name__ == "__main__":
    harness.main()
