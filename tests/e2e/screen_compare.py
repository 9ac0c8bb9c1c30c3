#!/usr/bin/env python3
"""Random edits and scrolls in the real program, cell by cell against the
in-memory terminal.

  screen_compare.py gen SEED DIR         writes DIR/start.txt and DIR/steps
  screen_compare.py run SOCKET EXPECTED STEPS
                                         types each step into the editor
                                         running in tmux pane "e2e" and waits
                                         until its screen, attributes and
                                         cursor are what screen_replay printed
                                         for that step (EXPECTED)
"""
import os
import random
import re
import subprocess
import sys
import time

ROWS, COLS = 25, 80
TIMEOUT = 10.0

WORDS = ("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
         "omicron pi rho sigma tau upsilon phi chi psi omega").split()

# (weight, step): a step is keys in the printed notation, typed as one unit
# (a prefix and its key go together, as the in-memory terminal never waits).
MOVES = [
    (8, "C-n"), (5, "C-p"), (4, "C-f"), (4, "C-b"), (3, "C-a"), (3, "C-e"),
    (3, "Page-Down"), (2, "Page-Up"), (2, "C-v"), (2, "ESC v"), (1, "C-l"),
    (1, "ESC <"), (1, "ESC >"),
]
EDITS = [
    (6, "RET"), (5, "DEL"), (4, "C-d"), (3, "C-k"), (2, "C-y"), (2, "C-o"), (2, "TAB"),
    (1, "0202"), (1, "C-x o"),
]


def pick(rng, table):
    total = sum(w for w, _ in table)
    x = rng.uniform(0, total)
    for w, step in table:
        x -= w
        if x <= 0:
            return step
    return table[-1][1]


def gen(seed, out_dir):
    rng = random.Random(seed)
    lines = []
    for i in range(150):
        n = rng.choice([0, 1, 3, 6, 9, 14, 22])  # some past 80 columns
        words = [rng.choice(WORDS) for _ in range(n)]
        if rng.random() < 0.1:
            words.insert(rng.randrange(len(words) + 1), "\t")
        lines.append(f"{i} " + " ".join(words))
    with open(f"{out_dir}/start.txt", "w") as f:
        f.write("\n".join(lines) + "\n")
    steps = []
    if rng.random() < 0.7:
        steps.append("C-x 2")  # two windows: the row moves stay inside a band
    for _ in range(int(os.environ.get("E2E_STEPS", "120"))):
        r = rng.random()
        if r < 0.35:
            text = rng.choice(WORDS)[: rng.randint(1, 6)]
            if rng.random() < 0.1:
                text = " ".join(rng.choice(WORDS) for _ in range(8))  # a long run
            steps.append(" ".join("SPC" if c == " " else c for c in text))
        elif r < 0.65:
            steps.append(pick(rng, MOVES))
        else:
            steps.append(pick(rng, EDITS))
    with open(f"{out_dir}/steps", "w") as f:
        f.write("\n".join(steps) + "\n")


TMUX_KEYS = {"RET": "Enter", "DEL": "BSpace", "TAB": "Tab", "SPC": "Space",
             "Page-Down": "NPage", "Page-Up": "PPage"}


def tmux_args(step):
    """The step as tmux send-keys arguments (each a key name or -l text)."""
    tokens = step.split(" ")
    args = []
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t == "ESC" and i + 1 < len(tokens):
            args.append("M-" + tokens[i + 1])
            i += 2
            continue
        if t in TMUX_KEYS:
            args.append(TMUX_KEYS[t])
        elif re.fullmatch(r"0[0-7]{3}", t):
            args.append(bytes([int(t, 8)]).decode("cp437"))
        else:
            args.append(t)
        i += 1
    return args


def parse_expected(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    states = []
    i = 0
    while i < len(lines) and lines[i].startswith("cursor "):
        _, r, c = lines[i].split()
        text = lines[i + 1 : i + 1 + ROWS]
        attrs = lines[i + 1 + ROWS : i + 1 + 2 * ROWS]
        states.append((int(r), int(c), text, attrs))
        i += 1 + 2 * ROWS
    return states


SGR = re.compile(r"\x1b\[([0-9;]*)m")


def capture(socket):
    out = subprocess.run(
        ["tmux", "-L", socket, "-f", "/dev/null", "capture-pane", "-p", "-e", "-N", "-t", "e2e", ";",
         "display-message", "-p", "-t", "e2e", "#{cursor_y} #{cursor_x}"],
        capture_output=True, text=True, encoding="utf-8", errors="replace").stdout.split("\n")
    # A larger terminal shows the screen at its top left and nothing else.
    height = len(out) - 2  # the cursor line and the final newline
    outside = [SGR.sub("", line)[COLS:] for line in out[:ROWS]] + out[ROWS:height]
    plain = [SGR.sub("", part).strip() for part in outside]
    if any(plain):
        return -1, -1, ["text outside the 25 x 80 screen: " + repr([p for p in plain if p][:3])] * ROWS, [""] * ROWS
    rows, attrs = [], []
    reverse = False
    for line in out[:ROWS]:
        text, attr = [], []
        pos = 0
        for m in SGR.finditer(line):
            for ch in line[pos : m.start()]:
                text.append(ch)
                attr.append("r" if reverse else ".")
            for p in (m.group(1) or "0").split(";"):
                if p in ("", "0", "27"):
                    reverse = False
                elif p == "7":
                    reverse = True
            pos = m.end()
        for ch in line[pos:]:
            text.append(ch)
            attr.append("r" if reverse else ".")
        # Trailing cells that tmux leaves out are blank in normal video (it
        # keeps blanks in reverse video).
        text += [" "] * (COLS - len(text))
        attr += ["."] * (COLS - len(attr))
        rows.append("".join(text[:COLS]))
        attrs.append("".join(attr[:COLS]))
    cursor = out[height].split() if height >= ROWS else ["-1", "-1"]
    return int(cursor[0]), int(cursor[1]), rows, attrs


def differences(want, got):
    wr, wc, wt, wa = want
    gr, gc, gt, ga = got
    notes = []
    if (wr, wc) != (gr, gc):
        notes.append(f"cursor: wanted {wr},{wc} got {gr},{gc}")
    for r in range(ROWS):
        if wt[r] != gt[r]:
            notes.append(f"row {r} text:\n  want |{wt[r]}|\n  got  |{gt[r]}|")
        if wa[r] != ga[r]:
            notes.append(f"row {r} attributes:\n  want |{wa[r]}|\n  got  |{ga[r]}|")
    return notes


def run(socket, expected_path, steps_path):
    states = parse_expected(expected_path)
    with open(steps_path) as f:
        steps = f.read().split("\n")[: len(states) - 1]
    for i, want in enumerate(states):
        if i > 0:
            subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", "send-keys", "-t", "e2e"]
                           + tmux_args(steps[i - 1]), check=True)
        deadline = time.time() + TIMEOUT
        while True:
            got = capture(socket)
            notes = differences(want, got)
            if not notes:
                break
            if time.time() > deadline:
                print(f"FAIL: after step {i} ({steps[i - 1] if i else 'start'}):", file=sys.stderr)
                print("\n".join(notes[:12]), file=sys.stderr)
                print("steps so far:", " | ".join(steps[:i]), file=sys.stderr)
                return 1
            time.sleep(0.01)
    print(f"{len(states) - 1} steps matched")
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "gen":
        gen(int(sys.argv[2]), sys.argv[3])
    elif sys.argv[1] == "run":
        sys.exit(run(sys.argv[2], sys.argv[3], sys.argv[4]))
