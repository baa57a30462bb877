#!/usr/bin/env python3
"""CPU seconds per process kind while a command runs.

    cpu.py OUT DBNAME -- command args...

Samples /proc every half second and keeps each process's latest user+system time; the kinds
are receita-sim, the PostgreSQL backends of DBNAME, the worker reinf-escritorio, its company
processes (reinf-host) and the whole of the machine. Writes one line per kind to OUT, with the load
average at the start and at the end. A process's time after its last sample is not counted
(at most half a second of it), so the figures are lower bounds."""
import os, subprocess, sys, time

out, banco = sys.argv[1], sys.argv[2]
cmd = sys.argv[sys.argv.index("--") + 1:]
tick = os.sysconf("SC_CLK_TCK")


def kind(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            c = f.read().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return None
    if "receita-sim" in c:
        return "receita-sim"
    if c.startswith("postgres: ") and f" {banco} " in c:
        return "postgres"
    if "reinf-escritorio" in c:
        return "reinf-escritorio"
    if "reinf-host" in c:
        return "reinf-host"
    return None


def cpu(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            s = f.read()
    except OSError:
        return None
    campos = s[s.rindex(")") + 2:].split()
    return (int(campos[11]) + int(campos[12])) / tick


def total():
    with open("/proc/stat") as f:
        v = f.readline().split()[1:]
    return sum(int(x) for x in v[:3] + v[5:8]) / tick  # user nice system irq softirq steal


vistos = {}  # pid -> (kind, cpu at first sight, latest)
load0 = open("/proc/loadavg").read().split()[:3]
t0, m0 = time.time(), total()
p = subprocess.Popen(cmd)
primeira = True
while p.poll() is None:
    for d in os.listdir("/proc"):
        if not d.isdigit():
            continue
        pid = int(d)
        if pid in vistos:
            c = cpu(pid)
            if c is not None:
                k, c0, _ = vistos[pid]
                vistos[pid] = (k, c0, c)
            continue
        k = kind(pid)
        if k:
            c = cpu(pid)
            if c is not None:
                # a process already running at the first sample counts from then
                vistos[pid] = (k, c if primeira else 0.0, c)
    primeira = False
    time.sleep(0.5)
wall, maq = time.time() - t0, total() - m0
load1 = open("/proc/loadavg").read().split()[:3]
soma = {}
for k, c0, c in vistos.values():
    soma[k] = soma.get(k, 0.0) + c - c0
with open(out, "w") as f:
    f.write(f"wall {wall:.1f} s; load average at start {' '.join(load0)}, at end {' '.join(load1)}\n")
    for k in ("reinf-escritorio", "reinf-host", "receita-sim", "postgres"):
        f.write(f"{k}: {soma.get(k, 0.0):.1f} s CPU\n")
    f.write(f"whole machine: {maq:.1f} s CPU (of {wall * os.cpu_count():.1f} available)\n")
sys.exit(p.returncode)
