#!/usr/bin/env python3
"""Writes every picture of the game into assets/, and the game's desktop icon into packaging/
(run from anywhere: python3 tools/art/make_art.py)."""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

from pathlib import Path  # noqa: E402

import battle  # noqa: E402
import bosses  # noqa: E402
import companions  # noqa: E402
import events  # noqa: E402
import icons  # noqa: E402
import minigames  # noqa: E402
import scenes  # noqa: E402
import shields  # noqa: E402
import shop  # noqa: E402
import spirits  # noqa: E402
import tutorial  # noqa: E402
import widgets  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
DESKTOP_ICON = ROOT / "packaging" / "com.hammeranvil.game.svg"


def pictures():
    """Every resource path with the function that draws it."""
    for i in range(1, 44):
        yield f"sword origin/{i}", lambda i=i: shields.shield_svg(i)
    for i in range(1, 43):
        yield f"swordAi/{i:02d}", lambda i=i: shields.flying_svg(i)
    for i in range(1, 31):
        yield f"raid/boss_{i:02d}", lambda i=i: bosses.boss_svg(i)
    yield from icons.PICTURES.items()
    yield from scenes.PICTURES.items()
    yield from widgets.PICTURES.items()
    yield from companions.PICTURES.items()
    yield from battle.PICTURES.items()
    yield from events.PICTURES.items()
    yield from minigames.PICTURES.items()
    yield from shop.PICTURES.items()
    yield from spirits.PICTURES.items()
    yield from tutorial.PICTURES.items()


def main():
    only = sys.argv[1:]
    for path, draw in pictures():
        if only and not any(path.startswith(prefix) for prefix in only):
            continue
        target = ASSETS / f"{path}.svg"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(draw(), encoding="utf-8")
    if not only:
        DESKTOP_ICON.parent.mkdir(parents=True, exist_ok=True)
        DESKTOP_ICON.write_text(icons.app_icon(), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
