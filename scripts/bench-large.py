#!/usr/bin/python3
"""Large models side by side, as whole processes from the model file to the
written results: fenrik-batch analyze (Truss.csv and the two LaTeX pictures),
CalculiX (ccx, T3D2 truss elements, its default solver, one thread) and the
NumPy/SciPy script bench/scipy_truss.py, on braced lattices of about 100,
1,000, 4,000 and 16,000 nodes (scripts/generate-truss.py; every cell braced
up to 4,000 nodes, and at 16,000 every 21st with the first row and column,
which the file's 32,767 members allow). Prints the median wall time and
peak resident memory of each and the growth exponent of the time (the
slope of log time against log nodes from the smallest to the largest).
Measures, does not test; run it on a quiet machine.

  scripts/bench-large.py [BUILD_DIR] [RUNS] [--no-ccx-above N]

BUILD_DIR: default build. RUNS: runs of each command at each size, default 3.
--no-ccx-above N: leave ccx out above N nodes (it expands every truss
element into solid elements and takes minutes and gigabytes at 16,000).
"""
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "scripts"))
import truss_references as ref  # noqa: E402

args = [a for a in sys.argv[1:] if not a.startswith("--")]
build = args[0] if args else os.path.join(root, "build")
runs = int(args[1]) if len(args) > 1 else 3
ccx_above = None
if "--no-ccx-above" in sys.argv:
    ccx_above = int(sys.argv[sys.argv.index("--no-ccx-above") + 1])
batch = os.path.join(build, "bin", "fenrik-batch")

sizes = [
    (100, ["--columns", "20", "--rows", "5"]),
    (1000, ["--columns", "50", "--rows", "20"]),
    (4000, ["--columns", "100", "--rows", "40"]),
    (16000, ["--columns", "200", "--rows", "80", "--brace-every", "21"]),
]


def measure(command, cwd):
    """Median wall seconds and peak resident MB of the command's runs."""
    walls, peaks = [], []
    for _ in range(runs):
        start = time.monotonic()
        child = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL,
                                 env=dict(os.environ, OMP_NUM_THREADS="1"))
        _, status, usage = os.wait4(child.pid, 0)
        walls.append(time.monotonic() - start)
        peaks.append(usage.ru_maxrss / 1024)
        if status != 0:
            raise SystemExit("bench-large: %s failed" % " ".join(command))
    return statistics.median(walls), statistics.median(peaks)


work = tempfile.mkdtemp(prefix="fenrik-bench-large-")
table = {}
for nodes, options in sizes:
    model = os.path.join(work, "lattice-%d.dat" % nodes)
    subprocess.run([sys.executable, os.path.join(root, "scripts", "generate-truss.py"), "lattice",
                    model, *options], check=True, stdout=subprocess.DEVNULL)
    members = len(ref.Model(model).members)
    row = {"members": members}
    row["fenrik"] = measure([batch, "analyze", model, os.path.join(work, "out-%d" % nodes)], work)
    row["scipy"] = measure([sys.executable, os.path.join(root, "bench", "scipy_truss.py"), model,
                            os.path.join(work, "scipy-%d.csv" % nodes)], work)
    if ccx_above is None or nodes <= ccx_above:
        folder = os.path.join(work, "ccx-%d" % nodes)
        os.makedirs(folder)
        ref.write_ccx(ref.Model(model), os.path.join(folder, "truss.inp"))
        row["ccx"] = measure(["ccx", "-i", "truss"], folder)
    table[nodes] = row
    print("%6d nodes %6d members: fenrik %.3f s %.0f MB, scipy %.3f s %.0f MB%s" % (
        nodes, members, *row["fenrik"], *row["scipy"],
        ", ccx %.3f s %.0f MB" % row["ccx"] if "ccx" in row else ""), flush=True)

print()
print("| nodes | members | fenrik-batch analyze | NumPy/SciPy script | ccx | ccx / fenrik | scipy / fenrik |")
print("|---|---|---|---|---|---|---|")
for nodes, row in table.items():
    f, s = row["fenrik"], row["scipy"]
    c = row.get("ccx")
    print("| %d | %d | %.3f s, %.0f MB | %.3f s, %.0f MB | %s | %s | %.1fx |" % (
        nodes, row["members"], *f, *s, "%.3f s, %.0f MB" % c if c else "-",
        "%.1fx" % (c[0] / f[0]) if c else "-", s[0] / f[0]))
first, last = min(table), max(table)
for tool in ("fenrik", "scipy", "ccx"):
    if tool in table[first] and tool in table[last]:
        slope = math.log(table[last][tool][0] / table[first][tool][0]) / math.log(last / first)
        print("growth exponent of %s's time, %d to %d nodes: %.2f" % (tool, first, last, slope))
