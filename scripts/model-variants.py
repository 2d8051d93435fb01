#!/usr/bin/env python3
"""Writes random variants of the example models into a folder.

Coordinates, member properties, loads and E0 are replaced, with a fixed
seed, by values of every written form: many digits, exponents, signs, tiny
and huge. The variants exercise the reading and printing of numbers over the
whole chain; some are refused, which exercises the refusals.

    scripts/model-variants.py OUTDIR [VARIANTS_PER_EXAMPLE]
"""
import os
import random
import sys

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'examples')


def written(rng, text):
    value = float(text)
    r = rng.random()
    if r < 0.25:
        return text
    if r < 0.45:
        return repr(value * rng.uniform(0.5, 1.5))
    if r < 0.55:
        return '%.3E' % (value * rng.uniform(0.1, 10))
    if r < 0.65:
        return str(int(value) + rng.randint(-999, 999))
    if r < 0.75:
        return '%.9g' % (value * 10 ** rng.randint(-4, 4))
    if r < 0.85:
        return '%.15g' % (value + rng.uniform(-1e-3, 1e-3))
    if r < 0.92:
        return '%.2f' % (value * rng.uniform(0.9, 1.1))
    return '%.7g' % (value * rng.uniform(-2, 2))


def positive(rng, text):
    new = written(rng, text)
    return new.lstrip('-') if float(new) != 0 else text


def main():
    out = sys.argv[1]
    per_example = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    rng = random.Random(20261220)
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(EXAMPLES)):
        if not name.endswith('.dat') or name.startswith('old-'):
            continue
        with open(os.path.join(EXAMPLES, name), 'rb') as f:
            lines = f.read().decode('latin-1').split('\r\n')
        nodes, members = (int(v) for v in lines[1].split()[:2])
        for k in range(per_example):
            new = list(lines)
            counts = new[1].split()
            new[1] = '%s %s %s' % (counts[0], counts[1], positive(rng, counts[2]))
            for i in range(2, 2 + nodes):
                new[i] = ' '.join(written(rng, t) for t in new[i].split())
            for i in range(2 + nodes, 2 + nodes + members):
                t = new[i].split()
                new[i] = ' '.join(t[:2] + [positive(rng, v) for v in t[2:]])
            i = 2 + nodes + members
            i += 1 + int(new[i].split()[0])  # the supports stay
            forces = int(new[i].split()[0])
            for j in range(i + 1, i + 1 + forces):
                t = new[j].split()
                new[j] = ' '.join(t[:2] + [written(rng, t[2])])
            with open(os.path.join(out, '%s-%02d.dat' % (name[:-4], k)), 'wb') as f:
                f.write('\r\n'.join(new).encode('latin-1'))


if __name__ == '__main__':
    main()
