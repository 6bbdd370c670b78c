#!/usr/bin/env python3
"""Checks what the tracker's tests dumped against networkx, one JSON line per step with the
entry and the arcs between reachable blocks:
- the analyzer test (KV_DOMINANCE_DUMP=FILE): "idom" and "frontiers" per block must be
  networkx's immediate dominators and dominance frontiers;
- the chain oracle test (KV_CHAIN_ORACLE_DUMP=FILE): for every resource, the blocks holding a
  phi ("phis") must be the iterated dominance frontier of the blocks that define it ("defs").

Usage: check_dominance.py FILE
"""
import json
import sys

import networkx


def iterated_frontier(frontiers, blocks):
    result, work = set(), list(blocks)
    while work:
        for member in frontiers.get(work.pop(), ()):
            if member not in result:
                result.add(member)
                work.append(member)
    return result


def faults_of(step):
    graph = networkx.DiGraph()
    graph.add_node(step["entry"])
    graph.add_edges_from(step["arcs"])
    frontiers = networkx.dominance_frontiers(graph, step["entry"])
    faults = []
    if "idom" in step:
        wanted = {b: d for b, d in networkx.immediate_dominators(graph, step["entry"]).items() if b != d}
        got = {int(b): d for b, d in step["idom"].items()}
        if got != wanted:
            faults.append("idom %s, networkx %s" % (sorted(got.items()), sorted(wanted.items())))
        for block, members in step["frontiers"].items():
            if set(members) != frontiers.get(int(block), set()):
                faults.append("frontier of %s: %s, networkx %s" % (block, sorted(members),
                                                                   sorted(frontiers.get(int(block), ()))))
    for resource, sets in enumerate(step.get("resources", ())):
        wanted = iterated_frontier(frontiers, [b for b in sets["defs"] if b in graph])
        if set(sets["phis"]) != wanted:
            faults.append("resource %d: phis %s, frontier %s" % (resource, sorted(sets["phis"]), sorted(wanted)))
    return faults


def main():
    steps = count = 0
    with open(sys.argv[1]) as f:
        for number, line in enumerate(f, 1):
            for fault in faults_of(json.loads(line)):
                count += 1
                print("line %d %s" % (number, fault))
            steps += 1
    print("%d steps, %d faults" % (steps, count))
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main())
