#!/usr/bin/env python3
"""Measures the CPU the game's window takes in steady play, page by page, under Xvfb.

For each binary and page it opens the window on a screen of its own (Xvfb, optionally with
openbox as the window manager), waits until the page is up and settled, gives the window the focus
(or takes it away, for the "unfocused" pages), and reads the process's CPU time from /proc over
the measured seconds. Pages: the title page, the forge, the raid page, and the forge without the
focus (an idle game beside other work).

    scripts/build release && bench/window_cpu.py [--gpu] [--wm] [BINARY ...]

Prints one line per binary and page: the share of one core, as a percentage.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOGICAL = (720, 1280)
BANNER = 100  # logical pixels of the banner's strip, of the whole screen's width
# The raid page's button on the page bar, in logical pixels from the top left.
RAID_BUTTON = (660, 1220)


def start_display(number, screen, wm):
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", f"{screen}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=f":{number}")
    for _ in range(100):
        if subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode == 0:
            break
        time.sleep(0.05)
    else:
        xvfb.kill()
        raise SystemExit("bench/window_cpu.py: Xvfb did not start")
    manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) if wm else None
    if manager:
        time.sleep(0.5)
    return env, [p for p in (manager, xvfb) if p]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def window_of(pid, env):
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)], env=env,
                               capture_output=True, text=True, timeout=10).stdout.split()
        if found:
            return found[0]
        time.sleep(0.05)
    raise SystemExit("bench/window_cpu.py: the game's window did not show")


def device_point(size, logical):
    """Where a logical point of the game area lies in a window of that size with the banner's strip."""
    width, height = size
    inset = BANNER * width / LOGICAL[0]
    scale = min(width / LOGICAL[0], (height - inset) / LOGICAL[1])
    left = (width - LOGICAL[0] * scale) / 2
    top = (height - inset - LOGICAL[1] * scale) / 2
    return int(left + logical[0] * scale), int(top + logical[1] * scale)


def measure(binary, page, options, env, store):
    args = [binary, "--screen", options.window, "--store", store]
    if page != "title":
        args += ["--start-scene", "Main"]
    if options.gpu:
        args.append("--gpu")
    game = subprocess.Popen(args, env=dict(env, SDL_AUDIODRIVER="dummy"), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        window = window_of(game.pid, env)
        if page == "unfocused":
            # Another window takes the focus, as a player's other work would.
            other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "other work"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        else:
            other = None
        time.sleep(options.settle)
        focus = window if page != "unfocused" else subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--class", "xmessage"], env=env, capture_output=True,
            text=True, timeout=10).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", focus], env=env, capture_output=True, timeout=10)
        if page == "raid":
            size = tuple(int(v) for v in options.window.split("x"))
            x, y = device_point(size, RAID_BUTTON)
            subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"], env=env,
                           capture_output=True, timeout=10)
            time.sleep(3)  # the camera's slide
        else:
            time.sleep(1)
        before, began = cpu_seconds(game.pid), time.monotonic()
        time.sleep(options.seconds)
        used, elapsed = cpu_seconds(game.pid) - before, time.monotonic() - began
        if options.shots:
            shot = os.path.join(options.shots, f"{os.path.basename(binary)}-{page}.png")
            xwd = subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True, check=True).stdout
            subprocess.run(["convert", "xwd:-", shot], input=xwd, check=True)
        if other:
            other.terminate()
        return 100 * used / elapsed
    finally:
        game.terminate()
        game.wait(timeout=30)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--screen", default="1080x1920", help="the X screen (default 1080x1920)")
    parser.add_argument("--window", default="918x1632", help="the game's window (default 918x1632)")
    parser.add_argument("--seconds", type=float, default=10, help="measured seconds per page (default 10)")
    parser.add_argument("--settle", type=float, default=6, help="seconds before measuring (default 6)")
    parser.add_argument("--gpu", action="store_true", help="draw through OpenGL (--gpu)")
    parser.add_argument("--wm", action="store_true", help="run openbox as the window manager")
    parser.add_argument("--pages", default="title,forge,raid,unfocused")
    parser.add_argument("--shots", help="a folder for a screenshot of each page as it was measured")
    parser.add_argument("--display", type=int, default=58)
    parser.add_argument("binaries", nargs="*", default=[os.path.join(ROOT, "build/release/apps/anvil/anvil")])
    options = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xdpyinfo", "xmessage") + (("openbox",) if options.wm else ()):
        if not shutil.which(tool):
            raise SystemExit(f"bench/window_cpu.py: {tool} is missing (scripts/setup --tools installs it)")

    scratch = tempfile.mkdtemp(prefix="anvil-window-cpu-")
    env, servers = start_display(options.display, options.screen, options.wm)
    env["XDG_CACHE_HOME"] = os.path.join(scratch, "cache")
    try:
        for binary in options.binaries:
            store = os.path.join(scratch, "settings.db")
            for suffix in ("", "-wal", "-shm"):
                if os.path.exists(store + suffix):
                    os.remove(store + suffix)
            subprocess.run([binary, "--headless", "--store", store, "--script", "-"], input="set __isSkipTutorial_1206 1\n",
                           text=True, env=env, check=True, capture_output=True)
            for page in options.pages.split(","):
                share = measure(binary, page, options, env, store)
                print(f"{binary}  {page:10s} {share:6.1f} % of a core", flush=True)
    finally:
        for server in servers:
            server.terminate()
            server.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
