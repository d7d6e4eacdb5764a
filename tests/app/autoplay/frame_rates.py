#!/usr/bin/env python3
"""Plays the same levels under the autoplay at 30, 60 and 120 frames a second and checks that
each level takes the same game time at every rate, within a tolerance (the bot's own reaction
time is the one difference allowed)."""
import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--levels", default="2-3")
    parser.add_argument("--tolerance", type=float, default=0.03, help="largest share a level may differ by")
    args = parser.parse_args()
    times = {}
    with tempfile.TemporaryDirectory() as scratch:
        for fps in (30, 60, 120):
            report = Path(scratch) / f"{fps}.json"
            run = subprocess.run([args.game, "--headless", "--autoplay", "--levels", args.levels, "--fps", str(fps),
                                  "--data-dir", str(Path(scratch) / f"data{fps}"), "--fresh-data", "--report", str(report)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{fps} fps: the autoplay did not win every level\n{run.stdout}{run.stderr}")
                return 1
            for level in json.loads(report.read_text())["levels"]:
                times.setdefault(level["level"], {})[fps] = level["gameSeconds"]
    worst = 0.0
    for level, by_rate in sorted(times.items()):
        base = by_rate[60]
        spread = max(abs(t - base) / base for t in by_rate.values())
        worst = max(worst, spread)
        print(f"level {level}: " + ", ".join(f"{t:.2f} s at {fps} fps" for fps, t in sorted(by_rate.items())) +
              f" ({spread * 100:.1f} % apart)")
    if worst > args.tolerance:
        print(f"game times differ by {worst * 100:.1f} %, more than {args.tolerance * 100:.0f} %")
        return 1
    print(f"game times agree within {worst * 100:.1f} %")
    return 0


if __name__ == "__main__":
    sys.exit(main())
