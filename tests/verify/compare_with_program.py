#!/usr/bin/env python3
"""Compare `rotalyx-data raw --json` with the independent Python chain.

Usage: compare_with_program.py PATH/TO/rotalyx-data [--keep DIR] [--verbose] [--allow QUANTITY]

Generates pairs files of simulated spin-ups (a DC motor accelerating the
flywheel, with byte noise, spikes, a lost byte, short runs), runs the program
and independent_chain.py on each, and compares curves and maxima to a relative
1e-4 (with a floor near zero) and every text exactly. Prints a table and exits
with status 1 when anything disagrees.
"""

import argparse
import json
import math
import os
import random
import shlex
import subprocess
import sys
import atexit
import shutil
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import independent_chain  # noqa: E402

REL = 1e-4
PAIR_PERIOD = 0.1148
RPM_OFFSET = -0.10091
AMPS_OFFSET = -0.02551


def spin_up(top_rpm, tau, stall_amps, free_amps, pairs, seed, rpm_noise=0.6, amps_noise=0.6):
    """Bytes of a DC motor spinning up a flywheel: speed rises as 1 - e^(-t/tau),
    current falls from stall towards the free-running current."""
    rnd = random.Random(seed)
    out = []
    for i in range(1, pairs + 1):
        tr = RPM_OFFSET + PAIR_PERIOD * i
        ta = AMPS_OFFSET + PAIR_PERIOD * i
        rpm = top_rpm * (1 - math.exp(-max(tr, 0) / tau))
        amps = free_amps + (stall_amps - free_amps) * math.exp(-max(ta, 0) / tau)
        rb = int(round(rpm / 234.375 + rnd.uniform(-rpm_noise, rpm_noise)))
        ab = int(round(amps * 255 / 151 + rnd.uniform(-amps_noise, amps_noise)))
        out.append([min(max(rb, 1), 255), min(max(ab, 1), 255)])
    return out


def drop_byte(pairs, position):
    """The capture read two bytes at once and kept only the first: one byte of
    the stream (0-based position) is lost and the rest shifts by one."""
    stream = [b for p in pairs for b in p]
    del stream[position]
    res = [stream[k:k + 2] for k in range(0, len(stream), 2)]
    if len(res[-1]) == 1:
        res[-1].append(0)  # run ended before the last AMPS byte
    return res


def with_spikes(pairs, spikes):
    res = [list(p) for p in pairs]
    for index, value in spikes:  # 1-based pair index, new RPM byte
        res[index - 1][0] = value
    return res


