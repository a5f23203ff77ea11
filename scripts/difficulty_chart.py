"""A plain PNG chart for scripts/difficulty, without a plotting library: the share won (0 to 100 %,
grid lines every 25 %) against the level number, one line per error rate from green (the first
rate) to red (the last), each world's levels between grey bars."""
import struct
import zlib

W, H, PAD = 900, 360, 20


def _png(path, pixels):
    rows = b"".join(b"\0" + bytes(row) for row in pixels)
    chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def _dot(pixels, x, y, colour, r=1):
    for yy in range(int(y) - r, int(y) + r + 1):
        for xx in range(int(x) - r, int(x) + r + 1):
            if 0 <= xx < W and 0 <= yy < H:
                pixels[yy][3 * xx:3 * xx + 3] = colour


def _line(pixels, a, b, colour):
    steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
    for i in range(steps + 1):
        t = i / steps
        _dot(pixels, a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, colour)


def write(path, series, world_lengths):
    """series: {rate: [won % of each level, worlds one after another]}."""
    pixels = [bytearray([255] * 3 * W) for _ in range(H)]
    count = sum(world_lengths)
    x_of = lambda i: PAD + (W - 2 * PAD) * (i + 0.5) / count
    y_of = lambda v: H - PAD - (H - 2 * PAD) * v / 100
    for v in (0, 25, 50, 75, 100):
        _line(pixels, (PAD, y_of(v)), (W - PAD, y_of(v)), (225, 225, 225))
    edge = 0
    for n in world_lengths[:-1]:
        edge += n
        x = PAD + (W - 2 * PAD) * edge / count
        _line(pixels, (x, PAD), (x, H - PAD), (150, 150, 150))
    rates = sorted(series)
    for k, rate in enumerate(rates):
        t = k / max(1, len(rates) - 1)
        colour = (int(40 + 200 * t), int(170 - 130 * t), 60)
        points = [(x_of(i), y_of(v)) for i, v in enumerate(series[rate])]
        for a, b in zip(points, points[1:]):
            _line(pixels, a, b, colour)
        for p in points:
            _dot(pixels, p[0], p[1], colour, 3)
    _png(path, pixels)
