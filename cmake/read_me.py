#!/usr/bin/env python3
"""Writes read.me, the plain-text guide in the Windows package, from the
user's part of README.md (everything above its "read.me ends here" marker):
headings underlined, tables as aligned columns, code blocks indented, no
Markdown marks left, CR LF line ends.

    read_me.py README.md read.me
"""
import re
import sys

MARKER = "read.me ends here"


def inline(text):
    text = re.sub(r"\[([^\]]*)\]\(([^)]*)\)", r"\1 (\2)", text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"\1", text)
    return text.replace("`", "")


def table(rows):
    cells = [[inline(c.strip()) for c in row.strip().strip("|").split("|")] for row in rows]
    cells = [row for row in cells if not all(re.fullmatch(r":?-+:?", c) for c in row)]
    widths = [max(len(row[i]) for row in cells if i < len(row)) for i in range(len(cells[0]))]
    out = []
    for row in cells:
        out.append("  " + "  ".join(c.ljust(widths[i]) for i, c in enumerate(row)).rstrip())
    return out


def convert(lines):
    out = []
    in_code = False
    pending_table = []
    for line in lines:
        if pending_table and not line.startswith("|"):
            out += table(pending_table)
            pending_table = []
        if line.startswith("```"):
            in_code = not in_code
            continue
        if in_code:
            out.append(("    " + line).rstrip())
        elif line.startswith("|"):
            pending_table.append(line)
        elif m := re.match(r"(#+) +(.*)", line):
            title = inline(m.group(2))
            out += [title, ("=" if len(m.group(1)) == 1 else "-") * len(title)]
        else:
            out.append(inline(line).rstrip())
    if pending_table:
        out += table(pending_table)
    while out and not out[-1]:
        out.pop()
    return out


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        lines = f.read().split("\n")
    ends = [i for i, line in enumerate(lines) if line.startswith("<!--") and MARKER in line]
    if not ends:
        sys.exit(f"read_me.py: {source} has no \"{MARKER}\" marker")
    text = "\r\n".join(convert(lines[: ends[0]])) + "\r\n"
    with open(target, "w", encoding="utf-8", newline="") as f:
        f.write(text)


main()
