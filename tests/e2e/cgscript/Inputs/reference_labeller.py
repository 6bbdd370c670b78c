#!/usr/bin/env python3
"""An independent labeller for a selection grammar: dynamic programming over each tree (the
cheapest cost of every goal at every node, bytes first, cycles second, chain rules closed by
relaxation). It makes random trees that the grammar's sorts allow, has cgscript reduce each to
every goal the table reaches, adds up the costs of the actions cgscript reports, and checks that
the table reaches the same goals at the same minimum costs."""
import argparse
import random
import re
import subprocess
import sys


def read_grammar(path):
    terminals, goals, rules = {}, {}, []
    for line in open(path):
        line = line.split('#')[0]
        text = line.split(';')[0].strip()
        if not text:
            continue
        words = text.split()
        if words[0] == 'terminal':
            m = re.match(r'terminal\s+(\d+)\s+(\w+)\s+(\w+)(?:\(([^)]*)\))?', text)
            children = [s.strip() for s in m.group(4).split(',')] if m.group(4) else []
            terminals[m.group(2)] = (int(m.group(1)), m.group(3), children)
        elif words[0] == 'goal':
            goals[words[2]] = int(words[1])
        elif words[0] == 'rule':
            m = re.match(r'rule\s+(\S+)\s+(\w+)\s*=\s*(.*?)\s+cost\s+(\d+)\s+(\d+)', text)
            action = None if m.group(1) == '-' else int(m.group(1))
            pattern, cost = m.group(3).replace(' ', ''), (int(m.group(4)), int(m.group(5)))
            if action is None:
                assert cost == (0, 0), 'a rule without action must cost nothing: ' + text
            chain = re.match(r'<(\w+)>$', pattern)
            if chain:
                rules.append(dict(action=action, goal=goals[m.group(2)], chain=goals[chain.group(1)], cost=cost))
                continue
            base = re.match(r'(\w+)(?:\(([^)]*)\))?$', pattern)
            children = [goals[g] for g in base.group(2).split(',')] if base.group(2) else []
            rules.append(dict(action=action, goal=goals[m.group(2)], terminal=terminals[base.group(1)][0],
                              children=children, cost=cost))
    return terminals, goals, rules


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def label(tree, rules):
    """Per goal the cheapest (bytes, cycles) of the tree."""
    terminal, children = tree
    costs = [label(child, rules) for child in children]
    best = {}
    for rule in rules:
        if rule.get('terminal') != terminal:
            continue
        total = rule['cost']
        for child_cost, goal in zip(costs, rule['children']):
            if goal not in child_cost:
                break
            total = add(total, child_cost[goal])
        else:
            if rule['goal'] not in best or total < best[rule['goal']]:
                best[rule['goal']] = total
    changed = True
    while changed:
        changed = False
        for rule in rules:
            if 'chain' in rule and rule['chain'] in best:
                total = add(best[rule['chain']], rule['cost'])
                if rule['goal'] not in best or total < best[rule['goal']]:
                    best[rule['goal']] = total
                    changed = True
    return best


def random_tree(rng, by_sort, sort, depth):
    # An operand position may admit several sorts, "ptr|rv8".
    choices = [c for s in sort.split('|') for c in by_sort.get(s, [])]
    if depth <= 0:
        leaves = [c for c in choices if not c[1]]
        choices = leaves or choices
    number, children = rng.choice(choices)
    return (number, [random_tree(rng, by_sort, s, depth - 1) for s in children])


def text(tree):
    number, children = tree
    return '(' + ' '.join([str(number)] + [text(c) for c in children]) + ')'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--grammar', required=True)
    parser.add_argument('--cgscript', required=True)
    parser.add_argument('--trees', type=int, default=10000)
    parser.add_argument('--seed', type=int, default=92)
    args = parser.parse_args()
    terminals, goals, rules = read_grammar(args.grammar)
    by_sort = {}
    for number, sort, children in terminals.values():
        by_sort.setdefault(sort, []).append((number, children))
    rng = random.Random(args.seed)
    sorts = sorted(by_sort)
    trees = [random_tree(rng, by_sort, rng.choice(sorts), rng.randint(0, 6)) for _ in range(args.trees)]
    run = subprocess.run([args.cgscript, '--terminals'], input='\n'.join(text(t) for t in trees) + '\n',
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit('cgscript failed (%d): %s' % (run.returncode, run.stderr))
    cost_of = {rule['action']: rule['cost'] for rule in rules if rule['action'] is not None}
    answers, current = [], None
    for line in run.stdout.splitlines():
        if line.startswith('tree '):
            current = {}
            answers.append(current)
        else:
            goal, actions = line.split(':')
            total = (0, 0)
            for action in actions.split():
                total = add(total, cost_of[int(action)])
            current[int(goal.split()[1])] = total
    if len(answers) != len(trees):
        sys.exit('cgscript answered %d trees of %d' % (len(answers), len(trees)))
    goals_checked = 0
    for tree, answer in zip(trees, answers):
        expected = label(tree, rules)
        if expected != answer:
            sys.exit('tree %s: the table gives %s, the reference %s' % (text(tree), sorted(answer.items()),
                                                                          sorted(expected.items())))
        goals_checked += len(answer)
    print('%d trees, %d goals: the table and the reference agree' % (len(trees), goals_checked))


main()
