"""The references a large analysis is held to: a model file read into
arrays, the same truss solved by CalculiX (ccx, T3D2 truss elements, its
default solver) and by SciPy's sparse solver, and a Fenrik report read back.

Used by tests/scripts/reference_agreement_test.py and scripts/bench-large.py.
Needs Debian's python3-numpy and python3-scipy (/usr/bin/python3).
"""
import os
import re
import subprocess


class Model:
    """A model file's nodes (x, z), members (left, right, E/E0, A), supports
    (node, direction) and loads (node, direction, value); nodes from 1."""

    def __init__(self, path):
        with open(path, newline="") as f:
            text = f.read()
        lines = text.split("\n")
        fields = " ".join(lines[1:]).split()
        at = 0

        def take(k=1):
            nonlocal at
            values = fields[at:at + k]
            at += k
            return values

        nodes, members, e0 = take(3)
        self.e0 = float(e0)
        self.nodes = [tuple(float(v) for v in take(2)) for _ in range(int(nodes))]
        self.members = []
        for _ in range(int(members)):
            left, right, ratio, area, _moment = take(5)
            self.members.append((int(left), int(right), float(ratio), float(area)))
        self.supports = [tuple(int(v) for v in take(2)) for _ in range(int(take()[0]))]
        self.loads = []
        for _ in range(int(take()[0])):
            node, direction, value = take(3)
            self.loads.append((int(node), int(direction), float(value)))


def read_report(path):
    """Displacements (ux, uz per node), member forces and reactions (x, z per
    node) of a Truss.csv, as lists."""
    section, u, forces, reactions = None, [], [], []
    with open(path, newline="") as f:
        for line in f:
            line = line.strip()
            if line.startswith("Displacements:"):
                section = u
            elif line.startswith("Tension/Stress"):
                section = forces
            elif line.startswith("Reaction (or Applied) forces:"):
                section = reactions
            elif section is not None and re.match(r"^-?\d", line):
                values = [float(v) for v in line.split(",")[1:] if v.strip()]
                section.append(values[0] if section is forces else tuple(values[:2]))
    return u, forces, reactions


def write_ccx(model, path, elements="truss"):
    """The truss as a CalculiX input in the x-z plane, y held at every node:
    elements "truss" are T3D2 with a section per area (ccx expands them into
    solid elements, whose answer is off by up to some 1e-4 on slender
    members), "spring" SPRINGA axial springs of stiffness EA/L, which ccx
    solves as the truss they are."""
    out = ["*NODE, NSET=NALL"]
    out += ["%d, %.17g, 0, %.17g" % (i + 1, x, z) for i, (x, z) in enumerate(model.nodes)]
    out.append("*ELEMENT, TYPE=%s, ELSET=EALL" % ("T3D2" if elements == "truss" else "SPRINGA"))
    out += ["%d, %d, %d" % (j + 1, l, r) for j, (l, r, _, _) in enumerate(model.members)]
    groups = {}
    for j, (left, right, ratio, area) in enumerate(model.members):
        if elements == "truss":
            key = (ratio, area)
        else:
            (xa, za), (xb, zb) = model.nodes[left - 1], model.nodes[right - 1]
            key = model.e0 * ratio * area / ((xb - xa) ** 2 + (zb - za) ** 2) ** 0.5
        groups.setdefault(key, []).append(j + 1)
    for g, (key, members) in enumerate(groups.items()):
        out.append("*ELSET, ELSET=G%d" % g)
        out += [", ".join(str(m) for m in members[k:k + 16]) for k in range(0, len(members), 16)]
        if elements == "truss":
            ratio, area = key
            out += ["*MATERIAL, NAME=M%d" % g, "*ELASTIC", "%.17g, 0" % (model.e0 * ratio),
                    "*SOLID SECTION, ELSET=G%d, MATERIAL=M%d" % (g, g), "%.17g" % area]
        else:
            # A decimal point tells ccx the line is the stiffness, not a DOF.
            out += ["*SPRING, ELSET=G%d" % g, repr(float(key))]
    out.append("*BOUNDARY")
    out += ["%d, 2, 2" % (i + 1) for i in range(len(model.nodes))]
    out += ["%d, %d, %d" % (n, 1 if d == 1 else 3, 1 if d == 1 else 3) for n, d in model.supports]
    out += ["*STEP", "*STATIC", "*CLOAD"]
    out += ["%d, %d, %.17g" % (n, 1 if d == 1 else 3, v) for n, d, v in model.loads]
    out += ["*NODE PRINT, NSET=NALL", "U, RF"]
    if elements == "truss":
        out += ["*EL PRINT, ELSET=EALL", "S"]
    out += ["*END STEP"]
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def run_ccx(model, folder, elements="truss"):
    """Runs ccx in folder; returns (u, forces, reactions) as read_report does,
    the forces of springs from their elongations."""
    os.makedirs(folder, exist_ok=True)
    write_ccx(model, os.path.join(folder, "truss.inp"), elements)
    subprocess.run(["ccx", "-i", "truss"], cwd=folder, check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, OMP_NUM_THREADS="1"))
    return read_ccx(model, os.path.join(folder, "truss.dat"))


