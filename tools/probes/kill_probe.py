#!/usr/bin/env python3
"""Kills the game with SIGKILL while it plays levels with their solutions, restarts it and checks
the stored progress after every kill:
  - the stored keys are a state the game had committed (one per commit, from a run of the same
    commands on the same start that was not killed: the fixed clock makes it the same run);
  - nothing the game had reported as committed before the kill is lost: the level number and the
    coins never go backwards, and a win's award stays;
  - the store is never set aside, and the restarted game reports no trouble with it but the roll
    back of a commit the kill cut short.

  --kills N         N kills at random moments (uniform up to --max-delay seconds of wall time)
  --write-points    instead, one kill at every durable write (fdatasync, through strace's fault
                    injection) of the first start on an empty folder and of one win at the end
                    of the level track, and at every line of the settings events the game prints
                    for that win
Exit status 0 when every check held and every solution won; one line per kill, then a summary line."""

import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver_client import (Game, GameDied, Player, STORE, changes_of, committed_states, read_store,  # noqa: E402
                           track_length, write_store)

SYNC_CALLS = "fdatasync"


def play(game, player, wins):
    """The commands every session sends: `wins` wins, then a wait on the next level."""
    try:
        for _ in range(wins):
            player.win()
        player.wait_for_level()
        return True
    except GameDied:
        return False


def reports_of(reported, replayed):
    """Whether the commits a killed game reported are the first of the replay's. A kill while the
    game prints a commit's events can leave the last one with only its first lines: it is whole
    in the store all the same, since the events follow the commit."""
    if not reported:
        return True
    if len(reported) > len(replayed) or reported[:-1] != replayed[:len(reported) - 1]:
        return False
    return replayed[len(reported) - 1][:len(reported[-1])] == reported[-1]


def progress(values):
    """The place in the track; bonus levels are played beside it, and their index wraps."""
    return (values.get("LoopIndex", 0), values.get("LevelIndex", 0))


