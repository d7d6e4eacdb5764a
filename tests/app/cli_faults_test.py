#!/usr/bin/env python3
"""Checks of the game binary's own fault handling, each in a throw-away home and temp folder:
a stop signal saves and exits in headless runs, a screenshot path that is a folder is an error,
tools never open the player's store without --data-dir, and their scratch folders go away.

usage: cli_faults_test.py GAME
"""
import os
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

failures = []


def check(cond, what):
    print(("ok   " if cond else "FAIL ") + what)
    if not cond:
        failures.append(what)


def stored(db, key):
    con = sqlite3.connect(db)
    try:
        row = con.execute("SELECT value FROM settings WHERE key = ?", (key,)).fetchone()
        return row[0] if row else None
    finally:
        con.close()


def stored_or_none(db, key):
    try:
        return stored(db, key)
    except sqlite3.Error:  # not created yet, or its tables not yet made
        return None


def main():
    game = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="tw-cli-") as root:
        home = os.path.join(root, "home")
        tmp = os.path.join(root, "tmp")
        os.makedirs(home)
        os.makedirs(tmp)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), TMPDIR=tmp,
                   SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        player = os.path.join(home, "data", "tillwick")

        # A headless run ends on SIGTERM and SIGINT, saving first, with 128 + the signal.
        for sig in (signal.SIGTERM, signal.SIGINT):
            data = os.path.join(root, "signal-%d" % sig)
            proc = subprocess.Popen([game, "--headless", "--level", "0", "--fps", "30", "--data-dir", data], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            # Signal only once the level has written its key: the handlers are in place by then,
            # however slowly a loaded machine starts the game.
            db = os.path.join(data, "settings.db")
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline and proc.poll() is None:
                if os.path.exists(db) and stored_or_none(db, "SelectedVehicle") == 0:
                    break
                time.sleep(0.1)
            proc.send_signal(sig)
            try:
                _, err = proc.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                _, err = proc.communicate()
            check(proc.returncode == 128 + sig, f"signal {sig} ends a headless run with {128 + sig} "
                                                 f"(got {proc.returncode})")
            check("progress saved" in err, f"signal {sig} says the progress was saved")
            check(stored(os.path.join(data, "settings.db"), "SelectedVehicle") == 0, f"signal {sig}: the level's key is on disk")

        # A screenshot path that is a folder is refused before the run, not reported as success.
        out = subprocess.run([game, "--offscreen", "--frames", "2", "--data-dir", os.path.join(root, "shot"),
                              "--screenshot", tmp], env=env, capture_output=True, text=True)
        check(out.returncode != 0 and "it is a folder" in out.stderr, "--screenshot to a folder is an error")

        # Endless inputs are refused with the file named, and a non-zero exit.
        out = subprocess.run([game, "--script", "/dev/zero", "--data-dir", os.path.join(root, "zero")], env=env,
                             capture_output=True, text=True, timeout=60)
        check(out.returncode != 0 and "/dev/zero: is larger than the 1 MiB a script may be" in out.stderr,
              "--script /dev/zero is refused")

        # A broken farm content file ends a headless run with the file and the fault named.
        assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
        broken = os.path.join(root, "assets")
        os.makedirs(os.path.join(broken, "data"))
        for name in os.listdir(assets):
            if name != "data":
                os.symlink(os.path.join(os.path.abspath(assets), name), os.path.join(broken, name))
        for name in os.listdir(os.path.join(assets, "data")):
            if name != "farm.json":
                os.symlink(os.path.abspath(os.path.join(assets, "data", name)), os.path.join(broken, "data", name))
        with open(os.path.join(broken, "data", "farm.json"), "w") as f:
            f.write('{"levels": [')
        try:
            out = subprocess.run([game, "--headless", "--level", "0", "--frames", "600", "--data-dir",
                                  os.path.join(root, "broken")], env=dict(env, TW_ASSETS=broken),
                                 capture_output=True, text=True, timeout=60)
            check(out.returncode == 1 and "farm.json" in out.stderr, "a broken content file ends a headless run with 1 "
                                                                     f"naming it (got {out.returncode}: {out.stderr[-300:]})")
        except subprocess.TimeoutExpired:
            check(False, "a broken content file ends a headless run")

        # From the splash too (the prompt seen before): the menu cannot be built, the run ends
        # with 1 naming the file, and the player's store is left as it was, nothing moved aside.
        kept = os.path.join(root, "kept")
        os.makedirs(kept)
        con = sqlite3.connect(os.path.join(kept, "settings.db"))
        con.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")
        con.execute("INSERT INTO settings VALUES ('PrivacyPolicy', 0, 1), ('AdsConsentChoice', 0, 2), "
                    "('TotalScore', 0, 4242), ('lvl_lockstate3', 0, 0)")
        con.commit()
        con.close()
        def rows():
            con = sqlite3.connect(os.path.join(kept, "settings.db"))
            try:
                return sorted(con.execute("SELECT key, type, value FROM settings").fetchall())
            finally:
                con.close()
        before_rows = rows()
        try:
            out = subprocess.run([game, "--headless", "--frames", "600", "--data-dir", kept],
                                 env=dict(env, TW_ASSETS=broken), capture_output=True, text=True, timeout=60)
            check(out.returncode == 1 and "'Menu' could not be built: farm.json" in out.stderr,
                  f"broken menu content ends a headless run from the splash with 1 naming the file "
                  f"(got {out.returncode}: {out.stderr[-300:]})")
        except subprocess.TimeoutExpired:
            check(False, "broken menu content ends a headless run from the splash")
        check(rows() == before_rows, "the store's progress is as it was (%s)" % rows())
        check(not [f for f in os.listdir(kept) if "corrupt" in f], "nothing was moved aside (%s)" % os.listdir(kept))

        # The player's store, with progress in it.
        os.makedirs(player)
        con = sqlite3.connect(os.path.join(player, "settings.db"))
        con.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")
        con.execute("INSERT INTO settings VALUES ('TotalScore', 0, 12345), ('FirstTime', 0, 1)")
        con.commit()
        con.close()
        before = sorted(os.listdir(player))
        script = os.path.join(root, "spend.qa")
        with open(script, "w") as f:
            f.write("set int TotalScore 9000\nexpect int TotalScore == 9000\n")
        out = subprocess.run([game, "--script", script], env=env, capture_output=True, text=True)
        check(out.returncode == 0 and "1 passed, 0 failed" in out.stdout, "a script without --data-dir runs")
        check(stored(os.path.join(player, "settings.db"), "TotalScore") == 12345, "the script left the player's coins alone")
        out = subprocess.run([game, "--headless", "--autoplay", "--levels", "0-0"], env=env, capture_output=True, text=True)
        check(out.returncode == 0, "an autoplay without --data-dir runs")
        check(stored(os.path.join(player, "settings.db"), "TotalScore") == 12345, "the autoplay left the player's coins alone")
        check(sorted(os.listdir(player)) == before, "no file of the player's folder was touched or moved")
        check(os.listdir(tmp) == [], "the tools removed their scratch folders (left: %s)" % os.listdir(tmp))
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
