#!/usr/bin/python3
"""fenrik-batch modes and buckling against numpy and scipy's symmetric eigen-solvers.

The test reads each model itself, assembles the stiffness, the lumped mass and
the geometric stiffness of its own member forces, and solves K phi = lambda M
phi and -KG phi = mu K phi with scipy.linalg.eigh. Frequencies and factors
must agree within relative 1e-6, shapes and effective masses within 1e-6.

usage: eigen_reference_test.py FENRIK_BATCH EXAMPLES_DIR WORK_DIR
"""
import csv
import math
import os
import random
import subprocess
import sys

import numpy as np
import scipy.linalg

DENSITY = 7850.0
GRAVITY = 9.80665


def read_model(path):
    """The model's records, and its springs (node, direction, k) and inclined
    rollers (node, degrees) from an actions block."""
    text = open(path).read()
    springs, inclines = [], []
    if "\nactions 1" in text:
        text, block = text.split("\nactions 1", 1)
        for line in block.splitlines():
            f = line.split()
            if f and f[0] == "spring":
                springs.append((int(f[1]) - 1, 1 if f[2] == "x" else 2, float(f[3])))
            elif f and f[0] == "incline":
                inclines.append((int(f[1]) - 1, float(f[2])))
    tokens = text.split("\n", 1)[1].split()
    it = iter(tokens)
    nodes, elements = int(next(it)), int(next(it))
    e0 = float(next(it))
    xy = [(float(next(it)), float(next(it))) for _ in range(nodes)]
    members = []
    for _ in range(elements):
        left, right = int(next(it)), int(next(it))
        ratio, area, _second = float(next(it)), float(next(it)), float(next(it))
        members.append((left - 1, right - 1, ratio * e0, area))
    fixed = [(int(next(it)) - 1, int(next(it))) for _ in range(int(next(it)))]
    loads = [(int(next(it)) - 1, int(next(it)), float(next(it))) for _ in range(int(next(it)))]
    return xy, members, fixed, loads, springs, inclines


