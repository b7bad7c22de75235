#!/usr/bin/env python3
"""Loads levels one after another in one game process through the driver, by winning, retrying
after a failure and skipping with a watched video, in turn (a level that hides Go until it is
solved cannot be lost, so its retry or skip is a win, counted in the output), and samples the process's resident
memory every --sample loads. Fails when a sample after the first is more than --tolerance above
the first (a fall is the allocator handing pages back, reported in the spread but no leak), or
when the game reports anything on standard error (a sanitizer report, a store complaint) or does
not exit cleanly.

In a sanitizer build, AddressSanitizer keeps freed memory in quarantine (256 MiB by default), which
the resident size would show growing until it is full: the game runs with an 8 MiB quarantine, so
that the samples show the game's own memory.

  soak.py --game build/src/app/ballroute --content content --loads 500"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver_client import Game, Player  # noqa: E402


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for %d" % pid)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--loads", type=int, default=500)
    parser.add_argument("--sample", type=int, default=50, help="loads between memory samples")
    parser.add_argument("--tolerance", type=float, default=0.05)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="ballroute-soak-") as work:
        stderr_path = os.path.join(work, "stderr")
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "quarantine_size_mb=8"]))
        game = Game(args.game, os.path.join(work, "data"), args.content, stderr_path=stderr_path, env=env)
        player = Player(game)
        outcomes = [player.win, player.win, player.retry, player.skip]
        loads = lambda: sum(1 for e in game.events if e.get("event") == "sdk" and e.get("call") == "levelStarted")
        samples = []
        turn = 0
        player.wait_for_level()
        while loads() < args.loads:
            before = loads()
            outcomes[turn % len(outcomes)]()
            turn += 1
            player.wait_for_level()
            if loads() == before:
                raise RuntimeError("no level was loaded after %s" % outcomes[(turn - 1) % len(outcomes)].__name__)
            if loads() // args.sample > len(samples):
                samples.append((loads(), resident_kib(game.proc.pid)))
                print("load %d: resident %d KiB" % samples[-1], flush=True)
        code = game.close()
        with open(stderr_path) as f:
            reported = f.read()

    failures = []
    first = samples[0][1] if samples else 0
    for load, kib in samples[1:]:
        if kib - first > args.tolerance * first:
            failures.append("resident memory at load %d is %d KiB, %+.1f%% from %d KiB at load %d"
                            % (load, kib, 100.0 * (kib - first) / first, first, samples[0][0]))
    if reported.strip():
        failures.append("the game reported on standard error:\n" + reported[:4000])
    if code != 0:
        failures.append("the game exited with status %d" % code)
    if player.unlosable:
        # Such a level shows Go only at its solution: the retry or skip there became a win.
        print("retries and skips won instead, on levels that hide Go until solved: %d (%s)"
              % (len(player.unlosable), ", ".join(sorted(set(player.unlosable)))))
    if player.failed_solutions:
        failures.append("solution runs that failed: %d (%s)"
                        % (len(player.failed_solutions), ", ".join(sorted(set(player.failed_solutions)))))
    print("wins through the end-sequence chute: %d" % player.end_sequences)
    spread = max(k for _, k in samples) - min(k for _, k in samples) if samples else 0
    print("loads: %d, samples: %d, spread after the first: %d KiB (%.1f%%)"
          % (loads(), len(samples), spread, 100.0 * spread / first if first else 0.0))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
