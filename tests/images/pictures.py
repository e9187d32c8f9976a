"""Pictures as the image tests see them: RGB rows read from PNG and PPM files,
written back as PNG, compared pixel by pixel, and shrunk into thumbnails.
Pure Python with zlib, so that the tests need nothing beyond the renderers."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402


class Picture:
    """width x height pixels, rows top first, three bytes (R, G, B) a pixel."""

    def __init__(self, width, height, rgb):
        if len(rgb) != 3 * width * height:
            raise ValueError(f"{len(rgb)} bytes for {width} x {height} pixels")
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    def row(self, y):
        return self.rgb[3 * self.width * y:3 * self.width * (y + 1)]

    def pixel(self, x, y):
        i = 3 * (self.width * y + x)
        return tuple(self.rgb[i:i + 3])

    def white_mask_rows(self):
        """Per row, an integer with the byte 1 at every white pixel (0 else),
        the first pixel in the highest byte: masks combine with & and |, and
        shift by 8 bits per pixel."""
        one = bytes(1 if i == 255 else 0 for i in range(256))
        rows = []
        for y in range(self.height):
            r = self.row(y)
            m = int.from_bytes(r[0::3].translate(one), "big")
            m &= int.from_bytes(r[1::3].translate(one), "big")
            m &= int.from_bytes(r[2::3].translate(one), "big")
            rows.append(m)
        return rows


def _chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    while pos + 8 <= len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + n]
        pos += 12 + n


def _unfilter(raw, width, height, bpp):
    """The rows of a PNG image without their filter bytes."""
    stride = width * bpp
    out = bytearray(stride * height)
    prev = bytearray(stride)
    pos = 0
    for y in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError(f"PNG filter {kind}")
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return bytes(out)


def read_png(path):
    """An 8-bit RGB, RGBA, grey or palette PNG file (not interlaced)."""
    with open(path, "rb") as f:
        data = f.read()
    header, palette, idat = None, None, []
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat.append(body)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace != 0:
        raise ValueError(f"{path}: depth {depth}, interlace {interlace}")
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    pixels = _unfilter(zlib.decompress(b"".join(idat)), width, height, bpp)
    if colour == 2:
        rgb = pixels
    elif colour == 3:
        table = palette.ljust(768, b"\0")
        out = bytearray(3 * len(pixels))
        for c in range(3):
            out[c::3] = pixels.translate(table[c::3])
        rgb = bytes(out)
    elif colour == 0:
        out = bytearray(3 * len(pixels))
        for c in range(3):
            out[c::3] = pixels
        rgb = bytes(out)
    else:  # grey or RGB with alpha: composed over white
        n = 2 if colour == 4 else 4
        rgb = bytearray()
        for i in range(0, len(pixels), n):
            a = pixels[i + n - 1]
            for c in (pixels[i:i + 1] * 3 if n == 2 else pixels[i:i + 3]):
                rgb.append((c * a + 255 * (255 - a)) // 255)
    return Picture(width, height, rgb)


def read_ppm(path):
    """A binary PPM (P6) file of 8-bit samples, as the end-to-end tests read
    the pages Ghostscript and pdftoppm render."""
    image = harness.Image(path)
    return Picture(image.width, image.height, image.pixels[:3 * image.width * image.height])


def write_png(path, picture):
    """Writes a palette PNG when the picture has at most 256 colours (every
    plot without smooth shading), else an RGB one; rows unfiltered."""
    w, h, rgb = picture.width, picture.height, picture.rgb
    colours = {}
    for i in range(0, len(rgb), 3):
        c = rgb[i:i + 3]
        if c not in colours:
            if len(colours) == 256:
                colours = None
                break
            colours[c] = len(colours)
    stride = 3 * w
    if colours is not None:
        header = struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)
        lut = {c: bytes([i]) for c, i in colours.items()}
        rows = b"".join(b"\0" + b"".join(lut[rgb[i:i + 3]] for i in range(y * stride, (y + 1) * stride, 3))
                        for y in range(h))
        extra = [(b"PLTE", b"".join(colours))]
    else:
        header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
        rows = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(h))
        extra = []

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    for kind, body in extra:
        out += chunk(kind, body)
    out += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


class Difference:
    """The pixels of two pictures of one size whose colours differ by more
    than `threshold` in some channel."""

    def __init__(self, expected, actual, threshold):
        self.count, self.rows = 0, {}
        for y in range(expected.height):
            a, b = expected.row(y), actual.row(y)
            if a == b:
                continue
            xs = [x for x in range(expected.width)
                  if max(abs(a[3 * x] - b[3 * x]), abs(a[3 * x + 1] - b[3 * x + 1]),
                         abs(a[3 * x + 2] - b[3 * x + 2])) > threshold]
            if xs:
                self.rows[y] = xs
                self.count += len(xs)

    def box(self):
        """The smallest rectangle (x0, y0, x1, y1) holding every differing pixel."""
        if not self.rows:
            return None
        xs = [x for row in self.rows.values() for x in row]
        return min(xs), min(self.rows), max(xs), max(self.rows)

    def picture(self, expected):
        """The expected picture faded to a light grey, every differing pixel red."""
        grey = bytearray()
        for i in range(0, len(expected.rgb), 3):
            v = 180 + (expected.rgb[i] + expected.rgb[i + 1] + expected.rgb[i + 2]) * 75 // 765
            grey += bytes((v, v, v))
        for y, xs in self.rows.items():
            for x in xs:
                i = 3 * (y * expected.width + x)
                grey[i:i + 3] = b"\xff\0\0"
        return Picture(expected.width, expected.height, grey)


def thumbnail(picture, width):
    """The picture shrunk to `width` pixels across by averaging the pixels
    that fall into each thumbnail pixel."""
    height = max(1, round(picture.height * width / picture.width))
    sx, sy = picture.width / width, picture.height / height
    out = bytearray()
    for ty in range(height):
        y0, y1 = int(ty * sy), max(int(ty * sy) + 1, int((ty + 1) * sy))
        acc = [0] * (3 * width)
        cnt = [0] * width
        for y in range(y0, y1):
            row = picture.row(y)
            for tx in range(width):
                x0, x1 = int(tx * sx), max(int(tx * sx) + 1, int((tx + 1) * sx))
                for x in range(x0, x1):
                    acc[3 * tx] += row[3 * x]
                    acc[3 * tx + 1] += row[3 * x + 1]
                    acc[3 * tx + 2] += row[3 * x + 2]
                cnt[tx] += x1 - x0
        for tx in range(width):
            n = cnt[tx]
            out += bytes(((acc[3 * tx] + n // 2) // n, (acc[3 * tx + 1] + n // 2) // n, (acc[3 * tx + 2] + n // 2) // n))
    return Picture(width, height, out)