def cases():
    c = []
    base = spin_up(30000, 1.0, 45, 6, 61, 1)
    c.append(("base 30k 45A 5V", base, dict()))
    c.append(("base at 3.00 V", base, dict(voltage=3.0)))
    c.append(("base at 6.00 V", base, dict(voltage=6.0)))
    c.append(("base at 7.25 V", base, dict(voltage=7.25)))
    c.append(("base Nmm", base, dict(torque="Nmm")))
    c.append(("base steel", spin_up(30000, 2.1, 45, 6, 61, 2), dict(flywheel="steel")))
    c.append(("steel 7.25V Nmm", spin_up(38000, 2.5, 55, 7, 61, 3), dict(flywheel="steel", voltage=7.25,
                                                                         torque="Nmm")))
    c.append(("45k 60A fast peak", spin_up(45000, 0.6, 60, 8, 61, 4), dict()))
    c.append(("45k 60A fast 6V", spin_up(45000, 0.6, 60, 8, 61, 4), dict(voltage=6.0)))
    c.append(("20k 5-15A slow", spin_up(20000, 2.5, 15, 5, 61, 5), dict()))
    c.append(("20k slow 3V", spin_up(20000, 2.5, 15, 5, 61, 5), dict(voltage=3.0)))
    c.append(("25k 30A 60 pairs", spin_up(25000, 1.2, 30, 5, 60, 6), dict()))
    c.append(("35k 40A 62 pairs", spin_up(35000, 1.4, 40, 6, 62, 7), dict(voltage=7.25)))
    c.append(("short run 25 pairs", spin_up(30000, 1.0, 45, 6, 25, 8), dict()))
    c.append(("short run 12 pairs", spin_up(30000, 1.0, 45, 6, 12, 9), dict()))
    c.append(("lost 1st AMPS byte", drop_byte(spin_up(30000, 1.0, 45, 6, 62, 10), 1), dict()))
    c.append(("lost byte mid-run", drop_byte(spin_up(30000, 1.0, 45, 6, 62, 11), 61), dict()))
    sp = spin_up(32000, 1.1, 50, 6, 61, 12)
    c.append(("spikes (avg/prev/last)", with_spikes(sp, [(20, sp[19][0] + 60), (35, sp[34][0] + 60),
                                                         (36, sp[34][0] + 61), (61, sp[60][0] + 70)]),
              dict()))
    sp2 = spin_up(28000, 0.9, 40, 6, 61, 13)
    c.append(("spike at 6V steel", with_spikes(sp2, [(10, sp2[9][0] + 55)]), dict(voltage=6.0,
                                                                                  flywheel="steel")))
    last0 = spin_up(30000, 1.0, 45, 6, 61, 14)
    last0[-1][1] = 0
    c.append(("last AMPS byte 0", last0, dict()))
    c.append(("slow, peak at 7 s", spin_up(40000, 4.0, 50, 8, 61, 15), dict()))
    # the motor stands still for the first samples: the fit starts below zero
    late = [[0, 3]] * 3 + spin_up(36000, 0.8, 55, 7, 58, 16)
    c.append(("delayed start", late, dict()))
    c.append(("delayed start 7.25V", late, dict(voltage=7.25)))
    # already turning at the first sample: the first byte counts as a jump from 0
    c.append(("flying start", spin_up(30000, 1.0, 45, 6, 69, 17)[8:], dict()))
    gap = spin_up(30000, 1.0, 45, 6, 61, 18)
    gap[29][0] = 0  # one RPM reading of 0: the five-point smoothing ends there
    c.append(("RPM byte 0 mid-run", gap, dict()))
    gap2 = spin_up(30000, 1.0, 45, 6, 61, 19)
    gap2[39][1] = gap2[40][1] = 0  # two AMPS readings of 0: the current curve ends there
    c.append(("AMPS bytes 0 mid-run", gap2, dict()))
    c.append(("75 pairs", spin_up(30000, 1.0, 45, 6, 75, 20), dict()))
    for n in (0, 1, 2, 3, 4, 5, 6, 8):
        c.append(("tiny run %d pairs" % n, spin_up(30000, 1.0, 45, 6, n, 21 + n), dict()))
    rnd = random.Random(2026)
    for k in range(12):
        top = rnd.uniform(20000, 45000)
        tau = rnd.uniform(0.5, 3.0)
        stall = rnd.uniform(15, 60)
        free = rnd.uniform(5, min(12, stall))
        opts = dict(voltage=rnd.choice([3.0, 4.2, 5.0, 6.0, 7.2, 7.25]),
                    flywheel=rnd.choice(["aluminum", "steel"]), torque=rnd.choice(["grams", "Nmm"]))
        c.append(("random %d (%.0f rpm, tau %.1f, %s)" % (k, top, tau, opts["flywheel"][:2]),
                  spin_up(top, tau, stall, free, rnd.choice([60, 61, 61, 62]), 100 + k), opts))
    return c


def write_pairs(path, pairs, title):
    """One pair a line; the separators and blank lines vary as typed files would."""
    seps = [" ", "\t", ",", "  "]
    with open(path, "w") as fh:
        fh.write("# %s\n" % title)
        for k, (r, a) in enumerate(pairs):
            fh.write("%d%s%d\n" % (r, seps[k % len(seps)], a))
            if k % 17 == 16:
                fh.write("\n# --\n")


def run_program(exe, path, opts):
    # ROTALYX_PROGRAM_RUNNER: what runs a program built for another system
    # (the Windows build's tests set it to Wine).
    cmd = shlex.split(os.environ.get("ROTALYX_PROGRAM_RUNNER", "")) + [exe, "raw", path, "--json"]
    if "voltage" in opts:
        cmd += ["--voltage", "%g" % opts["voltage"]]
    if "flywheel" in opts:
        cmd += ["--flywheel", opts["flywheel"]]
    if "torque" in opts:
        cmd += ["--torque", opts["torque"]]
    p = subprocess.run(cmd, capture_output=True, text=True, timeout=60)
    # 3: a run the chain cannot calculate (too few pairs, a fit error); the
    # report still shows what the chain left, which is compared all the same.
    if p.returncode == 3 and '"notCalculated"' in p.stdout:
        return json.loads(p.stdout)
    if p.returncode != 0:
        raise RuntimeError("%s exited %d: %s" % (" ".join(cmd), p.returncode, p.stderr.strip()))
    return json.loads(p.stdout)


