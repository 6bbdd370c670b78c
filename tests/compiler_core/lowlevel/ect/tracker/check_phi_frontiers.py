#!/usr/bin/env python3
"""Checks the phi placement the chain oracle test dumped (KV_CHAIN_ORACLE_DUMP=FILE): for every
step and resource, the blocks holding a phi are the iterated dominance frontier of the blocks
that define the resource, as networkx computes it over the reachable blocks.

Usage: check_phi_frontiers.py FILE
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


def main():
    steps = faults = 0
    with open(sys.argv[1]) as f:
        for number, line in enumerate(f, 1):
            step = json.loads(line)
            graph = networkx.DiGraph()
            graph.add_node(step["entry"])
            graph.add_edges_from(step["arcs"])
            frontiers = networkx.dominance_frontiers(graph, step["entry"])
            for resource, sets in enumerate(step["resources"]):
                wanted = iterated_frontier(frontiers, [b for b in sets["defs"] if b in graph])
                if set(sets["phis"]) != wanted:
                    faults += 1
                    print("line %d resource %d: phis %s, frontier %s" % (number, resource, sorted(sets["phis"]),
                                                                        sorted(wanted)))
            steps += 1
    print("%d steps, %d faults" % (steps, faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
