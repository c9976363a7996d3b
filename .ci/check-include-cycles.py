#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Fails when the project's own #include "..." lines form a cycle.

A unit is a source file without its extension (drops/DropHandler stands for DropHandler.h and
DropHandler.cpp), so a cycle is found even when no header includes itself in a circle: A.cpp includes
B.h and B.cpp includes A.h make A and B depend on each other. Folders are checked the same way: a
folder depends on another when one of its files includes a file of the other.

Cycles that exist today and are still to be removed are named in an allow list; any other cycle, a cycle
that grew, and an allow-list entry whose cycle is gone all fail the check.

Usage: check-include-cycles.py [--root DIR] [--allow FILE] SOURCE_DIR...
  SOURCE_DIR  a folder under the root whose files are scanned and which include paths start from
"""

import argparse
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}


def find_files(root, source_dirs):
    """Every source file under the source folders, as (source folder, path under it)."""
    for source_dir in source_dirs:
        base = root / source_dir
        for path in sorted(base.rglob("*")):
            if path.is_file() and path.suffix in SUFFIXES:
                yield base, path.relative_to(base)


def resolve(include, including_dir, bases):
    """The path under a source folder that an include names, or None for a header outside the project."""
    for base in [including_dir] + bases:
        candidate = base / include
        if candidate.is_file():
            for source_base in bases:
                try:
                    return candidate.resolve().relative_to(source_base.resolve())
                except ValueError:
                    pass
    return None


def unit_of(relative):
    return relative.with_suffix("").as_posix()


def folder_of(relative):
    parent = relative.parent.as_posix()
    return parent if parent != "." else "(top)"


def build_graphs(root, source_dirs):
    """Edges between units and between folders, each edge with one include that makes it."""
    bases = [root / d for d in source_dirs]
    units, folders = {}, {}
    for base, relative in find_files(root, source_dirs):
        text = (base / relative).read_text(encoding="utf-8", errors="replace")
        source_unit, source_folder = unit_of(relative), folder_of(relative)
        units.setdefault(source_unit, {})
        folders.setdefault(source_folder, {})
        for include in INCLUDE.findall(text):
            target = resolve(include, (base / relative).parent, bases)
            if target is None:
                continue
            why = f"{relative.as_posix()} includes {include}"
            if unit_of(target) != source_unit:
                units[source_unit].setdefault(unit_of(target), why)
            if folder_of(target) != source_folder:
                folders[source_folder].setdefault(folder_of(target), why)
    return units, folders


def strongly_connected(graph):
    """Tarjan's algorithm: the groups of nodes that all reach each other, only groups of two or more."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in graph.get(node, {}):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(frozenset(group))

    sys.setrecursionlimit(max(1000, 4 * len(graph) + 100))
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def one_cycle(graph, group):
    """A shortest way around the group from its first node back to it, for the message."""
    start = min(group)
    paths = {start: [start]}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for nxt in sorted(graph.get(node, {})):
            if nxt == start:
                return paths[node] + [start]
            if nxt in group and nxt not in paths:
                paths[nxt] = paths[node] + [nxt]
                queue.append(nxt)
    return sorted(group)


def read_allow_list(path):
    """Each line names the members of one known cycle, separated by spaces; '#' starts a comment."""
    allowed = []
    if path is None:
        return allowed
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        members = line.split("#", 1)[0].split()
        if members:
            allowed.append((frozenset(members), f"{path}:{number}"))
    return allowed


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=".", help="the project folder (default: .)")
    parser.add_argument("--allow", help="the allow list of known cycles")
    parser.add_argument("source_dirs", nargs="+")
    args = parser.parse_args(argv)

    root = Path(args.root)
    for source_dir in args.source_dirs:
        if not (root / source_dir).is_dir():
            print(f"error: no folder {root / source_dir}", file=sys.stderr)
            return 2
    units, folders = build_graphs(root, args.source_dirs)
    allowed = read_allow_list(args.allow)
    seen_allowed = set()
    failed = False

    for kind, graph in (("units", units), ("folders", folders)):
        for group in strongly_connected(graph):
            path = one_cycle(graph, group)
            steps = [f"    {a} -> {b}: {graph[a][b]}" for a, b in zip(path, path[1:])]
            match = next((where for members, where in allowed if members == group), None)
            if match:
                seen_allowed.add(match)
                print(f"known cycle of {kind} ({match}): {' -> '.join(path)}")
                continue
            failed = True
            print(f"FAIL: include cycle of {kind}: {' -> '.join(path)}", file=sys.stderr)
            print("\n".join(steps), file=sys.stderr)
            print(f"    every {kind[:-1]} in the cycle: {' '.join(sorted(group))}", file=sys.stderr)

    for members, where in allowed:
        if where not in seen_allowed:
            failed = True
            print(f"FAIL: {where} names a cycle that no longer exists ({' '.join(sorted(members))}): "
                  "remove the line", file=sys.stderr)

    if not failed:
        print(f"include cycles: {len(units)} units and {len(folders)} folders checked, no new cycle")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
