"""Finishes a web build: the service worker with its file list and a version hashed from the
files, and a .gz and a .br copy beside each file (scripts/web serve sends the smallest the
browser takes). Usage: web_pack.py BUILD_DIR"""
import gzip
import hashlib
import json
import pathlib
import sys

import brotli  # Debian's python3-brotli

# What the page downloads (and the service worker keeps); the large icon is fetched only by an
# install, which keeps it itself.
SHIPPED = ["index.html", "freshcoat.js", "freshcoat.wasm", "freshcoat.data", "manifest.webmanifest", "icon-192.png"]
INSTALL_ONLY = ["icon-512.png"]


def main():
    out = pathlib.Path(sys.argv[1])
    files = [f for f in SHIPPED if (out / f).exists()]
    digest = hashlib.sha256()
    for f in files:
        digest.update(f.encode() + b"\0" + (out / f).read_bytes())
    version = digest.hexdigest()[:16]
    template = pathlib.Path(__file__).resolve().parent.parent / "web" / "sw.js"
    sw = template.read_text().replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + files))
    (out / "sw.js").write_text(sw)
    for f in files + ["sw.js"] + [f for f in INSTALL_ONLY if (out / f).exists()]:
        data = (out / f).read_bytes()
        (out / (f + ".gz")).write_bytes(gzip.compress(data, 9, mtime=0))
        (out / (f + ".br")).write_bytes(brotli.compress(data, quality=11))
    print(f"web build {version}: {len(files) + 1} files, each with .gz and .br")


main()
