"""Filled boxes whose device rectangle reaches the int limit: a WMF plot at a
scale factor from 1e12 on (its colour bars, rectangles, points and page fill
past the page) and a Java page as large as an int goes. Every box keeps a
positive width and height, and libwmf reads the metafile."""
import re
import struct
import subprocess

import harness
from harness import ScratchTest

PROGRAM = "saturated_boxes"
PATBLT = 0x061D


def wmf_records(data):
    """(function, parameters as signed 16-bit words) of every record of a
    metafile without the placeable header."""
    out, p = [], 18
    while p + 6 <= len(data):
        words, function = struct.unpack_from("<IH", data, p)
        out.append((function, list(struct.unpack_from("<%dh" % (words - 3), data, p + 6))))
        if function == 0 or words < 3:
            break
        p += 2 * words
    return out


class SaturatedBoxes(ScratchTest):
    def test_wmf_boxes_at_huge_scale_factors(self):
        for factor in ("1", "1e12", "1e30"):
            with self.subTest(factor=factor):
                self.run_program(PROGRAM, "scale", factor, "WMF")
                data = self.read("velumo.wmf", "rb")
                self.assertEqual(struct.unpack_from("<I", data, 6)[0] * 2, len(data))
                records = wmf_records(data)
                self.assertEqual(records[-1], (0, []))
                boxes = [p for f, p in records if f == PATBLT]
                # The bars' boxes, two rectangles, a point and the page.
                self.assertGreater(len(boxes), 4)
                for _, _, h, w, y, x in boxes:
                    self.assertTrue(w > 0 and h > 0, (factor, x, y, w, h))
                svg = self.path("velumo.svg")
                c = subprocess.run(["wmf2svg", "-o", svg, self.path("velumo.wmf")], capture_output=True, text=True,
                                   timeout=60)
                self.assertEqual(c.returncode, 0, c.stderr)
                x = subprocess.run(["xmllint", "--noout", "--nonet", svg], capture_output=True, text=True,
                                   timeout=60)
                self.assertEqual(x.returncode, 0, x.stderr)

    def test_java_boxes_on_a_page_as_large_as_an_int_goes(self):
        self.run_program(PROGRAM, "window")
        text = self.read("velumo.java")
        boxes = [tuple(map(int, m)) for m in re.findall(r"g\.fillRect \((-?\d+),(-?\d+),(-?\d+),(-?\d+)\);", text)]
        self.assertEqual(len(boxes), 2)
        for x, y, w, h in boxes:
            self.assertTrue(x >= 0 and y >= 0 and w > 0 and h > 0, (x, y, w, h))
        # The page fill covers the page from its corner.
        self.assertEqual(boxes[0][:2], (0, 0))
        self.assertGreater(boxes[0][2], 2000000000)


if __name__ == "__main__":
    harness.main()