def read_ccx(model, path):
    n = len(model.nodes)
    u, rf = [None] * n, [None] * n
    stress = {}
    section = None
    with open(path) as f:
        for line in f:
            if "displacements" in line:
                section = "u"
            elif "forces (fx,fy,fz)" in line:
                section = "rf"
            elif "stresses (elem" in line:
                section = "s"
            else:
                parts = line.split()
                if not parts or not re.match(r"^\d+$", parts[0]):
                    continue
                if section == "u":
                    u[int(parts[0]) - 1] = (float(parts[1]), float(parts[3]))
                elif section == "rf":
                    rf[int(parts[0]) - 1] = (float(parts[1]), float(parts[3]))
                elif section == "s":
                    # The first integration point's tensor, of which the
                    # axial stress is the component along the member.
                    stress.setdefault(int(parts[0]), [float(v) for v in parts[2:8]])
    forces = []
    for j, (left, right, ratio, area) in enumerate(model.members):
        (xa, za), (xb, zb) = model.nodes[left - 1], model.nodes[right - 1]
        length = ((xb - xa) ** 2 + (zb - za) ** 2) ** 0.5
        c, s = (xb - xa) / length, (zb - za) / length
        if stress:
            sxx, _syy, szz, _sxy, sxz, _syz = stress[j + 1]
            forces.append((c * c * sxx + s * s * szz + 2 * c * s * sxz) * area)
        else:
            (uxa, uza), (uxb, uzb) = u[left - 1], u[right - 1]
            forces.append(model.e0 * ratio * area / length * ((uxb - uxa) * c + (uzb - uza) * s))
    return u, forces, rf


def solve_scipy(model):
    """The script an engineer would write: vectorised assembly, spsolve."""
    import numpy as np
    import scipy.sparse as sp
    import scipy.sparse.linalg as spla

    xz = np.array(model.nodes)
    m = np.array([(l - 1, r - 1) for l, r, _, _ in model.members])
    ea = np.array([model.e0 * ratio * area for _, _, ratio, area in model.members])
    d = xz[m[:, 1]] - xz[m[:, 0]]
    length = np.hypot(d[:, 0], d[:, 1])
    c, s = d[:, 0] / length, d[:, 1] / length
    k = ea / length
    dofs = np.stack([2 * m[:, 0], 2 * m[:, 0] + 1, 2 * m[:, 1], 2 * m[:, 1] + 1], axis=1)
    v = np.stack([-c, -s, c, s], axis=1)
    rows = np.repeat(dofs, 4, axis=1).ravel()
    cols = np.tile(dofs, (1, 4)).ravel()
    vals = (k[:, None, None] * v[:, :, None] * v[:, None, :]).ravel()
    ndof = 2 * len(model.nodes)
    K = sp.coo_matrix((vals, (rows, cols)), shape=(ndof, ndof)).tocsr()
    f = np.zeros(ndof)
    for node, direction, value in model.loads:
        f[2 * node + direction - 3] += value
    fixed = np.zeros(ndof, bool)
    for node, direction in model.supports:
        fixed[2 * node + direction - 3] = True
    free = ~fixed
    u = np.zeros(ndof)
    u[free] = spla.spsolve(K[free][:, free].tocsc(), f[free])
    forces = k * ((u[dofs[:, 2]] - u[dofs[:, 0]]) * c + (u[dofs[:, 3]] - u[dofs[:, 1]]) * s)
    reactions = K @ u
    return u.reshape(-1, 2), forces, reactions.reshape(-1, 2)
