#!/usr/bin/env python3
"""Measures the game's own memory (RssAnon of /proc/PID/status) as play goes on.

Headless (the default): `anvil --headless --render --screen 450x800` draws every frame off-screen
at the window's default size, as the window's software renderer does, and this script feeds it its
commands one at a time on standard input, reading RssAnon whenever the game has answered the last
one: at the start, after visiting the six pages, after 20 taps on the forge, and then after each
round of play (every page for 5 s, 20 taps on the forge and 20 on the boss, then 20 s at the forge,
a minute of game time each) for MINUTES rounds. Frames run as fast as the machine draws them: an
hour of play takes a few minutes.

    scripts/build release && bench/memory.py [--minutes 60] [--screen 720x1280] [BINARY ...]

--window measures the window under DISPLAY instead (Xvfb, no window manager; xdotool clicks), on a
store that skips the tutorial: RssAnon once it has shown its first frames, with the pictures on
disk from an earlier start, then after clicking through the six pages and 20 taps on the shield.
It has an audio device (SDL's dummy driver) unless SDL_AUDIODRIVER says otherwise.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGES = ["Skill", "Book", "Shop", "Option", "Raid", "Forge"]
SETUP = ["set __isSkipTutorial_1206 1", "set __goldMedal_new 50000", "set __gem 100", "tap 0.5 0.5", "wait 5"]


def rss_anon_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("RssAnon:"):
                return int(line.split()[1]) / 1024
    raise SystemExit(f"no RssAnon for process {pid}")


def taps(count, y):
    return [line for _ in range(count) for line in (f"tap 0.5 {y}", "wait 0.1")]


def pages(seconds):
    return [line for page in PAGES for line in (f'press "Page Button {page}"', f"wait {seconds}")]


class Headless:
    def __init__(self, binary, screen):
        self.process = subprocess.Popen(
            [binary, "--headless", "--memory-store", "--start-scene", "Main", "--render", "--screen", screen,
             "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def play(self, lines):
        """Sends the lines and returns RssAnon once the game has answered every one."""
        for line in lines + ["get currentPage"]:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
            if not self.process.stdout.readline():
                raise SystemExit(f"the game stopped at: {line}")
        return rss_anon_mb(self.process.pid)

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def headless(binary, minutes, screen):
    game = Headless(binary, screen)
    figures = [("start", game.play(SETUP))]
    figures.append(("the six pages visited", game.play(pages(2))))
    figures.append(("20 taps on the forge", game.play(taps(20, 0.45))))
    began = time.perf_counter()
    boss = ['press "Page Button Raid"', "wait 1"] + taps(20, 0.55) + ['press "Page Button Forge"', "wait 1"]
    for minute in range(1, minutes + 1):
        rss = game.play(pages(5) + taps(20, 0.45) + boss + ["wait 20"])
        if minute in (1, 10, 30) or minute == minutes:
            figures.append((f"{minute} min of play", rss))
    game.close()
    figures.append(("(wall time of the rounds)", (time.perf_counter() - began)))
    return figures


# The page bar's buttons and the shield on the anvil, as fractions of the window from its top left.
PAGE_BAR = {"Forge": (0.112, 0.875), "Skill": (0.266, 0.875), "Book": (0.42, 0.875), "Shop": (0.577, 0.875),
            "Option": (0.728, 0.875), "Raid": (0.883, 0.875)}
SHIELD = (0.5, 0.49)


def click(window_id, point):
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window_id], capture_output=True, text=True,
                              check=True).stdout
    size = dict(line.split("=") for line in geometry.split())
    x, y = int(point[0] * int(size["WIDTH"])), int(point[1] * int(size["HEIGHT"]))
    subprocess.run(["xdotool", "mousemove", "--window", window_id, str(x), str(y), "click", "1"], check=True)


def window(binary, runs):
    scratch = tempfile.mkdtemp(prefix="anvil-memory-")
    store = os.path.join(scratch, "settings.db")
    subprocess.run([binary, "--headless", "--store", store, "--script", "-"], input="set __isSkipTutorial_1206 1\n",
                   text=True, check=True, stdout=subprocess.DEVNULL)
    # An audio device by default (SDL's dummy driver plays); SDL_AUDIODRIVER=alsa on a machine without a card: none.
    env = dict(os.environ, XDG_CACHE_HOME=scratch, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    args = [binary, "--store", store, "--start-scene", "Main"]
    subprocess.run(args + ["--quit-after", "6"], env=env, check=True, stderr=subprocess.DEVNULL)
    at_start, after_play = [], []
    for _ in range(runs):
        process = subprocess.Popen(args, env=env, stderr=subprocess.DEVNULL)
        time.sleep(3)
        at_start.append(rss_anon_mb(process.pid))
        window_id = subprocess.run(["xdotool", "search", "--sync", "--pid", str(process.pid)], capture_output=True,
                                   text=True, check=True).stdout.split()[0]
        for page in PAGES:
            click(window_id, PAGE_BAR[page])
            time.sleep(2)
        for _ in range(20):
            click(window_id, SHIELD)
            time.sleep(0.1)
        time.sleep(1)
        after_play.append(rss_anon_mb(process.pid))
        process.terminate()
        process.wait()
    return [("window at start, pictures on disk (median)", statistics.median(at_start)),
            ("window after the six pages and 20 taps (median)", statistics.median(after_play))]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--minutes", type=int, default=60)
    parser.add_argument("--window", action="store_true")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--screen", default="450x800", help="headless: the screen in pixels")
    parser.add_argument("binaries", nargs="*", default=[os.path.join(ROOT, "build/release/apps/anvil/anvil")])
    options = parser.parse_args()
    if options.window and "DISPLAY" not in os.environ:
        raise SystemExit("bench/memory.py: no DISPLAY (start Xvfb :57 and export DISPLAY=:57)")
    for binary in options.binaries:
        figures = window(binary, options.runs) if options.window else headless(binary, options.minutes, options.screen)
        print(binary)
        for name, value in figures:
            print(f"  {name:45s} {value:8.1f}" + (" s" if name.startswith("(") else " MB"))


if __name__ == "__main__":
    main()
