#!/usr/bin/env python3
"""Fails when the project's own includes form a cycle.

A header and the source files that define what it declares are one unit: a.cpp
including b.hpp while b.hpp includes a.hpp is a cycle between the units a and b, even
though no header includes itself. A source file belongs to the header of its own name,
or else to the header that declares the class whose members it defines (a class's
methods spread over several files). Prints each cycle found as the units in order.
Usage: check_includes.py REPO_ROOT
"""
import os
import re
import sys

LAYERS = ("app", "bench", "common", "draw", "exchange", "fuzz", "tool", "tools", "ui")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
CLASS = re.compile(r"^(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{]", re.M)
MEMBER = re.compile(r"^[\w:<>&*, ]*?\b(\w+)::~?\w+\(", re.M)


def sources(root):
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in files:
                if name.endswith((".cpp", ".hpp")):
                    full = os.path.join(folder, name)
                    with open(full, encoding="utf-8") as f:
                        yield os.path.relpath(full, root), f.read()


def graph(root):
    files = dict(sources(root))
    owner = {}  # class name -> unit of the header declaring it
    for rel, text in files.items():
        if rel.endswith(".hpp"):
            for name in CLASS.findall(text):
                owner.setdefault(name, os.path.splitext(rel)[0])

    def unit_of(rel):
        base = os.path.splitext(rel)[0]
        if rel.endswith(".hpp") or base + ".hpp" in files:
            return base
        for name in MEMBER.findall(files[rel]):
            if name in owner:
                return owner[name]
        return base

    edges = {}
    for rel, text in files.items():
        unit = unit_of(rel)
        for target in INCLUDE.findall(text):
            if target in files:
                other = os.path.splitext(target)[0]
                if other != unit:
                    edges.setdefault(unit, set()).add(other)
    return edges


def cycles(edges):
    found = []
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                found.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    found = cycles(graph(root))
    for cycle in found:
        print("include cycle: " + " -> ".join(cycle))
    print(f"{len(found)} include cycles")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