class Diffs:
    def __init__(self):
        self.groups = {}  # group -> [worst relative error, list of messages]

    def note(self, group, ok, err=0.0, msg=None):
        g = self.groups.setdefault(group, [0.0, []])
        g[0] = max(g[0], err)
        if not ok:
            g[1].append(msg)

    def num(self, group, name, mine, theirs, floor=0.0):
        if mine is None or theirs is None:
            self.note(group, mine == theirs, 0.0, "%s: mine %r, program %r" % (name, mine, theirs))
            return
        scale = max(abs(mine), abs(theirs), floor)
        err = abs(mine - theirs) / scale if scale > 0 else 0.0
        self.note(group, err <= REL, err, "%s: mine %.9g, program %.9g (rel %.2g)" % (name, mine, theirs, err))

    def exact(self, group, name, mine, theirs):
        self.note(group, mine == theirs, 0.0 if mine == theirs else float("inf"),
                  "%s: mine %r, program %r" % (name, mine, theirs))


def compare(mine, prog):
    d = Diffs()
    for k in ("sampleCount", "outputPowerFactor", "inputPowerFactor"):
        d.exact("counts/sums", k, mine[k], prog.get(k))
    for k in ("dataVoltage", "flywheelFactor"):
        d.num("inputs", k, mine[k], prog.get(k))
    for k in ("maxRpm", "maxRpmTime", "maxPower", "rpmAtMaxPower", "timeAtMaxPower", "maxTorque",
              "maxEfficiency", "rpmAtMaxEfficiency"):
        d.num("maxima", k, mine[k], prog.get(k))
    cs = max(abs(x) for x in mine["rpmCoefficients"]) or 1.0
    for i, (a, b) in enumerate(zip(mine["rpmCoefficients"], prog.get("rpmCoefficients", []))):
        d.num("coefficients", "rpmCoefficients[%d]" % (i + 1), a, b)
    if len(prog.get("rpmCoefficients", [])) != 7:
        d.exact("coefficients", "rpmCoefficients length", 7, len(prog.get("rpmCoefficients", [])))
    del cs
    pf_scale = max(abs(x) for x in mine["powerFactors"]) or 1.0
    for i, (a, b) in enumerate(zip(mine["powerFactors"], prog.get("powerFactors", []))):
        d.num("powerFactors", "powerFactors[%d]" % (i + 1), a, b, 1e-2 * pf_scale)
    d.num("averageEfficiency", "averageEfficiency", mine["averageEfficiency"], prog.get("averageEfficiency"))
    d.exact("timingAdvice", "timingAdvice", mine["timingAdvice"], prog.get("timingAdvice"))
    mp, pp = mine["resultsPage"], prog.get("resultsPage", {})
    d.exact("txtPwrFactors", "txtPwrFactors", mp["txtPwrFactors"], pp.get("txtPwrFactors"))
    d.exact("barMaximum", "barMaximum", mp["barMaximum"], pp.get("barMaximum"))
    for i, (a, b) in enumerate(zip(mp["barValues"], pp.get("barValues", []))):
        d.num("barValues", "barValues[%d]" % i, a, b)
    for i in range(4):
        a = mp["txtGenMotorInfo"][i]
        b = (pp.get("txtGenMotorInfo") or [None] * 4)[i]
        d.exact("txtGenMotorInfo", "txtGenMotorInfo(%d)" % i, a, b)
    mc, pc = mine["curves"], prog.get("curves", [])
    d.exact("counts/sums", "curves length", len(mc), len(pc))
    for col in ("time", "rpm", "amps", "ampsRef", "torque", "power", "efficiency"):
        scale = max([abs(r[col]) for r in mc] + [0.0])
        for a, b in zip(mc, pc):
            d.num("curve " + col, "%s[%d]" % (col, a["i"]), a[col], b.get(col), 1e-2 * scale)
    mr, pr = mine["raw"], prog.get("raw", [])
    d.exact("raw rows", "raw length", len(mr), len(pr))
    for a, b in zip(mr, pr):
        for col in ("rpmRaw", "ampsRaw"):
            d.exact("raw rows", "%s[%d]" % (col, a["i"]), a[col], b.get(col))
        for col in ("rpmTime", "ampsTime", "rpmSmoothed"):
            d.num("raw rows", "%s[%d]" % (col, a["i"]), a[col], b.get(col))
    d.exact("messages", "messages", mine["messages"], prog.get("messages"))
    return d


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--keep", help="write the pairs files into this folder and keep them")
    ap.add_argument("--verbose", action="store_true", help="list every disagreeing value")
    ap.add_argument("--allow", action="append", default=[], metavar="QUANTITY",
                    help="report but do not fail on this quantity (a deviation judged acceptable), "
                         "e.g. --allow barValues")
    a = ap.parse_args(argv)
    bad = independent_chain.self_test()
    if bad:
        print("the independent chain fails its own worked examples:\n  " + "\n  ".join(bad))
        return 2
    folder = a.keep or tempfile.mkdtemp(prefix="rotalyx-verify-")
    if not a.keep:
        atexit.register(shutil.rmtree, folder, True)
    os.makedirs(folder, exist_ok=True)
    all_groups = []
    failures = 0
    rows = []
    coverage = set()
    for n, (title, pairs, opts) in enumerate(cases()):
        path = os.path.join(folder, "case%02d.txt" % n)
        write_pairs(path, pairs, title)
        paths = set()
        mine = independent_chain.compute(path, opts.get("voltage", 5.0), opts.get("flywheel", "aluminum"),
                                         opts.get("torque", "grams"), paths)
        coverage.update(paths)
        try:
            prog = run_program(a.program, path, opts)
        except Exception as e:  # a program failure is a disagreement of its own
            rows.append((n, title, opts, None, str(e), paths))
            failures += 1
            continue
        d = compare(mine, prog)
        rows.append((n, title, opts, d, None, paths))
        for g in d.groups:
            if g not in all_groups:
                all_groups.append(g)
        if any(v[1] for g, v in d.groups.items() if g not in a.allow):
            failures += 1

    print("Independent chain vs %s  (relative tolerance %g; texts exact)" % (a.program, REL))
    print("files in %s" % folder)
    print()
    width = max(len(r[1]) for r in rows) + 2
    print("%-3s %-*s %-24s %-34s %s" % ("#", width, "case", "options", "rules exercised", "result"))
    for n, title, opts, d, err, paths in rows:
        o = " ".join("%s=%s" % (k[0], v) for k, v in sorted(opts.items())) or "-"
        pa = ",".join(sorted(paths))
        if err:
            print("%-3d %-*s %-24s %-34s PROGRAM FAILED: %s" % (n, width, title, o, pa, err))
            continue
        bad = [g + (" (allowed)" if g in a.allow else "") for g in all_groups if g in d.groups and d.groups[g][1]]
        worst = max(v[0] for g, v in d.groups.items() if v[0] != float("inf") and not g.startswith("coeff"))
        print("%-3d %-*s %-24s %-34s %s" % (n, width, title, o, pa, "agree (worst rel %.1e)" % worst if not bad
                                      else "DISAGREE: " + ", ".join(bad)))
    print()
    print("Per quantity (cases agreeing / compared, worst relative difference):")
    for g in all_groups:
        ok = sum(1 for r in rows if r[3] and g in r[3].groups and not r[3].groups[g][1])
        tot = sum(1 for r in rows if r[3] and g in r[3].groups)
        worst = max(r[3].groups[g][0] for r in rows if r[3] and g in r[3].groups)
        print("  %-20s %3d / %-3d  %s" % (g, ok, tot, "exact" if worst == 0 else
                                           ("texts differ" if worst == float("inf") else "%.1e" % worst)))
    if any(r[3] is None or any(v[1] for v in r[3].groups.values()) for r in rows):
        print()
        print("Disagreements:")
        for n, title, opts, d, err, paths in rows:
            if not d:
                continue
            for g, (w, msgs) in d.groups.items():
                shown = msgs if a.verbose else msgs[:3]
                for m in shown:
                    print("  case %d %s | %s | %s" % (n, title, g, m))
                if len(msgs) > len(shown):
                    print("  case %d %s | %s | ... %d more" % (n, title, g, len(msgs) - len(shown)))
    print()
    print("rules exercised over all cases: " + ", ".join(sorted(coverage)))
    print("%d of %d cases agree%s" % (len(rows) - failures, len(rows),
                                      " (not counting %s)" % ", ".join(a.allow) if a.allow else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
