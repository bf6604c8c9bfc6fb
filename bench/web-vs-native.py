#!/usr/bin/env python3
"""The campaign as WebAssembly under node against the native build, in the same run.

Runs bench_campaign_plain (the autopilot plays LEVELS levels with GUN, headless) natively and
under node, alternating, ROUNDS times each, and prints the median CPU seconds (user + system,
the child's own and its children's) and wall seconds of each, and WebAssembly's speed as a
share of native's (native time / WebAssembly time; the goal on CPU time is >= 0.5).

    bench/web-vs-native.py [--levels 30] [--gun 2] [--rounds 5]

Build both first: scripts/build.sh bench_campaign_plain and scripts/build.sh --web.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def measure(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    began = time.perf_counter()
    done = subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    wall = time.perf_counter() - began
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed:\n{done.stdout}")
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall, done.stdout.strip().splitlines()[-1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=30)
    parser.add_argument("--gun", type=int, default=2)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    content = os.path.join(ROOT, "content")
    plain = [str(args.levels), str(args.gun), content]
    runs = {
        "native": [os.path.join(ROOT, "build", "bench", "bench_campaign_plain")] + plain,
        # Debian's Emscripten 3.1.6 loads its .wasm through fetch when node has it; node reads
        # files itself without.
        "wasm": ["node", "--no-experimental-fetch",
                 os.path.join(ROOT, "build-web", ".tree", "bench", "bench_campaign_plain.js")] + plain,
    }
    figures = {name: [] for name in runs}
    lines = {}
    for _ in range(args.rounds):
        for name, command in runs.items():
            cpu, wall, line = measure(command)
            figures[name].append((cpu, wall))
            lines[name] = line
    load = os.getloadavg()
    print(f"machine load (1, 5, 15 min): {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}; {os.cpu_count()} cores")
    median = {}
    for name in runs:
        cpu = statistics.median(f[0] for f in figures[name])
        wall = statistics.median(f[1] for f in figures[name])
        median[name] = (cpu, wall)
        print(f"{name:6}  cpu {cpu:7.3f} s  wall {wall:7.3f} s  (median of {args.rounds})  {lines[name]}")
    print(f"wasm speed / native speed: cpu {median['native'][0] / median['wasm'][0]:.2f}  "
          f"wall {median['native'][1] / median['wasm'][1]:.2f}  (goal on cpu >= 0.5)")


if __name__ == "__main__":
    main()
