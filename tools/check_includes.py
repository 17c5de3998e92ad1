#!/usr/bin/env python3
"""Checks that the source folders stand on each other in floors.

Every folder under framework/ and game/ (and app/) has a floor below. A file may
include files of its own folder and of folders on lower floors; an include that
climbs to a higher floor or goes sideways to another folder on the same floor
fails, and so does every circle between folders. Only the #include "..." lines
of our own sources are read; system headers do not count.

  tools/check_includes.py [--root DIR]   check the tree (default: this repository)
  tools/check_includes.py --self-test    check the checker on small made-up trees

Exits 0 when the tree is clean, 1 with one line per fault otherwise.
"""
import argparse
import os
import re
import sys
import tempfile

# Lowest first. Folders on the same floor may not include each other.
FLOORS = {
    'framework/CORE': 0,
    'framework/PLATFORM': 1,
    'framework/PRIMITIVES': 2,
    'framework/SOUND': 2,
    'framework/SERVICE': 3,
    'framework/GUI': 4,
    'game/shell': 5,
    'game/level': 6,
    'game/menus': 7,
    'game/editor': 7,
    'app': 8,
}

# Includes known to break the floors, each to be removed when it is mended.
# "from file -> included file".
KNOWN_EXCEPTIONS = [
]

SOURCE_TOPS = ('framework', 'game', 'app')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(path):
    return os.path.dirname(path).replace(os.sep, '/')


def read_edges(root):
    """Returns [(file, included file)] for every project include between folders."""
    edges = []
    for top in SOURCE_TOPS:
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(('.h', '.hpp', '.cpp', '.cc')):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, '/')
                with open(full, encoding='utf-8', errors='replace') as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if '/' not in target:  # beside the file itself
                            target = folder_of(rel) + '/' + target
                        if folder_of(target) != folder_of(rel):
                            edges.append((rel, target))
    return edges


def find_circles(folder_edges):
    """Returns each circle between folders once, as a list of folders."""
    graph = {}
    for a, b in folder_edges:
        graph.setdefault(a, set()).add(b)
    circles, seen = [], set()

    def walk(start, node, path):
        for nxt in sorted(graph.get(node, ())):
            if nxt == start:
                key = frozenset(path)
                if key not in seen:
                    seen.add(key)
                    circles.append(path + [start])
            elif nxt not in path and nxt > start:
                walk(start, nxt, path + [nxt])

    for start in sorted(graph):
        walk(start, start, [start])
    return circles


def check(root, floors=FLOORS, exceptions=KNOWN_EXCEPTIONS):
    """Returns the faults as lines of text; empty when the tree is clean."""
    faults = []
    allowed = set()
    for entry in exceptions:
        a, _, b = entry.partition(' -> ')
        allowed.add((a.strip(), b.strip()))
    used = set()
    edges = read_edges(root)
    files = set()
    for top in SOURCE_TOPS:
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            if any(n.endswith(('.h', '.hpp', '.cpp', '.cc')) for n in names):
                files.add(os.path.relpath(dirpath, root).replace(os.sep, '/'))
    for folder in sorted(files):
        if folder not in floors:
            faults.append(f'{folder}: folder has no floor (add it to FLOORS in tools/check_includes.py)')
    folder_edges = set()
    for src, dst in edges:
        a, b = folder_of(src), folder_of(dst)
        if b not in floors and not os.path.exists(os.path.join(root, dst)):
            continue  # not one of ours (a generated or third-party header)
        if (src, dst) in allowed:
            used.add((src, dst))
            continue
        folder_edges.add((a, b))
        fa, fb = floors.get(a), floors.get(b)
        if fa is None or fb is None:
            continue
        if fb > fa:
            faults.append(f'{src} -> {dst}: climbs from floor {fa} ({a}) to floor {fb} ({b})')
        elif fb == fa:
            faults.append(f'{src} -> {dst}: sideways between {a} and {b} on floor {fa}')
    for circle in find_circles(folder_edges):
        faults.append('circle: ' + ' -> '.join(circle))
    for a, b in sorted(allowed - used):
        faults.append(f'{a} -> {b}: known exception no longer happens; remove it from KNOWN_EXCEPTIONS')
    return faults


def self_test():
    """Runs the checker on made-up trees; returns the failed cases."""
    floors = {'framework/LOW': 0, 'framework/HIGH': 1, 'framework/SIDE': 1, 'app': 2}
    cases = [
        # (name, {file: [includes]}, exceptions, expected words in the faults or None)
        ('clean floors', {'framework/LOW/a.h': [],
                          'framework/HIGH/b.cpp': ['framework/LOW/a.h', 'framework/HIGH/b.h'],
                          'framework/HIGH/b.h': [],
                          'app/main.cpp': ['framework/HIGH/b.h', '<vector>']}, [], []),
        ('climbing include', {'framework/LOW/a.cpp': ['framework/HIGH/b.h'],
                              'framework/HIGH/b.h': []}, [], ['climbs from floor 0']),
        ('sideways include', {'framework/HIGH/b.cpp': ['framework/SIDE/c.h'],
                              'framework/SIDE/c.h': []}, [], ['sideways']),
        ('circle', {'framework/HIGH/b.cpp': ['framework/SIDE/c.h'],
                    'framework/SIDE/c.cpp': ['framework/HIGH/b.h'],
                    'framework/HIGH/b.h': [], 'framework/SIDE/c.h': []}, [], ['circle']),
        ('folder without floor', {'framework/NEW/x.h': []}, [], ['no floor']),
        ('known exception', {'framework/LOW/a.cpp': ['framework/HIGH/b.h'],
                             'framework/HIGH/b.h': []},
         ['framework/LOW/a.cpp -> framework/HIGH/b.h'], []),
        ('stale exception', {'framework/LOW/a.cpp': []},
         ['framework/LOW/a.cpp -> framework/HIGH/b.h'], ['no longer happens']),
    ]
    failed = []
    for name, tree, exceptions, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, includes in tree.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, 'w') as f:
                    for inc in includes:
                        f.write(f'#include {inc}\n' if inc.startswith('<') else f'#include "{inc}"\n')
            faults = check(root, floors, exceptions)
        text = '\n'.join(faults)
        if (not expected and faults) or (expected and not all(w in text for w in expected)):
            failed.append(f'{name}: expected {expected or "no faults"}, got {faults}')
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument('--self-test', action='store_true')
    args = parser.parse_args()
    if args.self_test:
        failed = self_test()
        for line in failed:
            print(line)
        print('self-test:', 'failed' if failed else 'passed')
        return 1 if failed else 0
    faults = check(args.root)
    for line in faults:
        print(line)
    print(f'{len(faults)} include faults' if faults else 'include floors: clean')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
