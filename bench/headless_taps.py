#!/usr/bin/env python3
"""Times a whole headless run of continuous tapping, for one binary or an A/B of several in one batch.

The script taps the forge 12,000 times back to back (a `tap` is four frames: 800 s of game time);
with --raid it first sets sword 40, the three spirits and stage 30 with its boss whole and taps the
raid's boss instead. Each binary runs RUNS times in turn on a SQLite file (fresh each run) and on
--memory-store, and the medians of the wall time, the CPU time (user and system, every thread)
and the real-time factor (game time over wall time) are printed.

    scripts/build release anvil && bench/headless_taps.py [--runs N] [--taps N] [--raid] [BINARY ...]
"""
import argparse
import os
import resource
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAMES_PER_TAP = 4  # 0.05 s held (three frames), then the frame of its release
LATE = ["set __userSwordId 40", "set __currentStageId 30", "set __remainMonsterHp 2000000000000000000",
        "set __isBuySpirit_1 1", "set __isBuySpirit_2 1", "set __isBuySpirit_3 1"]


def script(taps, raid):
    lines = ['press "Tutorial Close"', "set __isSkipTutorial_1206 1", "set __userSkillID_03Lv 15",
             "set __isAutoHammering 1"]
    if raid:
        lines += LATE + ['press "Page Button Raid"', "wait 1"]
    lines += ["tap 0.5 0.45"] * taps
    return "\n".join(lines) + "\n"


def run(binary, store, script_file):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    began = time.perf_counter()
    done = subprocess.run([binary, "--headless", *store, "--seed", "1", "--start-scene", "Main", "--script", script_file],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = time.perf_counter() - began
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        raise SystemExit(f"{binary} failed ({done.returncode}):\n{done.stderr}")
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--taps", type=int, default=12000)
    parser.add_argument("--raid", action="store_true")
    parser.add_argument("binaries", nargs="*", default=[os.path.join(ROOT, "build/release/apps/anvil/anvil")])
    args = parser.parse_args()
    game_seconds = args.taps * FRAMES_PER_TAP / 60
    with tempfile.TemporaryDirectory(prefix="anvil-taps-") as folder:
        script_file = os.path.join(folder, "taps.txt")
        with open(script_file, "w") as out:
            out.write(script(args.taps, args.raid))
        results = {}
        for n in range(args.runs):
            for binary in args.binaries:
                for name in ("SQLite file", "memory store"):
                    store = ["--memory-store"]
                    if name == "SQLite file":
                        store = ["--store", os.path.join(folder, f"run{n}", os.path.basename(binary) + ".db")]
                    results.setdefault((binary, name), []).append(run(binary, store, script_file))
        print(f"{args.taps} taps ({game_seconds:.0f} s of game time){' on the raid' if args.raid else ''}, "
              f"medians of {args.runs}")
        print(f"{'binary':40} {'store':13} {'wall':>9} {'CPU':>9} {'real-time factor':>17}")
        for (binary, name), runs in results.items():
            wall = statistics.median(r[0] for r in runs)
            cpu = statistics.median(r[1] for r in runs)
            print(f"{binary[-40:]:40} {name:13} {wall:8.3f}s {cpu:8.3f}s {game_seconds / wall:16.0f}x")


if __name__ == "__main__":
    main()
