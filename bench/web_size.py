#!/usr/bin/env python3
"""What the browser page weighs: each file of build/web raw and as `gzip -9` (as the page is
served), and what the packed data holds (fonts, pictures by folder), each part compressed alone.

  scripts/web --build && bench/web_size.py [--web build/web]

The download that counts is the wasm and the data; bench/web_load.js measures it on the wire.
"""
import argparse
import collections
import gzip
import json
import pathlib
import re


def gzipped(data):
    return len(gzip.compress(data, compresslevel=9, mtime=0))


def mb(size):
    return f"{size / 1e6:.2f} MB"


def packed_files(script):
    """The data's files as the page's script lists them: name, start, end."""
    listing = re.search(r'"files":\s*(\[.*?\])', script, re.S)
    if not listing:
        raise SystemExit("web_size: the page's script lists no packed files")
    return json.loads(listing.group(1))


def part_of(name):
    parts = pathlib.PurePosixPath(name).parts
    if parts[1] == "assets":
        return f"pictures: {parts[2]}" if len(parts) > 3 else "pictures"
    if name.endswith((".ttf", ".otf")):
        return "fonts"
    return "other"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--web", default="build/web", type=pathlib.Path)
    args = parser.parse_args()

    print(f"{'file':<32}{'raw':>12}{'gzip -9':>12}")
    served = {}
    for path in sorted(args.web.iterdir()):
        data = path.read_bytes()
        served[path.name] = gzipped(data)
        print(f"{path.name:<32}{mb(len(data)):>12}{mb(served[path.name]):>12}")
    download = sum(size for name, size in served.items() if name.endswith((".wasm", ".data")))
    print(f"download (wasm + data, gzip -9): {mb(download)}")

    data = (args.web / "index.data").read_bytes()
    parts = collections.defaultdict(lambda: [0, 0, 0])  # files, raw, gzip
    for entry in packed_files((args.web / "index.js").read_text(encoding="utf-8")):
        chunk = data[entry["start"]:entry["end"]]
        part = parts[part_of(entry["filename"])]
        part[0] += 1
        part[1] += len(chunk)
        part[2] += gzipped(chunk)
    print(f"\nindex.data by part (each file compressed alone)\n{'part':<32}{'files':>6}{'raw':>12}{'gzip -9':>12}")
    for name, (count, raw, packed) in sorted(parts.items(), key=lambda item: -item[1][2]):
        print(f"{name:<32}{count:>6}{mb(raw):>12}{mb(packed):>12}")


if __name__ == "__main__":
    main()
