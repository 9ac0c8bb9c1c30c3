#!/usr/bin/env python3
"""Seconds from start to the first screen of morvax-dos on each file given,
printed as "<file> <seconds>" lines (with --rss, "<file> <seconds> <MiB>":
the peak resident memory when the screen was drawn). The file is opened in an 80x25 pty by
the shared peer harness's driver (peers.py), the way its open test does:
the screen counts as drawn when the file's name (and, for a file with text,
its first word) has been written and the editor has gone idle.

  bench/dos_open.py [--rss] PEERS_PY MORVAX_DOS DATA_DIR FILE...
"""
import importlib.util
import os
import shutil
import sys
import tempfile


def main():
    args = sys.argv[1:]
    rss = bool(args) and args[0] == "--rss"
    if rss:
        args = args[1:]
    peers_py, exe, data, *files = args
    peers_found = importlib.util.spec_from_file_location("peers", peers_py)
    peers = importlib.util.module_from_spec(peers_found)
    peers_found.loader.exec_module(peers)
    home = tempfile.mkdtemp(prefix="morvax-open-")
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
           "TERM": "screen-256color", "LANG": "C.UTF-8", "SHELL": "/bin/sh"}
    quit_keys = b"".join(peers.parse_keys(peers.RECIPES["morvax-dos"]["quit"]))
    try:
        for name in files:
            markers = [name.encode()]
            if os.path.getsize(os.path.join(data, name)) > 0:
                markers.append(peers.FIRST_TOKEN.encode())
            s = peers.Session([os.path.abspath(exe), name], data, env)
            try:
                s.wait_markers(markers, 0, 120)
                if rss:
                    print("%s %.3f %.1f" % (name, s.last_out_t - s.t0, s.hwm_mb()), flush=True)
                else:
                    print("%s %.3f" % (name, s.last_out_t - s.t0), flush=True)
                s.send(quit_keys)
                s.wait_exit(60)
            finally:
                s.close()
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
