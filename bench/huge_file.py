#!/usr/bin/env python3
"""A 1 GiB file opened, one line changed and saved, in morvax-dos beside
the peer editors the shared harness knows (vim, nano), each in an 80x25 pty
driven by that harness (peers.py).

The file (huge.txt in DATA_DIR, 16,519,104 lines of 63 characters and CR LF,
65 bytes a line) is generated when missing and deleted at the end unless
--keep is given; the script first checks that the disk has room for it and
for the copy a save writes. Per editor and run (one uncounted warm-up run
first, then --runs, medians reported):

  open   seconds to the first screen and peak RSS (VmHWM) at that moment;
  edit   goto the middle line, type one character at its start;
  save   morvax-dos saves in place (C-x C-s: backup by rename, a temporary
         file renamed over the file); the peers save under a new name,
         which leaves the input as it was for the next run. Seconds from
         the save's first key to idle and peak RSS after it;
  check  the written file is the input with that one character inserted,
         byte for byte; morvax-dos's backup is the untouched input, and
         is put back in the input's place for the next run.

  bench/huge_file.py PEERS_PY DATA_DIR [--morvax BINARY] [--add NAME=BINARY]
                     [--editors vim,nano] [--runs 3] [--keep] [--json OUT]

Needs vim and nano installed to show them beside (missing ones are skipped).
"""
import argparse
import importlib.util
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

LINE_CHARS = 63
LINE_BYTES = LINE_CHARS + 2  # CR LF
LINE_COUNT = (1 << 30) // LINE_BYTES
EDIT_LINE = LINE_COUNT // 2  # 1-based line that gets the character
TYPED = "X"
NAME = "huge.txt"
OUT_NAME = "huge-out.txt"
BACKUP_NAME = "huge.bak"

# Keys in the harness's notation: goto the edit line, type at its start,
# save, quit. {line} and {out} are filled in.
STEPS = {
    "morvax-dos": {"goto": "M-x goto-line RET {line} RET", "edit": TYPED,
                   "save": "C-x C-s", "quit": "C-x C-c", "in_place": True},
    "vim": {"goto": ":{line} RET", "edit": "i %s ESC" % TYPED,
            "save": ":w SPC {out} RET", "quit": ":q! RET", "in_place": False},
    "nano": {"goto": "C-_ {line} RET", "edit": TYPED,
             "save": "C-o C-a C-k {out} RET y", "quit": "C-x n", "in_place": False},
}


def load_peers(path):
    found = importlib.util.spec_from_file_location("peers", path)
    peers = importlib.util.module_from_spec(found)
    found.loader.exec_module(peers)
    return peers


def line_text(i, words):
    """Line i (0-based), 63 characters, no line end."""
    if i == 0:
        head = "alpha0start"
    else:
        head = "%010d " % i
    body = words[i % len(words)]
    return (head + " " + body)[:LINE_CHARS].ljust(LINE_CHARS, ".")


def generate(path, peers):
    rng = peers.random.Random(peers.SEED)
    vocab, _ = peers._vocab(rng, 2000)
    words = []
    for _ in range(4099):
        w = []
        while sum(len(x) + 1 for x in w) < LINE_CHARS:
            w.append(rng.choice(vocab))
        words.append(" ".join(w))
    tmp = path + ".part"
    with open(tmp, "wb") as f:
        step = 100000
        for start in range(0, LINE_COUNT, step):
            end = min(LINE_COUNT, start + step)
            f.write("".join(line_text(i, words) + "\r\n"
                            for i in range(start, end)).encode("ascii"))
    os.replace(tmp, path)


def same_but_inserted(written, original, offset, typed):
    """True when `written` is `original` with `typed` inserted at `offset`."""
    if os.path.getsize(written) != os.path.getsize(original) + len(typed):
        return False
    chunk = 1 << 24
    with open(written, "rb") as w, open(original, "rb") as o:
        left = offset
        while left > 0:
            n = min(chunk, left)
            if w.read(n) != o.read(n):
                return False
            left -= n
        if w.read(len(typed)) != typed:
            return False
        while True:
            a = o.read(chunk)
            if w.read(chunk) != a:
                return False
            if not a:
                return True