class Probe:
    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="ballroute-kill-")
        self.data = os.path.join(self.work, "data")
        os.makedirs(self.data)
        self.failures = 0
        self.lost_keys = 0
        self.kills = 0
        self.rolled_back = 0
        self.ignored_presses = 0
        self.failed_solutions = []

    def game(self, data_dir, prefix=(), name="game"):
        return Game(self.args.game, data_dir, self.args.content, prefix=prefix,
                    stderr_path=os.path.join(self.work, name + ".err"))

    def snapshot(self, name):
        path = os.path.join(self.work, name)
        shutil.rmtree(path, ignore_errors=True)
        shutil.copytree(self.data, path)
        return path

    def fail(self, what):
        self.failures += 1
        print("FAIL " + what, flush=True)

    def replay(self, start_dir, sent):
        """The same commands on a copy of the same start, unkilled: every commit they make."""
        copy = os.path.join(self.work, "replay")
        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(start_dir, copy)
        game = self.game(copy, name="replay")
        for line in sent:
            game.proc.stdin.write(line + "\n")
        game.proc.stdin.close()
        for text in game.proc.stdout:
            if '"event"' in text:
                game.events.append(json.loads(text))
        game.wait()
        return game.events

    def check_restart(self, label):
        """Opens the killed store in a fresh game: nothing set aside, nothing reported."""
        game = self.game(self.data, name="restart")
        try:
            Player(game).wait_for_level()
        except GameDied:
            self.fail("%s: the restarted game died" % label)
        game.close()
        with open(os.path.join(self.work, "restart.err")) as f:
            complaints = [line.strip() for line in f if line.startswith("settings:")]
        # A kill between a commit's journal and its end leaves the journal for the restart to roll
        # back; the store keeps the file as it was beside it (it cannot tell a crash's journal from
        # another store's). That copy is no set-aside store: the store stays in place.
        replays = [c for c in complaints if "was replayed into it" in c]
        copies = [n for n in os.listdir(self.data) if n.startswith(STORE + ".before-log-")]
        for name in copies:
            os.remove(os.path.join(self.data, name))
        self.rolled_back += len(copies)
        others = [c for c in complaints if c not in replays]
        extra = [n for n in os.listdir(self.data) if n not in (STORE, STORE + "-journal")]
        if others or extra or len(replays) != len(copies):
            self.fail("%s: the store was set aside or refused: %s %s" % (label, complaints, extra))

    def check(self, label, start_dir, start, game, before):
        """The checks after one kill; `before` is the state found after the previous kill."""
        self.kills += 1
        found = read_store(self.data)
        replayed = changes_of(self.replay(start_dir, game.sent))
        reported = changes_of(game.events)
        if not reports_of(reported, replayed):
            first = next(i for i in range(len(reported)) if i >= len(replayed) or replayed[i] != reported[i])
            self.fail("%s: the replay of the commands differs from the killed run at commit %d of %d: killed %s, "
                      "replayed %s; last commands %s" % (label, first + 1, len(reported), reported[first],
                                                         replayed[first] if first < len(replayed) else None,
                                                         game.sent[-3:]))
            return found
        states = committed_states(start, replayed)
        # The last state the game reported before it died, and everything it committed since.
        allowed = states[len(reported):]
        if found not in allowed:
            last = states[len(reported)]
            lost = sorted(k for k in set(last) | set(found) if last.get(k) != found.get(k))
            self.lost_keys += len(lost)
            self.fail("%s: the store holds no committed state; keys off the last reported one: %s"
                      % (label, {k: (last.get(k), found.get(k)) for k in lost}))
        if progress(found) < progress(before) or found.get("CoinCount", 0) < before.get("CoinCount", 0):
            self.fail("%s: progress went backwards: %s -> %s" % (label, before, found))
        self.check_restart(label)
        print("kill %s: after %d of %d commits, level %s, loop %s, coins %s"
              % (label, states.index(found) if found in states else -1, len(states) - 1,
                 found.get("LevelIndex", 0), found.get("LoopIndex", 0), found.get("CoinCount", 0)), flush=True)
        return found

    def random_kills(self):
        rng = random.Random(self.args.seed)
        found = read_store(self.data)
        for n in range(self.args.kills):
            start_dir = self.snapshot("start")
            start = read_store(start_dir)
            game = self.game(self.data)
            timer = threading.Timer(rng.uniform(0.0, self.args.max_delay), game.proc.kill)
            timer.start()
            player = Player(game)
            completed = play(game, player, wins=1000)
            timer.cancel()
            self.ignored_presses += player.ignored_presses
            self.failed_solutions += player.failed_solutions
            if completed:
                game.proc.kill()
            game.wait()
            found = self.check(str(n + 1), start_dir, start, game, found)

    def sync_count(self, commands_of):
        """How many durable writes a session makes, from a copy of the start."""
        copy = self.snapshot("count")
        log = os.path.join(self.work, "strace.log")
        game = self.game(copy, prefix=["strace", "-f", "-qq", "-o", log, "-e", "trace=" + SYNC_CALLS],
                         name="count")
        commands_of(game)
        game.close()
        with open(log) as f:
            return sum(1 for line in f if SYNC_CALLS + "(" in line and "resumed" not in line)

    def event_lines(self, commands_of):
        """Which of a session's write calls (counted from 1) print a settings event, from a copy of
        the start."""
        copy = self.snapshot("count")
        log = os.path.join(self.work, "strace.log")
        game = self.game(copy, prefix=["strace", "-f", "-qq", "-o", log, "-s", "64", "-e", "trace=write"],
                         name="count")
        commands_of(game)
        game.close()
        with open(log) as f:
            writes = [line for line in f if re.search(r"\bwrite\(", line) and "resumed" not in line]
        return [n + 1 for n, line in enumerate(writes) if '{\\"event\\":\\"settings\\"' in line]

    def kill_at(self, label, base, start, inject):
        """One win from the base store, killed by strace's fault injection."""
        shutil.rmtree(self.data)
        shutil.copytree(base, self.data)
        game = self.game(self.data, prefix=["strace", "-f", "-qq", "-o", "/dev/null", "-e", inject])
        if play(game, Player(game), wins=1):
            self.fail("%s: the game was not killed" % label)
        game.wait()
        self.check(label, base, start, game, start)

    def write_points(self):
        def before_go(g):
            Player(g).wait_for_level()

        def whole(g):
            play(g, Player(g), wins=1)

        # The first start, on an empty folder, makes the store.
        empty = self.snapshot("empty")
        made = self.sync_count(before_go)
        print("the first start's durable writes: %d" % made, flush=True)
        for n in range(1, made + 1):
            self.kill_at("at write %d of the first start" % n, empty, {},
                         "inject=%s:signal=SIGKILL:when=%d" % (SYNC_CALLS, n))
        shutil.rmtree(self.data)
        shutil.copytree(empty, self.data)

        # A store at the last level of the track: its win wraps the track.
        game = self.game(self.data)
        Player(game).wait_for_level()
        game.close()
        write_store(self.data, {"LevelIndex": track_length(self.args.content) - 1})
        base = self.snapshot("base")
        start = read_store(base)

        # Counted on copies of the base, before any kill changes the store.
        first = self.sync_count(before_go) + 1
        last = self.sync_count(whole)
        # A kill while the game prints the events of a commit leaves the probe only some of them.
        lines = self.event_lines(whole)[len(self.event_lines(before_go)):]
        print("the win's durable writes: %d to %d; its settings event lines: %d" % (first, last, len(lines)),
              flush=True)
        for n in range(first, last + 1):
            self.kill_at("at write %d" % n, base, start, "inject=%s:signal=SIGKILL:when=%d" % (SYNC_CALLS, n))
        for n in lines:
            self.kill_at("at event line %d" % n, base, start, "inject=write:signal=SIGKILL:when=%d" % n)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the ballroute executable")
    parser.add_argument("--content", required=True, help="the content folder")
    parser.add_argument("--kills", type=int, default=30)
    parser.add_argument("--max-delay", type=float, default=1.0, help="longest wall time before a random kill")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--write-points", action="store_true")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    args = parser.parse_args()

    probe = Probe(args)
    try:
        if args.write_points:
            probe.write_points()
        else:
            probe.random_kills()
    finally:
        if not args.keep:
            shutil.rmtree(probe.work, ignore_errors=True)
    print("kills: %d, lost keys: %d, failed checks: %d, unfinished commits rolled back on restart: %d, "
          "No Thanks presses the win panel ignored: %d, solution runs that failed: %d%s"
          % (probe.kills, probe.lost_keys, probe.failures, probe.rolled_back, probe.ignored_presses,
             len(probe.failed_solutions), (" (%s)" % ", ".join(sorted(set(probe.failed_solutions))))
             if probe.failed_solutions else ""))
    return 1 if probe.failures or probe.failed_solutions else 0


if __name__ == "__main__":
    sys.exit(main())
