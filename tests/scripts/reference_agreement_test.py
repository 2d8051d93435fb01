#!/usr/bin/env python3
"""fenrik-batch analyze on generated trusses larger than the windows hold,
held side by side to CalculiX's displacements (axial springs: ccx expands
truss elements into solids, whose answer is off by some 1e-4 on slender
members; it prints seven digits, too few to difference into forces) and to
NumPy/SciPy's displacements, member forces and reactions, each within 1e-6
of the largest of its kind; the report's own equilibrium at every free
direction within 1e-8 of the largest member force; a mechanism named.

  reference_agreement_test.py FENRIK_BATCH SOURCE_DIR WORK_DIR [--sanitized]

--sanitized (a build under the sanitizers, whose shadow memory neither an
address space limit nor the 1 GB figure allows for): the memory checks are
left out.
"""
import os
import random
import resource
import subprocess
import sys

batch, source, work = sys.argv[1:4]
sanitized = "--sanitized" in sys.argv[4:]
os.makedirs(work, exist_ok=True)
sys.path.insert(0, os.path.join(source, "scripts"))
import truss_references as ref  # noqa: E402

generator = os.path.join(source, "scripts", "generate-truss.py")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def worst(ours, theirs):
    """The largest difference relative to the largest reference value."""
    flat = lambda v: [x for item in v for x in (item if isinstance(item, tuple) else (item,))]
    a, b = flat(ours), flat(theirs)
    scale = max(abs(x) for x in b)
    return max(abs(x - y) for x, y in zip(a, b)) / scale


def analyse(name, *generate):
    model_path = os.path.join(work, name + ".dat")
    subprocess.run([sys.executable, generator, *generate[:1], model_path, *generate[1:]],
                   check=True, stdout=subprocess.DEVNULL)
    out = os.path.join(work, name)
    run = subprocess.run([batch, "analyze", model_path, out], capture_output=True, text=True)
    return model_path, out, run


# First, while no other child has run: 16,000 nodes and about 32,000 members
# analysed, reported and drawn within 1 GB of resident memory.
model_path, out, run = analyse("large", "lattice", "--columns", "200", "--rows", "80",
                               "--brace-every", "21")
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
check(run.returncode == 0, "large: %r %r" % (run.stdout, run.stderr))
check(sanitized or peak < 1e9, "large: peak resident memory %.0f MB" % (peak / 1e6))
print("large          peak resident memory %.0f MB" % (peak / 1e6))
u, forces, _ = ref.read_report(os.path.join(out, "Truss.csv"))
check(len(u) == 16000 and len(forces) == len(ref.Model(model_path).members),
      "large: one line per node and member")

# The example larger than the windows hold.
example = os.path.join(source, "examples", "large", "warren-200-panels.dat")
run = subprocess.run([batch, "analyze", example, os.path.join(work, "example")],
                     capture_output=True, text=True)
check(run.stdout == "black: Analysis completed successfully.\n", "example: %r" % run.stdout)

