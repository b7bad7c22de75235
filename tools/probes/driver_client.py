"""The game under its automation driver, as the probes play it: one process, a command in, the
events and the reply out; the stored settings read from a copy of the file, as a restarted game
would find them; and the moves of a player who knows each level's solution."""

import json
import os
import shutil
import sqlite3
import subprocess
import tempfile


class GameDied(Exception):
    """The game ended (killed, crashed) before it replied."""


class Game:
    def __init__(self, executable, data_dir, content_dir, prefix=(), stderr_path=None, extra_args=(), env=None):
        argv = list(prefix) + [executable, "--driver", "--data-dir", str(data_dir), "--content", str(content_dir)]
        argv += list(extra_args)
        self.stderr = open(stderr_path, "w") if stderr_path else subprocess.DEVNULL
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr,
                                     text=True, bufsize=1, env=env)
        self.sent = []      # every command line sent, in order
        self.events = []    # every event line read, as objects

    def send(self, **command):
        line = json.dumps(command)
        self.sent.append(line)
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            raise GameDied()
        while True:
            text = self.proc.stdout.readline()
            if not text:
                raise GameDied()
            reply = json.loads(text)
            if "event" in reply:
                self.events.append(reply)
            else:
                return reply

    def close(self):
        """Asks the game to quit and waits for it; returns its exit status."""
        try:
            self.send(cmd="quit")
        except GameDied:
            pass
        return self.wait()

    def wait(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        code = self.proc.wait()
        self.proc.stdout.close()
        if self.stderr is not subprocess.DEVNULL:
            self.stderr.close()
        return code


STORE = "settings.db"


def read_store(data_dir):
    """The keys and values a restarted game would read: a copy of the file and its journal is
    opened, so that SQLite's recovery of a hot journal leaves the real file alone. A file with no
    table yet holds nothing."""
    source = os.path.join(data_dir, STORE)
    if not os.path.exists(source):
        return {}
    with tempfile.TemporaryDirectory() as scratch:
        for name in os.listdir(data_dir):
            if name.startswith(STORE):
                shutil.copy2(os.path.join(data_dir, name), scratch)
        db = sqlite3.connect(os.path.join(scratch, STORE))
        try:
            # A kill before the first commit that made the table leaves an empty database.
            if not db.execute("SELECT count(*) FROM sqlite_master").fetchone()[0]:
                return {}
            return dict(db.execute("SELECT key, value FROM settings"))
        finally:
            db.close()


def write_store(data_dir, values):
    """Sets keys in a store the game has made (it keeps its header marks)."""
    db = sqlite3.connect(os.path.join(data_dir, STORE))
    with db:
        for key, value in values.items():
            db.execute("INSERT INTO settings (key, value) VALUES (?, ?) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value", (key, value))
    db.close()


def changes_of(events):
    """The stored changes in the order the game committed them: lists of (key, value), one per
    commit."""
    changes, current, number = [], None, None
    for event in events:
        if event.get("event") != "settings":
            continue
        if event["change"] != number:
            number, current = event["change"], []
            changes.append(current)
        current.append((event["key"], event["value"]))
    return changes


def committed_states(start, changes):
    """Every state of the store from `start` on, one per commit (the start first)."""
    states, state = [dict(start)], dict(start)
    for change in changes:
        state = dict(state)
        state.update(change)
        states.append(state)
    return states


def track_length(content_dir):
    """Entries of the main scene's first level track."""
    with open(os.path.join(content_dir, "scene", "main.json")) as f:
        scene = json.load(f)

    def find(node):
        if isinstance(node, dict):
            if "levelLoaderTracks" in node:
                return node["levelLoaderTracks"]
            node = list(node.values())
        if isinstance(node, list):
            for child in node:
                found = find(child)
                if found is not None:
                    return found
        return None

    return len(find(scene)[0]["levels"])


class Player:
    """Plays whatever level the game shows with the solution the driver reports for it (the one
    the level verifier proves)."""

    def __init__(self, game):
        self.game = game
        self.ignored_presses = 0
        self.unlosable = []  # levels played to lose that hid Go until solved, so were won
        self.failed_solutions = []  # a level each time its solution's run failed
        self.end_sequences = 0  # wins that went through the end-sequence chute

    def state(self):
        return self.game.send(cmd="state")

    def wait_for(self, done, seconds, step=0.5):
        for _ in range(int(seconds / step)):
            state = self.state()
            if done(state):
                return state
            self.game.send(cmd="wait", seconds=step)
        raise RuntimeError("gave up waiting after %s s: %s" % (seconds, json.dumps(self.state())[:400]))

    def wait_for_level(self, seconds=20):
        """A level that waits for the player's first move."""
        return self.wait_for(lambda s: s["ready"] and s["level"] and not s["level"]["goPressed"]
                             and not s["level"]["completed"] and not s["level"]["failed"]
                             and "panelComplete" not in s["shown"] and "panelFail" not in s["shown"], seconds)

    def solution(self):
        """[(part index, value)] that win the level shown."""
        reply = self.game.send(cmd="solution")
        if not reply["ok"]:
            raise RuntimeError("solution: %s" % reply["error"])
        return [(move["index"], move["value"]) for move in reply["parts"]]

    def set_parts(self, moves):
        for index, value in moves:
            for attempt in range(40):
                reply = self.game.send(cmd="set-part", index=index, value=value)
                if reply["ok"]:
                    break
                self.game.send(cmd="wait", seconds=0.25)
            else:
                raise RuntimeError("set-part %s: %s" % (index, reply))

    def press_when_shown(self, button, seconds=30):
        for _ in range(int(seconds / 0.25)):
            if self.game.send(cmd="press", object=button)["ok"]:
                return
            self.game.send(cmd="wait", seconds=0.25)
        raise RuntimeError("%s was never pressable" % button)

    def go(self):
        self.press_when_shown("GoButton")

    def win(self):
        """Solves the level shown, waits for the win and declines the multiplier: one level on.
        A level's run depends only on its moves, so a solution whose run fails would fail again:
        it is noted in failed_solutions (a fault of the level) and the level is skipped, as a
        player would."""
        state = self.wait_for_level()
        path = state["level"]["path"]
        ended = self.play_solution()
        if ended["level"]["completed"]:
            self.leave_win_panel()
            return path
        self.failed_solutions.append(path)
        self.watch_skip()
        return path

    def play_solution(self):
        """Sets the parts to the solution and presses Go, again in each later sequence of a
        level of several sequences; returns the state once the level is won or lost."""
        sequence_ended = lambda s: s["level"]["completed"] or "panelFail" in s["shown"] or not s["level"]["goPressed"]
        while True:
            self.set_parts(self.solution())
            self.go()
            self.wait_for(lambda s: s["level"]["goPressed"] or s["level"]["completed"], 10)
            ended = self.wait_for(sequence_ended, 60)
            if ended["level"]["completed"] or "panelFail" in ended["shown"]:
                return ended

    def finish_end_sequence(self):
        """A win with balls still in play may carry them into the end-sequence chute before the
        win panel: the player's first touch opens its door, and fast-forward ends it should the
        balls be slow. Each chute is counted in end_sequences."""
        state = self.wait_for(lambda s: "panelComplete" in s["shown"] or "fastForwardButton" in s["shown"], 30)
        if "panelComplete" in state["shown"]:
            return
        self.end_sequences += 1
        self.game.send(cmd="tap", x=0.5, y=0.5)
        try:
            self.wait_for(lambda s: "panelComplete" in s["shown"], 20)
        except RuntimeError:
            self.press_when_shown("fastForwardButton")

    def leave_win_panel(self):
        """Plays out an end sequence, then presses No Thanks until the win panel goes; each press
        the panel ignored is counted in ignored_presses (a player would press again)."""
        self.finish_end_sequence()
        for _ in range(10):
            self.press_when_shown("noThanksTextButton")
            try:
                self.wait_for(lambda s: "panelComplete" not in s["shown"], 10)
                return
            except RuntimeError:
                self.ignored_presses += 1
                state = self.state()
                print("No Thanks ignored on %s: shown %s, texts %s" % (state["level"]["path"], state["shown"],
                                                                      state["texts"]), flush=True)
        raise RuntimeError("the win panel stays after 10 presses of No Thanks")

    def lose(self):
        """Moves one part a step off its start, then Go; returns the state once the run has ended,
        or None on a level that shows Go only once it is solved (a tutorial), which no one can
        lose. A level's start is checked not to win, and a step off it is no solution either;
        should it be one, the caller sees a win."""
        state = self.wait_for_level()
        part = state["level"]["parts"][0]
        steps = (15, -15, 30) if part["type"] == "Rotate" else (0.5, -0.5, 1.0, -1.0)
        for step in steps:
            if self.game.send(cmd="set-part", index=0, value=part["value"] + step)["ok"]:
                break
        else:
            raise RuntimeError("part %s takes no step off its start" % part["name"])
        try:
            self.wait_for(lambda s: "GoButton" in s["shown"], 5)
        except RuntimeError:
            return None
        self.go()
        return self.wait_for(lambda s: s["level"]["completed"] or "panelFail" in s["shown"], 60)

    def lose_or_win(self):
        """lose(), but a level that cannot be lost is won (and noted in unlosable)."""
        ended = self.lose()
        if ended is None:
            self.unlosable.append(self.state()["level"]["path"])
            self.win()
        return ended

    def retry(self):
        """Loses and presses Try Again: the same level again."""
        ended = self.lose_or_win()
        if ended is None:
            return
        if "panelFail" in ended["shown"]:
            self.press_when_shown("tryAgainTextButton")
        else:
            self.leave_win_panel()

    def skip(self):
        """Loses, presses Skip and watches the video to its end: one level on."""
        ended = self.lose_or_win()
        if ended is None:
            return
        if "panelFail" not in ended["shown"]:
            self.leave_win_panel()
            return
        self.watch_skip()

    def watch_skip(self):
        """On the fail panel: presses Skip and watches the video to its end."""
        self.press_when_shown("skipButton")
        # The reward comes at the end of the countdown; a close before it pays nothing.
        self.game.send(cmd="wait", seconds=6)
        self.press_when_shown("AdVideoCloseButton", 30)
