#!/usr/bin/env python3
"""Helpers of scripts/balance.sh.

  balance.py records SCENE                     prints how many level records the scene's
                                               LevelManager has
  balance.py table RUNS MISSIONS GUNS SEEDS    prints the win-rate table of the autopilot
                                               reports in the folder RUNS (MISSION-GUN-SEED.json)
"""
import json
import os
import statistics
import sys

GUN_NAMES = {0: "sniper", 1: "rocket", 2: "burst MG", 3: "cross MG"}


def strip_comments(text):
    """The scene's JSON without its // and /* */ comments (strings are kept as they are)."""
    out = []
    i = 0
    in_string = False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < len(text):
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = len(text) if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def level_records(scene_file):
    with open(scene_file, encoding="utf-8") as f:
        scene = json.loads(strip_comments(f.read()))
    for obj in scene.get("objects", []):
        for component in obj.get("components", []):
            if component.get("type") == "LevelManager":
                return len(component.get("levels", []))
    raise SystemExit(f"{scene_file}: no LevelManager component with levels; pass --missions N")


def read_run(path):
    """(outcome, game seconds) of the run's first level, or ("failed", None)."""
    try:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
        level = report["levels"][0]
        return level["outcome"], float(level["gameSeconds"])
    except (OSError, ValueError, KeyError, IndexError):
        return "failed", None


def why_failed(runs, m, g, s):
    """The last lines the failed run left on its error output."""
    try:
        with open(os.path.join(runs, f"{m}-{g}-{s}.err"), encoding="utf-8", errors="replace") as f:
            lines = [line.strip() for line in f if line.strip()]
    except OSError:
        return "no output"
    return " / ".join(lines[-3:])[:300] or "no output"


def cell(results):
    """Won and unfinished shares of the runs, and the median game time to the win or the loss."""
    if not results:
        return "-"
    wins = sum(1 for outcome, _ in results if outcome == "won")
    unfinished = sum(1 for outcome, _ in results if outcome == "unfinished")
    times = [t for outcome, t in results if t is not None and outcome in ("won", "lost")]
    median = f"{statistics.median(times):5.1f}s" if times else "    -"
    return f"{100 * wins // len(results):3d}% {100 * unfinished // len(results):3d}% {median}"


def table(runs, missions, guns, seeds):
    width = 17
    names = [f"{g} {GUN_NAMES.get(g, 'gun')}" for g in guns]
    header = "mission " + "".join(f"{name:>{width}}" for name in names)
    print(header + f"{'all':>{width}}")
    print(" " * 8 + "".join(f"{'won unfin median':>{width}}" for _ in range(len(guns) + 1)))
    failed = []
    for m in range(1, missions + 1):
        row = f"{m:7d} "
        everyone = []
        for g in guns:
            results = []
            for s in range(1, seeds + 1):
                outcome, seconds = read_run(os.path.join(runs, f"{m}-{g}-{s}.json"))
                if outcome == "failed":
                    failed.append(f"mission {m} gun {g} seed {s}: {why_failed(runs, m, g, s)}")
                results.append((outcome, seconds))
            everyone += results
            row += f"{cell(results):>{width}}"
        print(row + f"{cell(everyone):>{width}}")
    if failed:
        print(f"{len(failed)} run(s) failed (no report):")
        for line in failed[:10]:
            print("  " + line)
    return 1 if failed else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "records":
        print(level_records(argv[2]))
        return 0
    elif len(argv) == 6 and argv[1] == "table":
        guns = [int(g) for g in argv[4].split(",") if g]
        return table(argv[2], int(argv[3]), guns, int(argv[5]))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
