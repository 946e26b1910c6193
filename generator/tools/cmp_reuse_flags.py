#!/usr/bin/env python3
"""Compares two parser.c files of one grammar, old and new, modulo the
`reusable` flags of the parse actions and the numbering of the
ts_parse_actions entries: every parse-table cell is resolved to its actions,
and the rest of the file must be byte for byte the same.

    cmp_reuse_flags.py OLD/parser.c NEW/parser.c [-v]

Prints `same` (the files are identical), `flags N` (only flags differ: N
cells, (state, symbol), lost their reusable flag; -v lists them) or
`DIFF: ...` with the first other difference, also a cell that became
reusable."""
import re
import sys

ARRAYS = ("ts_parse_table", "ts_small_parse_table", "ts_small_parse_table_map", "ts_parse_actions")


def split(text):
    """Returns (rest, arrays): the text with the four arrays cut out, and their bodies."""
    arrays = {}
    rest = text
    for name in ARRAYS:
        m = re.search(r"^static const [^\n]* " + name + r"\[[^\n]*= \{\n(.*?)^\};\n", rest, re.M | re.S)
        if not m:
            continue
        arrays[name] = m.group(1)
        rest = rest[: m.start()] + "<" + name + ">\n" + rest[m.end():]
    return rest, arrays


def actions(body):
    """index -> (reusable, action text)"""
    out = {}
    for line in body.splitlines():
        m = re.match(r"\s*\[(\d+)\] = \{\.entry = \{\.count = (\d+), \.reusable = (true|false)\}\},?\s*(.*)$", line)
        if not m:
            raise SystemExit("bad action line: " + line)
        out[int(m.group(1))] = (m.group(3) == "true", m.group(2) + ":" + m.group(4).strip())
    return out


def resolve(value, acts):
    m = re.match(r"ACTIONS\((\d+)\)$", value)
    if m:
        return acts[int(m.group(1))]
    return (None, value)


def cells(arrays):
    acts = actions(arrays.get("ts_parse_actions", ""))
    table = {}
    large = arrays.get("ts_parse_table", "")
    state = None
    for line in large.splitlines():
        line = line.strip()
        m = re.match(r"\[STATE\((\d+)\)\] = \{$", line) or re.match(r"\[(\d+)\] = \{$", line)
        if m:
            state = int(m.group(1))
            continue
        if line in ("},", "}"):
            continue
        m = re.match(r"\[(\w+)\] = (.*?),?$", line)
        if not m:
            raise SystemExit("bad large line: " + line)
        table[(state, m.group(1))] = resolve(m.group(2), acts)
    small = arrays.get("ts_small_parse_table", "")
    tokens = re.findall(r"\[\d+\] = \d+|ACTIONS\(\d+\)|STATE\(\d+\)|\w+", small)
    # Rebuild: "[off] = groups", then groups of VALUE, count, syms...
    smap = arrays.get("ts_small_parse_table_map", "")
    offsets = {}
    for line in smap.splitlines():
        m = re.match(r"\s*\[SMALL_STATE\((\d+)\)\] = (\d+),", line)
        if m:
            offsets[int(m.group(2))] = int(m.group(1))
    i = 0
    while i < len(tokens):
        m = re.match(r"\[(\d+)\] = (\d+)", tokens[i])
        assert m, tokens[i]
        off, groups = int(m.group(1)), int(m.group(2))
        state = offsets[off]
        i += 1
        for _ in range(groups):
            value = tokens[i]
            count = int(tokens[i + 1])
            syms = tokens[i + 2:i + 2 + count]
            i += 2 + count
            for s in syms:
                table[(state, s)] = resolve(value, acts)
    return table


def main(a_path, b_path):
    a = open(a_path).read()
    b = open(b_path).read()
    if a == b:
        print("same")
        return
    ra, aa = split(a)
    rb, ab = split(b)
    if ra != rb:
        la, lb = ra.splitlines(), rb.splitlines()
        for k, (x, y) in enumerate(zip(la, lb)):
            if x != y:
                print("DIFF: outside the tables, line %d: %r vs %r" % (k, x, y))
                return
        print("DIFF: outside the tables, length")
        return
    ta, tb = cells(aa), cells(ab)
    if ta.keys() != tb.keys():
        print("DIFF: cells", sorted(set(ta) ^ set(tb))[:5])
        return
    flipped = 0
    for k in ta:
        if ta[k][1] != tb[k][1]:
            print("DIFF: actions of", k, ta[k], tb[k])
            return
        if ta[k][0] != tb[k][0]:
            if ta[k][0] is False and tb[k][0] is True:
                print("DIFF: made reusable", k)
                return
            flipped += 1
            if verbose: print(k, ta[k][1])
    print("flags %d" % flipped)


verbose = len(sys.argv) > 3 and sys.argv[3] == '-v'
main(sys.argv[1], sys.argv[2])