def one_run(peers, name, argv, data, env, timeout):
    steps = STEPS["morvax-dos" if name not in STEPS else name]
    path = os.path.join(data, NAME)
    out = os.path.join(data, OUT_NAME)
    s = peers.Session(argv + [NAME], data, env)
    try:
        s.wait_markers([NAME.encode(), peers.FIRST_TOKEN.encode()], 0, timeout)
        first = s.last_out_t - s.t0
        cpu_first = s.cpu_ns() / 1e9
        rss_open = s.hwm_mb()
        s.keys(peers.parse_keys(steps["goto"], line=EDIT_LINE), timeout)
        s.keys(peers.parse_keys(steps["edit"]), timeout)
        lat, _ = s.keys(peers.parse_keys(steps["save"], out=OUT_NAME), timeout)
        save_s = sum(lat)
        rss_save = s.hwm_mb()
        s.keys(peers.parse_keys(steps["quit"]), timeout)
        s.wait_exit(timeout)
    finally:
        s.close()
    offset = (EDIT_LINE - 1) * LINE_BYTES
    if steps["in_place"]:
        backup = os.path.join(data, BACKUP_NAME)
        exact = os.path.exists(backup) and same_but_inserted(path, backup, offset, TYPED.encode())
        leftovers = sorted(f for f in os.listdir(data) if f.startswith("huge")
                           and f not in (NAME, BACKUP_NAME))
        if os.path.exists(backup):
            os.replace(backup, path)
    else:
        exact = os.path.exists(out) and same_but_inserted(out, path, offset, TYPED.encode())
        leftovers = []
    for f in os.listdir(data):
        if f.startswith(".huge") or f in (OUT_NAME,) or f.startswith("huge.%"):
            os.unlink(os.path.join(data, f))
    return {"first_screen_s": first, "cpu_first_s": cpu_first, "peak_rss_open_mb": rss_open,
            "save_s": save_s, "peak_rss_save_mb": rss_save, "exact": exact,
            "leftover_files": leftovers}


def median_of(samples, key):
    vals = [x[key] for x in samples if x.get(key) is not None]
    return statistics.median(vals) if vals else None


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("peers_py")
    ap.add_argument("data")
    ap.add_argument("--morvax", help="the morvax-dos binary")
    ap.add_argument("--add", action="append", default=[],
                    help="NAME=BINARY: another morvax-dos binary, measured the same way")
    ap.add_argument("--editors", default="vim,nano")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--timeout", type=float, default=900.0)
    ap.add_argument("--keep", action="store_true", help="keep the generated file")
    ap.add_argument("--json")
    args = ap.parse_args()

    peers = load_peers(args.peers_py)
    os.makedirs(args.data, exist_ok=True)
    data = os.path.abspath(args.data)
    path = os.path.join(data, NAME)
    size = LINE_COUNT * LINE_BYTES
    have = os.path.getsize(path) if os.path.exists(path) else 0
    free = shutil.disk_usage(data).free
    # The input, the file a save writes beside it, and some room to spare.
    need = (size - have) + size + (1 << 30)
    if free < need:
        raise SystemExit("%s: %.1f GiB free, %.1f GiB needed" % (data, free / 2**30, need / 2**30))

    editors = {}
    for n in args.editors.split(","):
        if n and n in peers.RECIPES and shutil.which(n):
            editors[n] = peers.shlex.split(peers.RECIPES[n]["cmd"].replace("{file}", ""))
        elif n:
            print("skipping %s: not installed" % n, file=sys.stderr)
    if args.morvax:
        editors["morvax-dos"] = [os.path.abspath(args.morvax)]
    for added in args.add:
        n, _, binary = added.partition("=")
        editors[n] = [os.path.abspath(binary)]

    if have != size:
        t = time.perf_counter()
        generate(path, peers)
        print("generated %s (%d lines, %d bytes) in %.1f s"
              % (path, LINE_COUNT, size, time.perf_counter() - t), flush=True)
    home = tempfile.mkdtemp(prefix="morvax-huge-")
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
           "TERM": "screen-256color", "LANG": "C.UTF-8", "SHELL": "/bin/sh"}
    results = {}
    try:
        for name, argv in editors.items():
            for i in range(args.runs + 1):
                try:
                    sample = one_run(peers, name, argv, data, env, args.timeout)
                except peers.Timeout as e:
                    sample = {"error": str(e)}
                print("  %-12s %s %s" % (name, "warm-up" if i == 0 else "run %d" % i,
                                         json.dumps(sample)), flush=True)
                if i:
                    results.setdefault(name, []).append(sample)
                if "error" in sample:
                    break
    finally:
        shutil.rmtree(home, ignore_errors=True)
        if not args.keep:
            for f in (NAME, BACKUP_NAME, OUT_NAME):
                if os.path.exists(os.path.join(data, f)):
                    os.unlink(os.path.join(data, f))

    keys = ["first_screen_s", "cpu_first_s", "peak_rss_open_mb", "save_s", "peak_rss_save_mb"]
    print("\n%d lines of %d bytes (%.2f GiB), line %d changed; medians of %d runs\n"
          % (LINE_COUNT, LINE_BYTES, size / 2**30, EDIT_LINE, args.runs))
    print("| editor | " + " | ".join(keys) + " | byte-exact |")
    print("|---" * (len(keys) + 2) + "|")
    for name, samples in results.items():
        cells = []
        for k in keys:
            v = median_of(samples, k)
            cells.append("-" if v is None else ("%.1f" if k.endswith("_mb") else "%.3g") % v)
        exact = all(x.get("exact") for x in samples) and all(not x.get("leftover_files")
                                                            for x in samples)
        print("| %s | %s | %s |" % (name, " | ".join(cells), "yes" if exact else "NO"))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"when": time.strftime("%Y-%m-%d %H:%M:%S"), "lines": LINE_COUNT,
                       "line_bytes": LINE_BYTES, "edit_line": EDIT_LINE, "runs": args.runs,
                       "results": results}, f, indent=1)


if __name__ == "__main__":
    main()
