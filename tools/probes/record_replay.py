#!/usr/bin/env python3
"""Records a replay: the driver commands of one win of a catalogue level with its solution, from
a store that holds nothing but the level's place in the track (LevelIndex = level - 1), up to the
state that shows the win. The replay test (tests/app/replay_test.cpp) plays the file back and
checks the hash of every ball's position and every stored key against the level's golden file;
BALLROUTE_UPDATE_GOLDEN=1 writes the golden files anew.

  record_replay.py --game build/src/app/ballroute --content content --level 3 \\
      --out tests/replays/level3.commands"""

import argparse
import os
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver_client import Game, Player, STORE  # noqa: E402

# The store's header marks (settings_database.cpp).
APPLICATION_ID = 0x42527374
SCHEMA_VERSION = 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--level", type=int, required=True, help="the level's number in the track, from 1")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as data:
        # As the test starts it: a store with the one key, made by SQLite, which the game adopts.
        db = sqlite3.connect(os.path.join(data, STORE))
        db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, "
                   "WITHOUT ROWID")
        db.execute("PRAGMA application_id=%d" % APPLICATION_ID)
        db.execute("PRAGMA user_version=%d" % SCHEMA_VERSION)
        db.execute("INSERT INTO settings VALUES ('LevelIndex', ?)", (args.level - 1,))
        db.commit()
        db.close()
        game = Game(args.game, data, args.content)
        player = Player(game)
        state = player.wait_for_level()
        player.set_parts(player.solution())
        player.go()
        player.wait_for(lambda s: s["level"]["completed"], 60)
        sent = list(game.sent)
        game.close()
    with open(args.out, "w") as f:
        f.write("\n".join(sent) + "\n")
    print("%s: %d commands, level %s" % (args.out, len(sent), state["level"]["path"]))


if __name__ == "__main__":
    main()