cases = [
    ("warren", "warren", "--panels", "200"),
    ("pratt", "pratt", "--panels", "150"),
    ("howe", "howe", "--panels", "150", "--load", "-2500"),
    ("k", "k", "--panels", "120"),
    ("lattice", "lattice", "--columns", "60", "--rows", "20"),
    ("sparse-lattice", "lattice", "--columns", "80", "--rows", "25", "--brace-every", "7"),
]
for name, *generate in cases:
    model_path, out, run = analyse(name, *generate)
    check(run.returncode == 0 and run.stdout == "black: Analysis completed successfully.\n",
          "%s: %r %r" % (name, run.stdout, run.stderr))
    if run.returncode != 0:
        continue
    model = ref.Model(model_path)
    u, forces, reactions = ref.read_report(os.path.join(out, "Truss.csv"))
    check(len(u) == len(model.nodes) and len(forces) == len(model.members),
          "%s: one line per node and member" % name)
    cu, _, _ = ref.run_ccx(model, os.path.join(work, name + "-ccx"), "spring")
    su, sforces, sreactions = ref.solve_scipy(model)
    supported = sorted(set(model.supports))
    for reference, what, ours, theirs in [
        ("ccx", "displacements", u, cu),
        ("scipy", "displacements", u, [tuple(v) for v in su]),
        ("scipy", "member forces", forces, list(sforces)),
        ("scipy", "reactions", [reactions[n - 1][d - 1] for n, d in supported],
         [sreactions[n - 1][d - 1] for n, d in supported]),
    ]:
        difference = worst(ours, theirs)
        print("%-15s %-6s %-14s %.2e" % (name, reference, what, difference))
        check(difference <= 1e-6,
              "%s: %s differ from %s's by %.2e" % (name, what, reference, difference))
    # At a free direction the report's reaction is the load applied there.
    applied = {}
    for node, direction, value in model.loads:
        applied[(node, direction)] = value
    largest = max(abs(f) for f in forces)
    residual = max(abs(reactions[n][d] - applied.get((n + 1, d + 1), 0))
                   for n in range(len(model.nodes)) for d in (0, 1)
                   if (n + 1, d + 1) not in model.supports)
    check(residual <= 1e-8 * largest,
          "%s: out of balance by %.2e of the largest force" % (name, residual / largest))

# A Pratt truss with one panel's diagonal taken out can shear in that panel.
model_path, out, run = analyse("pratt-mechanism", "pratt", "--panels", "150")
with open(model_path, newline="") as f:
    lines = f.read().split("\r\n")
nodes, members = int(lines[1].split()[0]), int(lines[1].split()[1])
del lines[2 + nodes + members - 40]  # a diagonal of the right half
lines[1] = "%5d%6d%s" % (nodes, members - 1, lines[1][10:])
with open(model_path, "w", newline="") as f:
    f.write("\r\n".join(lines))
run = subprocess.run([batch, "analyze", model_path, out], capture_output=True, text=True)
check(run.returncode == 1 and run.stdout.startswith("red: Structure may be unstable! Node")
      and "can move" in run.stdout, "mechanism: %r" % run.stdout)

# Members between random nodes leave little that an ordering can spare: the
# factor of 16,000 such nodes needs some 220 MB. Under a 150 MiB address
# space the analysis says so before it tries, and writes no results.
random.seed(7)
members = [(n, n + 1) for n in range(1, 16000)]
members += [(n, (n * 7919) % 16000 + 1) for n in range(1, 16001) if (n * 7919) % 16000 + 1 != n]
lines = ["Data (N mm)", "16000 %d 200000" % len(members)]
lines += ["%d %d" % (random.randint(0, 10**6), random.randint(0, 10**6)) for _ in range(16000)]
lines += ["%d %d 1 10 3.333" % m for m in members]
lines += ["3", "1 1", "1 2", "2 2", "1", "5 2 1000", "end", ""]
dense = os.path.join(work, "dense.dat")
with open(dense, "w", newline="") as f:
    f.write("\r\n".join(lines))
limit = lambda: resource.setrlimit(resource.RLIMIT_AS, (150 * 2**20, 150 * 2**20))
if not sanitized:
    run = subprocess.run([batch, "analyze", dense, os.path.join(work, "dense")],
                         capture_output=True, text=True, preexec_fn=limit)
    check(run.returncode == 1 and run.stdout.startswith(
        "red: The model is too large for this machine's memory: its factorisation needs "),
          "too large: %r %r" % (run.stdout, run.stderr))
    with open(os.path.join(work, "dense", "Truss.csv")) as f:
        check("--- Results ---" not in f.read(), "too large: results written")

failed = len(set(f.split(":")[0] for f in failures))
print("%d passed, %d failed" % (len(cases) + 4 - failed, failed))
sys.exit(1 if failures else 0)
