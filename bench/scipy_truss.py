#!/usr/bin/python3
"""What an engineer who scripts would write instead of fenrik-batch analyze:
read the model file, assemble with NumPy (vectorised), solve with SciPy's
spsolve, and write the displacements, member forces and reactions as CSV.
The yardstick of scripts/bench-large.py.

  bench/scipy_truss.py MODEL.dat OUT.csv
"""
import sys

import numpy as np
import scipy.sparse as sp
import scipy.sparse.linalg as spla


def main(model_path, out_path):
    with open(model_path) as f:
        f.readline()
        fields = f.read().split()
    n, m, e0 = int(fields[0]), int(fields[1]), float(fields[2])
    at = 3
    xz = np.array(fields[at:at + 2 * n], float).reshape(n, 2)
    at += 2 * n
    members = np.array(fields[at:at + 5 * m], float).reshape(m, 5)
    at += 5 * m
    supports = int(fields[at])
    fixed_dofs = np.array(fields[at + 1:at + 1 + 2 * supports], int).reshape(-1, 2)
    at += 1 + 2 * supports
    loads = int(fields[at])
    load_rows = np.array(fields[at + 1:at + 1 + 3 * loads], float).reshape(-1, 3)

    a, b = members[:, 0].astype(int) - 1, members[:, 1].astype(int) - 1
    d = xz[b] - xz[a]
    length = np.hypot(d[:, 0], d[:, 1])
    c, s = d[:, 0] / length, d[:, 1] / length
    k = e0 * members[:, 2] * members[:, 3] / length
    dofs = np.stack([2 * a, 2 * a + 1, 2 * b, 2 * b + 1], axis=1)
    v = np.stack([-c, -s, c, s], axis=1)
    K = sp.coo_matrix(((k[:, None, None] * v[:, :, None] * v[:, None, :]).ravel(),
                       (np.repeat(dofs, 4, axis=1).ravel(), np.tile(dofs, (1, 4)).ravel())),
                      shape=(2 * n, 2 * n)).tocsr()
    f = np.zeros(2 * n)
    np.add.at(f, 2 * (load_rows[:, 0].astype(int) - 1) + load_rows[:, 1].astype(int) - 1,
              load_rows[:, 2])
    free = np.ones(2 * n, bool)
    free[2 * (fixed_dofs[:, 0] - 1) + fixed_dofs[:, 1] - 1] = False
    u = np.zeros(2 * n)
    u[free] = spla.spsolve(K[free][:, free].tocsc(), f[free])
    force = k * ((u[dofs[:, 2]] - u[dofs[:, 0]]) * c + (u[dofs[:, 3]] - u[dofs[:, 1]]) * s)
    reaction = K @ u

    with open(out_path, "w") as out:
        out.write("node,ux,uz\n")
        np.savetxt(out, np.column_stack([np.arange(1, n + 1), u.reshape(n, 2)]), "%d,%.15g,%.15g")
        out.write("member,force\n")
        np.savetxt(out, np.column_stack([np.arange(1, m + 1), force]), "%d,%.15g")
        out.write("node,rx,rz\n")
        np.savetxt(out, np.column_stack([np.arange(1, n + 1), reaction.reshape(n, 2)]),
                   "%d,%.15g,%.15g")


if __name__ == "__main__":
    main(*sys.argv[1:3])
