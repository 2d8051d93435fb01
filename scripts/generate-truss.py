#!/usr/bin/env python3
"""Writes a model file of a parametric plane truss, for large models, tests
and benchmarks.

  scripts/generate-truss.py FAMILY OUT.dat [options]

Families (x to the right, z downward; the bottom chord at z = 0, the top
chord at z = -depth; pinned at the bottom left, on a z roller at the bottom
right; --load newtons down at every inner bottom node):
  warren   bottom nodes at every panel point, top nodes over the panels'
           middles, diagonals only
  pratt    top nodes over the bottom ones, verticals, diagonals falling
           towards the middle (in tension under gravity)
  howe     as pratt, the diagonals rising towards the middle
  k        as pratt, each inner vertical halved at a middle node where the
           panel's two diagonals meet (a K towards the middle)
  lattice  a grid of --columns x --rows nodes at --spacing, every cell's
           sides, and a diagonal in the cells of the first row and column
           and in every --brace-every-th other cell (1: every cell); loads
           on the top row

Options: --panels N (default 10), --span MM (default 1000 x panels),
--depth MM (default span / 10), --columns N, --rows N, --spacing MM
(default 1000), --brace-every K (default 1), --load N (default 1000),
--area MM2 (default 10), --e0 N/MM2 (default 200000). The file is written as
Fenrik's Save writes one: "Data (N mm)", the counts and E0, the nodes, the
members with E/E0 1, the area and the second moment 3.333, the supports and
the loads, "end"; lines end with CR LF. Counts above 32767 are refused.
"""
import argparse
import sys


def number(v):
    return "%.10g" % v


def field(text, width):
    """Right-aligned in width columns, with a blank before a text that fills it."""
    text = str(text)
    return " " * (width - len(text) if len(text) < width else 1) + text


class Truss:
    def __init__(self):
        self.nodes = []
        self.members = []
        self.supports = []
        self.loads = []

    def node(self, x, z):
        self.nodes.append((x, z))
        return len(self.nodes)

    def member(self, a, b):
        self.members.append((a, b))


def chords(t, panels, span, depth, top_at_middles):
    """Bottom node numbers and top node numbers of a two-chord truss."""
    width = span / panels
    bottom = [t.node(i * width, 0) for i in range(panels + 1)]
    if top_at_middles:
        top = [t.node((i + 0.5) * width, -depth) for i in range(panels)]
    else:
        top = [t.node(i * width, -depth) for i in range(panels + 1)]
    for a, b in zip(bottom, bottom[1:]):
        t.member(a, b)
    for a, b in zip(top, top[1:]):
        t.member(a, b)
    return bottom, top


def warren(t, a):
    bottom, top = chords(t, a.panels, a.span, a.depth, True)
    for i, n in enumerate(top):
        t.member(bottom[i], n)
        t.member(n, bottom[i + 1])
    return bottom


def pratt_or_howe(t, a, falling):
    bottom, top = chords(t, a.panels, a.span, a.depth, False)
    for b, n in zip(bottom, top):
        t.member(b, n)
    for i in range(a.panels):
        left_half = 2 * i + 1 < a.panels
        # A Pratt diagonal runs from the top on the outer side down to the
        # bottom on the inner side; a Howe one the other way.
        outer_top = left_half == falling
        if outer_top:
            t.member(top[i], bottom[i + 1])
        else:
            t.member(bottom[i], top[i + 1])
    return bottom


def k_truss(t, a):
    bottom, top = chords(t, a.panels, a.span, a.depth, False)
    width = a.span / a.panels
    middle = [None] * (a.panels + 1)
    for i in range(a.panels + 1):
        if i in (0, a.panels):
            t.member(bottom[i], top[i])
        else:
            middle[i] = t.node(i * width, -a.depth / 2)
            t.member(bottom[i], middle[i])
            t.member(middle[i], top[i])
    for i in range(a.panels):
        # The K points towards the middle of the span: its two diagonals
        # meet at the inner vertical's middle node.
        inner, outer = (i + 1, i) if 2 * i + 1 < a.panels else (i, i + 1)
        if middle[inner] is None:
            inner, outer = outer, inner
        t.member(middle[inner], top[outer])
        t.member(middle[inner], bottom[outer])
    return bottom


def lattice(t, a):
    grid = [[t.node(c * a.spacing, -r * a.spacing) for r in range(a.rows)]
            for c in range(a.columns)]
    for c in range(a.columns):
        for r in range(a.rows):
            if c + 1 < a.columns:
                t.member(grid[c][r], grid[c + 1][r])
            if r + 1 < a.rows:
                t.member(grid[c][r], grid[c][r + 1])
    for c in range(a.columns - 1):
        for r in range(a.rows - 1):
            if r == 0 or c == 0 or (r + c) % a.brace_every == 0:
                t.member(grid[c][r], grid[c + 1][r + 1])
    t.supports += [(grid[0][0], 1), (grid[0][0], 2), (grid[-1][0], 2)]
    for c in range(a.columns):
        t.loads.append((grid[c][a.rows - 1], 2, a.load))
    return None


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("family", choices=["warren", "pratt", "howe", "k", "lattice"])
    p.add_argument("out")
    p.add_argument("--panels", type=int, default=10)
    p.add_argument("--span", type=float)
    p.add_argument("--depth", type=float)
    p.add_argument("--columns", type=int, default=10)
    p.add_argument("--rows", type=int, default=4)
    p.add_argument("--spacing", type=float, default=1000)
    p.add_argument("--brace-every", type=int, default=1)
    p.add_argument("--load", type=float, default=1000)
    p.add_argument("--area", type=float, default=10)
    p.add_argument("--e0", type=float, default=200000)
    a = p.parse_args()
    if a.span is None:
        a.span = 1000.0 * a.panels
    if a.depth is None:
        a.depth = a.span / 10
    if a.panels < 2 or a.columns < 2 or a.rows < 2 or a.brace_every < 1:
        sys.exit("generate-truss: --panels, --columns and --rows need 2 or more, --brace-every 1 or more")

    t = Truss()
    if a.family == "lattice":
        lattice(t, a)
    else:
        bottom = {"warren": warren, "k": k_truss}.get(a.family)
        if bottom:
            bottom = bottom(t, a)
        else:
            bottom = pratt_or_howe(t, a, a.family == "pratt")
        t.supports += [(bottom[0], 1), (bottom[0], 2), (bottom[-1], 2)]
        t.loads += [(n, 2, a.load) for n in bottom[1:-1]]

    counts = [len(t.nodes), len(t.members), len(t.supports), len(t.loads)]
    if max(counts) > 32767:
        sys.exit("generate-truss: %d nodes, %d members, %d supports, %d loads: the file holds "
                 "32767 of each" % tuple(counts))
    lines = ["Data (N mm)", field(len(t.nodes), 5) + field(len(t.members), 5) + "      " +
             number(a.e0)]
    lines += [field(number(x), 10) + field(number(z), 10) for x, z in t.nodes]
    lines += [field(l, 5) + field(r, 5) + "   1." + field(number(a.area), 10) + "     3.333"
              for l, r in t.members]
    lines.append(" %d " % len(t.supports))
    lines += [" %d  %d " % s for s in t.supports]
    lines.append(" %d " % len(t.loads))
    lines += [" %d  %d  %s " % (n, d, number(v)) for n, d, v in t.loads]
    lines.append("end")
    with open(a.out, "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))
    print("%s: %d nodes, %d members" % (a.out, len(t.nodes), len(t.members)))


if __name__ == "__main__":
    main()
