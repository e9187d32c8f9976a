"""Faces of 3-D bars behind nearer blocks that an earlier set drew
(programs/block_faces.c). Such a face is one area, the face less what the
nearer blocks cover, filled by the device in one path: no paper shows
between it and the nearer block, under solid, dashed and dotted edges of
the thin pen and of a wide one, on pages of any number of plot units
brought to the paper by SCLFAC, as viewers smooth them; and it is not cut
into bands of scan lines."""
import os
import sys

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

PROGRAM = "block_faces"
EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "SVG": "svg"}
# The faces' colours (BARCLR of the two sets).
FACES = ((184, 77, 168), (128, 51, 115), (217, 128, 204), (51, 153, 204), (26, 102, 153), (128, 204, 230))


def _near(colour, tolerance=10):
    return tuple(bytes(1 if abs(v - colour[i]) <= tolerance else 0 for v in range(256)) for i in range(3))


def paper_between_faces(png, pic, k):
    """The pixels of a rendering k times the size of the PNG that hold a
    share of paper between faces: of no face's colour, with a face within
    k + 1 pixels on either side along their row or their column, lighter by
    more than 20 than every face there, where the PNG shows no paper within
    a pixel."""
    w, h, reach = pic.width, pic.height, k + 1
    full = layers._ones(w)
    masks = [[layers._channel_mask(pic.row(y), _near(c)) for y in range(h)] for c in FACES]
    shades = [sum(c) // 3 for c in FACES]
    faces = [0] * h
    for m in masks:
        faces = [a | b for a, b in zip(faces, m)]
    paper = [m & layers._ones(png.width) for m in harness.grown(png.white_mask_rows(), 1, 8)]
    wide = {}
    found = []
    for y in range(reach, h - reach):
        left = right = up = down = 0
        for s in range(1, reach + 1):
            left |= faces[y] >> 8 * s
            right |= (faces[y] << 8 * s) & full
            up |= faces[y - s]
            down |= faces[y + s]
        between = full & ~faces[y] & ((left & right) | (up & down))
        if not between:
            continue
        if y // k not in wide:
            row = paper[y // k].to_bytes(png.width, "big")
            wide[y // k] = int.from_bytes(bytes(v for v in row for _ in range(k)), "big")
        flags = (between & ~wide[y // k]).to_bytes(w, "big")
        rgb = pic.row(y)
        x = flags.find(1)
        while x >= 0:
            light = sum(rgb[3 * x:3 * x + 3]) // 3
            around = [s for m, s in zip(masks, shades)
                      if any((m[y] >> 8 * (w - 1 - (x + d))) & 1 or (m[y + d] >> 8 * (w - 1 - x)) & 1
                             for d in range(-reach, reach + 1) if d)]
            if light > max(around, default=255) + 20:
                found.append((x, y))
            x = flags.find(1, x + 1)
    return found


class BlockFaces(ScratchTest):
    def draw(self, fmt, *args):
        self.run_program(PROGRAM, fmt, *args)
        return self.path("block_faces." + EXTENSIONS[fmt])

    def test_no_paper_between_faces_and_nearer_blocks(self):
        # A table of charts seen from 45, 135, 190 and 260 degrees with the
        # thin pen solid, dashed and dotted and LINWID(4) solid and dashed,
        # on pages of twice, once and half the plot units (SCLFAC 0.5, 1,
        # 2), rendered smoothed at twice the PNG's size (PDF at its size
        # too): no paper
        # between a face behind and the nearer block. The face stopped a
        # border's width off the nearer block, rounded to whole plot units,
        # where the nearer block's fill reaches only a sixteenth of a
        # millimetre beyond its edge: paper showed between the dashes, and
        # on pages of few plot units along solid edges too. A pixel or two
        # where a corner of paper ends between two faces, or a renderer
        # blends a sliver of a cap seen edge-on, is not a seam.
        for scale in ("0.5", "1", "2"):
            page = tuple(round(n / float(scale)) for n in layers.PAGE)
            png = pictures.read_png(self.draw("PNG", scale, "table"))
            for fmt in ("PDF", "SVG", "PS"):
                path = self.draw(fmt, scale, "table")
                # Poppler draws thin lines a whole pixel wide at the PNG's size.
                for k in (1, 2) if fmt == "PDF" else (2,):
                    with self.subTest(scale=scale, fmt=fmt, size=k):
                        pic = layers.render_at(path, fmt, 1485 * k, 1050 * k, self.dir, page)
                        found = paper_between_faces(png, pic, k)
                        self.assertLessEqual(len(found), 12, f"paper between faces at {found[:10]}")

    def test_no_paper_between_faces_seen_from_the_other_sides(self):
        # The views the table leaves out, nearly head-on from the front and
        # from the side: 10, 100 and 350 degrees, under dashed edges of the
        # thin pen, on pages of twice and once the plot units.
        for scale in ("0.5", "1"):
            page = tuple(round(n / float(scale)) for n in layers.PAGE)
            for angle in ("10", "100", "350"):
                png = pictures.read_png(self.draw("PNG", scale, "blocks", angle, "dash"))
                for fmt in ("PDF", "SVG", "PS"):
                    with self.subTest(scale=scale, angle=angle, fmt=fmt):
                        path = self.draw(fmt, scale, "blocks", angle, "dash")
                        pic = layers.render_at(path, fmt, 2970, 2100, self.dir, page)
                        found = paper_between_faces(png, pic, 2)
                        self.assertLessEqual(len(found), 12, f"paper between faces at {found[:10]}")

    def test_a_face_behind_is_one_area(self):
        # 120 blocks, 360 faces: SVG fills each face in one element, none in
        # bands of scan lines (paths by the nonzero rule). Two sets of
        # groups apart seen from 135, 190 and 260 degrees, where faces lie
        # behind nearer blocks, cost what the mirror view from 45 degrees
        # costs, where none does. The bands made the files three times as
        # large.
        with open(self.draw("SVG", "1", "table"), encoding="latin-1") as f:
            svg = f.read()
        self.assertEqual(svg.count('fill-rule="nonzero"'), 0, "bands of scan lines")
        self.assertLessEqual(svg.count("<polygon") + svg.count("<path"), 360)
        for fmt in ("SVG", "PDF", "PS"):
            sizes = {a: os.path.getsize(self.draw(fmt, "1", "apart", a)) for a in ("45", "135", "190", "260")}
            for angle in ("135", "190", "260"):
                with self.subTest(fmt=fmt, angle=angle):
                    self.assertLessEqual(sizes[angle], 1.05 * sizes["45"], f"{sizes}")

if __name__ == "__main__":
    harness.main()