def free_basis(xy, fixed, inclines):
    """The free directions as the columns of B (2N x n): each unsupported
    degree of freedom, and an inclined roller's node along its surface
    (cos, sin) in its x and z, at its x degree of freedom."""
    supported = {2 * n + d - 1 for n, d in fixed}
    turned = dict(inclines)
    columns = []
    for i in range(2 * len(xy)):
        if i in supported or (i // 2 in turned and i % 2 == 1):
            continue
        column = np.zeros(2 * len(xy))
        if i // 2 in turned:
            angle = math.radians(turned[i // 2])
            column[i], column[i + 1] = math.cos(angle), math.sin(angle)
        else:
            column[i] = 1.0
        columns.append(column)
    return np.array(columns).T


def free_stiffness(xy, members, basis, springs):
    k = stiffness(xy, members)
    for n, d, value in springs:
        k[2 * n + d - 1, 2 * n + d - 1] += value
    return basis.T @ k @ basis


# The program's member angles use its pi, 3.1415927, for members that point
# left or straight up or down: their directions differ from the exact ones by
# up to 5e-8 rad, which moves a mass fraction or a shape's component by more
# than 1e-8. The test takes the truss as the program defines it.
PROGRAM_PI = 3.1415927


def geometry(xy, m):
    (x1, z1), (x2, z2) = xy[m[0]], xy[m[1]]
    dx, rise = x2 - x1, z1 - z2
    if abs(dx) <= 1e-36:
        theta = math.copysign(PROGRAM_PI / 2, rise)
    else:
        theta = math.atan(rise / dx) + (PROGRAM_PI if dx < 0 else 0)
    # (cos, sin) along the member in x and z, z pointing down.
    return math.cos(theta), -math.sin(theta), math.hypot(dx, rise)


def block(matrix, m, local):
    dofs = [2 * m[0], 2 * m[0] + 1, 2 * m[1], 2 * m[1] + 1]
    for a in range(4):
        for b in range(4):
            matrix[dofs[a], dofs[b]] += local[a][b]


def stiffness(xy, members):
    k = np.zeros((2 * len(xy), 2 * len(xy)))
    for m in members:
        c, s, length = geometry(xy, m)
        e = np.array([c, s])
        local = np.kron(np.array([[1, -1], [-1, 1]]), np.outer(e, e)) * m[2] * m[3] / length
        block(k, m, local)
    return k


def geometric(xy, members, forces):
    g = np.zeros((2 * len(xy), 2 * len(xy)))
    for m, n in zip(members, forces):
        c, s, length = geometry(xy, m)
        t = np.array([-s, c])
        block(g, m, np.kron(np.array([[1, -1], [-1, 1]]), np.outer(t, t)) * n / length)
    return g


def lumped_mass(xy, members, extra):
    mass = np.zeros(2 * len(xy))
    for m in members:
        kg = DENSITY * m[3] * 1e-6 * geometry(xy, m)[2] / 1000
        for node in m[:2]:
            mass[2 * node:2 * node + 2] += kg / 2
    for node, kg in extra:
        mass[2 * node:2 * node + 2] += kg
    return mass


def normalised(v):
    v = np.asarray(v, dtype=float)
    largest = np.max(np.abs(v))
    pick = next(x for x in v if abs(x) >= largest * (1 - 1e-9))
    return v / pick


def read_table(path, own):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    return [([float(x) for x in row[1:1 + own]], np.array([float(x) for x in row[1 + own:]]))
            for row in rows[1:] if row]


failures = []


def expect_close(what, got, want, tolerance, relative=True):
    scale = abs(want) if relative else 1.0
    if not abs(got - want) <= tolerance * max(scale, 1e-300):
        failures.append("%s: got %r, want %r" % (what, got, want))


def compare_shapes(name, got, want, values):
    for k, (g, w) in enumerate(zip(got, want)):
        # A repeated value has no one shape.
        near = [j for j in range(len(values)) if j != k and abs(values[j] - values[k]) <= 1e-6 * abs(values[k])]
        if near:
            continue
        worst = np.max(np.abs(g - normalised(w)))
        if worst > 1e-6:
            failures.append("%s mode %d: shape differs by %g" % (name, k + 1, worst))


def check_modes(batch, model_path, out, extra_args=(), extra_mass=(), per_load=False):
    name = os.path.basename(model_path) + " " + " ".join(extra_args)
    run = subprocess.run([batch, "modes", model_path, out, "--modes", "54", *extra_args],
                         capture_output=True, text=True)
    if run.returncode != 0:
        failures.append("%s: modes exited %d: %s%s" % (name, run.returncode, run.stdout, run.stderr))
        return
    xy, members, fixed, loads, springs, inclines = read_model(model_path)
    extra = list(extra_mass)
    if per_load:
        extra += [(n, v / GRAVITY) for n, d, v in loads if d == 2 and v != 0]
    basis = free_basis(xy, fixed, inclines)
    k = free_stiffness(xy, members, basis, springs)
    mass = lumped_mass(xy, members, extra)
    m_free = np.diag(basis.T @ np.diag(mass) @ basis)
    lam, phi = scipy.linalg.eigh(k, np.diag(m_free))
    frequencies = np.sqrt(1000 * lam) / (2 * math.pi)
    rows = read_table(os.path.join(out, "modes.csv"), 4)
    if len(rows) != basis.shape[1]:
        failures.append("%s: %d modes, want %d" % (name, len(rows), basis.shape[1]))
        return
    # Each free direction's share of a motion in x and in z.
    x_free = basis[0::2].sum(axis=0)
    z_free = basis[1::2].sum(axis=0)
    shapes = []
    for j, (own, shape) in enumerate(rows):
        expect_close("%s f%d" % (name, j + 1), own[0], frequencies[j], 1e-6)
        expect_close("%s T%d" % (name, j + 1), own[1], 1 / frequencies[j], 1e-6)
        p = phi[:, j]
        px = (p * m_free) @ x_free
        pz = (p * m_free) @ z_free
        expect_close("%s mass x %d" % (name, j + 1), own[2], 100 * px * px / (m_free @ x_free ** 2), 1e-6, False)
        expect_close("%s mass z %d" % (name, j + 1), own[3], 100 * pz * pz / (m_free @ z_free ** 2), 1e-6, False)
        shapes.append(basis @ p)
    compare_shapes(name, [s for _, s in rows], shapes, list(frequencies))


def check_buckling(batch, model_path, out):
    name = os.path.basename(model_path)
    for command in (["analyze", model_path, out], ["buckling", out, "--modes", "54"]):
        run = subprocess.run([batch, *command], capture_output=True, text=True)
        if run.returncode != 0:
            failures.append("%s: %s exited %d: %s%s" % (name, command[0], run.returncode, run.stdout, run.stderr))
            return
    xy, members, fixed, loads, springs, inclines = read_model(model_path)
    basis = free_basis(xy, fixed, inclines)
    k_free = free_stiffness(xy, members, basis, springs)
    f = np.zeros(2 * len(xy))
    for n, d, v in loads:
        f[2 * n + d - 1] += v
    u = basis @ np.linalg.solve(k_free, basis.T @ f)
    forces = []
    for m in members:
        c, s, length = geometry(xy, m)
        forces.append(m[2] * m[3] / length * (c * (u[2 * m[1]] - u[2 * m[0]]) + s * (u[2 * m[1] + 1] - u[2 * m[0] + 1])))
    largest = max(abs(n) for n in forces)
    forces = [0.0 if abs(n) < 1e-9 * largest else n for n in forces]
    g = basis.T @ geometric(xy, members, forces) @ basis
    mu, phi = scipy.linalg.eigh(-g, k_free)
    positive = [(1 / mu[j], phi[:, j]) for j in reversed(range(len(mu))) if mu[j] > 1e-10 * np.max(np.abs(mu))]
    rows = read_table(os.path.join(out, "buckling.csv"), 1)
    if len(rows) != len(positive):
        failures.append("%s: %d factors, want %d" % (name, len(rows), len(positive)))
        return
    shapes = []
    for j, ((own, _), (alpha, p)) in enumerate(zip(rows, positive)):
        expect_close("%s alpha %d" % (name, j + 1), own[0], alpha, 1e-6)
        shapes.append(basis @ p)
    compare_shapes(name, [s for _, s in rows], shapes, [a for a, _ in positive])


def write_model(path, xy, members, fixed, loads):
    lines = ["Data (N mm)", "%5d%5d%13s" % (len(xy), len(members), "205000")]
    lines += ["%10r%10r" % (x, z) for x, z in xy]
    lines += ["%5d%5d   1.%10r%10r" % (a + 1, b + 1, area, second) for a, b, area, second in members]
    lines += [" %d " % len(fixed)] + [" %d  %d " % (n + 1, d) for n, d in fixed]
    lines += [" %d " % len(loads)] + [" %d  %d  %r " % (n + 1, d, v) for n, d, v in loads]
    lines.append("end")
    open(path, "w").write("\n".join(lines) + "\n")


def with_actions(model_path, path, lines):
    """The model with its last support record's node on springs or an
    inclined roller instead: lines for that node, its support records gone."""
    xy, members, fixed, loads, _, _ = read_model(model_path)
    node = fixed[-1][0]
    kept = [(n, d) for n, d in fixed if n != node]
    write_model(path, xy, [(a, b, area, 1.0e6) for a, b, _, area in members], kept, loads)
    block = ["actions 1"] + [line % (node + 1) for line in lines] + ["end actions"]
    open(path, "a").write("\n".join(block) + "\n")


def generated_truss(rng, path):
    """A Warren truss of 3 to 8 panels with a bowed top chord and unequal members."""
    panels = rng.randint(3, 8)
    width = rng.choice([1500, 2000, 2500])
    bottom = [(float(i * width), 0.0) for i in range(panels + 1)]
    top = [(float(i * width + width / 2), -float(rng.choice([1000, 1200, 1500, 1800])))
           for i in range(panels)]
    xy = bottom + top
    t0 = panels + 1
    members = [(i, i + 1) for i in range(panels)] + [(t0 + i, t0 + i + 1) for i in range(panels - 1)]
    members += [(i, t0 + i) for i in range(panels)] + [(t0 + i, i + 1) for i in range(panels)]
    members = [(a, b, float(rng.choice([800, 1200, 1500, 2000, 3000])), 1.0e6) for a, b in members]
    fixed = [(0, 1), (0, 2), (panels, 2)]
    loads = [(t0 + i, 2, float(rng.choice([5000, 10000, 20000]))) for i in range(panels)]
    write_model(path, xy, members, fixed, loads)


def main():
    batch, examples, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    models = [os.path.join(examples, name) for name in
              ("triangle.dat", "pratt-bridge.dat", "bridge-dead-load.dat", "warren-full-capacity.dat")]
    rng = random.Random(30)
    for i in range(4):
        path = os.path.join(work, "generated-%d.dat" % i)
        generated_truss(rng, path)
        models.append(path)
    for i, path in enumerate(models):
        check_modes(batch, path, os.path.join(work, "modes-%d" % i))
        check_buckling(batch, path, os.path.join(work, "buckling-%d" % i))
    # Masses given at nodes and taken from the loads.
    bridge = os.path.join(examples, "bridge-dead-load.dat")
    check_modes(batch, bridge, os.path.join(work, "masses"), ("--mass", "9:500", "--mass", "3:250"),
                [(8, 500.0), (2, 250.0)])
    check_modes(batch, bridge, os.path.join(work, "per-load"), ("--mass-per-load",), per_load=True)
    # The roller ends on springs, and on inclined rollers.
    for i, path in enumerate(models[1:]):
        for j, lines in enumerate([["spring %d x 800", "spring %d z 25000"], ["incline %d 25"],
                                   ["incline %d -40"]]):
            held = os.path.join(work, "held-%d-%d.dat" % (i, j))
            with_actions(path, held, lines)
            check_modes(batch, held, os.path.join(work, "held-modes-%d-%d" % (i, j)))
            check_buckling(batch, held, os.path.join(work, "held-buckling-%d-%d" % (i, j)))
    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
