#!/usr/bin/env python3
"""Times the game's start to its first frame, for one binary or an A/B of several in one batch.

Each case runs every binary in turn, RUNS times over (alternating, so a busy machine slows them
alike), and prints medians of the wall time from process start to exit after the first frame
(--quit-after 1, as `time` shows it) and, for binaries with --startup-report, in runs of a few
more frames, the moment of the first frame and of the first frame with every picture, from the
process start.

    Xvfb :57 & export DISPLAY=:57
    scripts/build release && bench/startup.py [--runs N] [BINARY ...]   # default: build/release's anvil

Cases: the window with its pictures on disk from an earlier run (warm) and with none (cold, as on
the first start after an install), with and without a working audio device, and headless.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WINDOW = ["--memory-store", "--start-scene", "Main"]
MARK = re.compile(r"^start-up: (first frame(?: with every picture)?)\b.* \(at ([0-9.]+) ms\)$")
MARKED_FRAMES = "6"  # enough for a first start's pictures to come in


def run(binary, args, env):
    began = time.perf_counter()
    done = subprocess.run([binary, *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = (time.perf_counter() - began) * 1000
    if done.returncode != 0:
        raise SystemExit(f"{binary} {' '.join(args)} failed ({done.returncode}):\n{done.stderr}")
    marks = {}
    for line in done.stderr.splitlines():
        if m := MARK.match(line):
            marks.setdefault(m.group(1), float(m.group(2)))
            if ", 0 put off" in line:  # a first frame with nothing put off is whole
                marks.setdefault("first frame with every picture", float(m.group(2)))
    return wall, marks


def supports_report(binary):
    return "--startup-report" in subprocess.run([binary, "--help"], capture_output=True, text=True).stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("binaries", nargs="*", default=[os.path.join(ROOT, "build/release/apps/anvil/anvil")])
    options = parser.parse_args()
    if "DISPLAY" not in os.environ:
        raise SystemExit("bench/startup.py: no DISPLAY (start Xvfb :57 and export DISPLAY=:57)")

    scratch = tempfile.mkdtemp(prefix="anvil-startup-")
    script = os.path.join(scratch, "first-frame.txt")
    with open(script, "w") as f:
        f.write("frames 1\n")
    warm = os.path.join(scratch, "warm")
    base = dict(os.environ, XDG_CACHE_HOME=warm, SDL_DISKAUDIOFILE=os.devnull)
    # No device: a driver that cannot open one. A device: SDL's dummy driver, which opens and plays.
    cases = [
        ("window, pictures on disk, no audio device", WINDOW, {"SDL_AUDIODRIVER": "alsa"}, False),
        ("window, pictures on disk, an audio device", WINDOW, {"SDL_AUDIODRIVER": "dummy"}, False),
        ("window, pictures on disk, disk audio", WINDOW, {"SDL_AUDIODRIVER": "disk"}, False),
        ("window, first start (no pictures on disk)", WINDOW, {"SDL_AUDIODRIVER": "dummy"}, True),
        ("headless, script of one frame", ["--headless", "--memory-store", "--start-scene", "Main", "--script", script],
         {}, False),
    ]
    reports = {b: supports_report(b) for b in options.binaries}
    for binary in options.binaries:  # fills the warm cache
        run(binary, WINDOW + ["--quit-after", MARKED_FRAMES], base)
    try:
        for name, args, extra, cold in cases:
            results = {b: [] for b in options.binaries}
            for _ in range(options.runs):
                for binary in options.binaries:
                    env = dict(base, **extra)
                    if cold:
                        env["XDG_CACHE_HOME"] = tempfile.mkdtemp(dir=scratch)
                    window = args is WINDOW
                    wall, _ = run(binary, args + (["--quit-after", "1"] if window else []), env)
                    marks = {}
                    if reports[binary]:
                        if cold:
                            shutil.rmtree(env["XDG_CACHE_HOME"])
                        flags = ["--startup-report"] + (["--quit-after", MARKED_FRAMES] if window else [])
                        _, marks = run(binary, args + flags, env)
                    results[binary].append((wall, marks))
                    if cold:
                        shutil.rmtree(env["XDG_CACHE_HOME"], ignore_errors=True)
            print(f"\n{name} (medians of {options.runs})")
            for binary, runs in results.items():
                line = f"  {binary}: wall to exit {statistics.median(w for w, _ in runs):.0f} ms"
                for mark in ("first frame", "first frame with every picture"):
                    seen = [m.get(mark) for _, m in runs if mark in m]
                    if seen:
                        line += f", {mark} at {statistics.median(seen):.0f} ms"
                print(line, flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
