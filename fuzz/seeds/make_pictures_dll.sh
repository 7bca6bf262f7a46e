#!/usr/bin/env bash
# Makes pictures.dll, a seed of the fuzz corpus that holds the picture forms the demo library
# lacks: 1-bit and core-header bitmaps, 16- and 32-bit bitmaps with channel masks (one in a
# V5 header, one top-down), run-length compressed bitmaps (8 and 4 bits: runs, absolute
# runs with their padding, line ends) and a PNG-compressed icon. Needs python3, icotool (icoutils) and
# the MinGW binutils. Run from this folder; commit the result.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import struct, sys, zlib
out = sys.argv[1]
def bmp(w, h, bpp, comp=0, masks=(), pal=(), topdown=False, hdr=40):
    stride = ((w * bpp + 31) // 32) * 4
    bits = bytes((i * 37 + j) & 0xff for j in range(h) for i in range(stride))
    if hdr == 12:
        head = struct.pack('<IHHHH', 12, w, h, 1, bpp)
        palb = b''.join(struct.pack('<BBB', *p) for p in pal)
    else:
        head = struct.pack('<IiiHHIIiiII', hdr, w, -h if topdown else h, 1, bpp, comp, len(bits), 0, 0, len(pal), 0)
        if hdr > 40:
            head += b''.join(struct.pack('<I', m) for m in masks) + b'\0' * (hdr - 40 - 4 * len(masks))
        palb = b''.join(struct.pack('<BBBB', *p, 0) for p in pal)
    mb = b''.join(struct.pack('<I', m) for m in masks) if hdr == 40 else b''
    dib = head + mb + palb + bits
    return b'BM' + struct.pack('<IHHI', 14 + len(dib), 0, 0, 14 + len(dib) - len(bits)) + dib
def rle(w, h, bpp, stream):
    pal = b''.join(struct.pack('<BBBB', i * 16, 255 - i * 16, i * 8, 0) for i in range(16))
    head = struct.pack('<IiiHHIIiiII', 40, w, h, 1, bpp, 1 if bpp == 8 else 2, len(stream), 0, 0, 16, 0)
    dib = head + pal + stream
    return b'BM' + struct.pack('<IHHI', 14 + len(dib), 0, 0, 14 + len(head) + len(pal)) + dib
def png(w, h):
    raw = b''.join(b'\0' + bytes((x * 9 + y * 7) & 0xff for x in range(w * 4)) for y in range(h))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
files = {
    'b16.bmp': bmp(7, 5, 16, 3, (0xf800, 0x7e0, 0x1f)),
    'b32.bmp': bmp(5, 4, 32, 3, (0xff, 0xff00, 0xff0000), topdown=True),
    'bv5.bmp': bmp(6, 3, 16, 3, (0x7c00, 0x3e0, 0x1f, 0), hdr=124),
    'bcore.bmp': bmp(9, 4, 4, pal=[(i * 16, i * 8, i * 4) for i in range(16)], hdr=12),
    'b1.bmp': bmp(13, 3, 1, pal=[(0, 0, 0), (255, 255, 255)]),
    'r8.bmp': rle(8, 4, 8, bytes([5, 1, 0, 3, 2, 3, 4, 0, 0, 0, 8, 7, 0, 0, 0, 4, 5, 6, 7, 8, 4, 9, 0, 0,
                                  2, 10, 6, 11, 0, 1])),
    'r4.bmp': rle(9, 3, 4, bytes([9, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 4, 0xab, 0, 0,
                                  0, 9, 0x12, 0x34, 0x56, 0x78, 0x90, 0, 0, 1])),
    'p.png': png(16, 16),
}
for name, data in files.items():
    open(f'{out}/{name}', 'wb').write(data)
PY
icotool -c -r "$work/p.png" -o "$work/png.ico"
cat > "$work/pictures.rc" <<'RC'
"B16" BITMAP b16.bmp
"B32" BITMAP b32.bmp
"BV5" BITMAP bv5.bmp
"BCORE" BITMAP bcore.bmp
"B1" BITMAP b1.bmp
"R8" BITMAP r8.bmp
"R4" BITMAP r4.bmp
"PNGICON" ICON png.ico
RC
(cd "$work" && i686-w64-mingw32-windres --preprocessor=cat -J rc -O coff -i pictures.rc -o pictures.o)
i686-w64-mingw32-ld --dll --entry=0 --no-insert-timestamp -o pictures.dll "$work/pictures.o"
