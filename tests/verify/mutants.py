#!/usr/bin/env python3
"""Shows that the comparison can fail: each mutant changes one rule of the
independent chain the way a plausible misreading would, and the comparison
with the program must then report a disagreement.

Usage: mutants.py PATH/TO/rotalyx-data
"""

import os
import sys
import atexit
import shutil
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_with_program as cmpmod  # noqa: E402
import independent_chain as ic  # noqa: E402

f32 = ic.f32
Chain = ic.Chain


def stamps_as_product(self):
    n = self.sampleCount
    if self.ampsRaw[n] == 0:
        self.ampsRaw[n] = self.ampsRaw[n - 1]
    for i in range(1, n + 1):
        self.rpmTime[i] = f32(-0.10091 + 0.1148 * i)
        self.ampsTime[i] = f32(-0.02551 + 0.1148 * i)


def spike_on_unrepaired(self):
    orig = list(self.rpmRaw)
    n = self.n
    for i in range(1, n + 1):
        if orig[i] > orig[i - 1] + 50:
            if i + 1 > n:
                self.rpmRaw[i] = orig[i - 1]
            elif orig[i + 1] <= orig[i] - 2 or orig[i + 1] >= orig[i] + 2:
                self.rpmRaw[i] = (orig[i - 1] + orig[i + 1]) // 2
            else:
                self.rpmRaw[i] = orig[i - 1]


def no_second_point_estimate(orig):
    """The current curve's only division is the second point's re-estimate:
    failing it leaves ampsCurve[2] as the interpolated W[2]."""
    def run(self):
        saved = ic.div

        def fail(a, b):
            raise ic.RunTimeError(11)
        ic.div = fail
        try:
            orig(self)
        finally:
            ic.div = saved
    return run


def torque_98_0665(orig):
    def show(self):
        page = orig(self)
        if self.torque_unit == "Nmm":
            page["txtGenMotorInfo"][2] = ic.format_mask(self.maxTorque * 98.0665, "###.#0 Nmm")
        return page
    return show


def unrounded_sheet_sums(self):
    opf = ipf = 0.0
    for i in range(0, self.sampleCount + 1):
        if self.powerCurve[i] == 0 and i > 2:
            break
        if self.powerCurve[i] > 0:
            opf += self.powerCurve[i]
        if self.ampsCurve[i] > 0:
            ipf += self.ampsCurve[i] * self.V
    opf, ipf = ic.nearest(opf), ic.nearest(ipf)
    avg = opf / ipf * 100 if ipf else 0.0
    return opf, ipf, avg, ic.timing_advice(self.maxEfficiency, avg)


def no_single_rounding_in(func_name, orig):
    """Run one step with f32 as the identity (Single storage points ignored)."""
    def wrapped(self, *a):
        saved = ic.f32
        ic.f32 = lambda x: x
        try:
            return orig(self, *a)
        finally:
            ic.f32 = saved
    wrapped.__name__ = func_name
    return wrapped


def mutants():
    return [
        ("time stamps as products", "stamp_samples", stamps_as_product),
        ("spike repair on unrepaired values", "spike_repair", spike_on_unrepaired),
        ("no Single rounding in the fit", "fit_rpm_polynomial",
         no_single_rounding_in("fit", Chain.fit_rpm_polynomial)),
        ("no Single rounding in the RPM curve", "build_rpm_curve",
         no_single_rounding_in("rpm", Chain.build_rpm_curve)),
        ("ampsCurve[2] not re-estimated", "build_amps_curve", no_second_point_estimate(Chain.build_amps_curve)),
        ("98.0665 N mm per kgf cm", "show_results", torque_98_0665(Chain.show_results)),
        ("sheet sums rounded once at the end", "sheet_values", unrounded_sheet_sums),
    ]


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    exe = argv[0]
    folder = tempfile.mkdtemp(prefix="rotalyx-mutants-")
    atexit.register(shutil.rmtree, folder, True)
    prepared = []

    def disagreeing(path, opts, prog):
        mine = ic.compute(path, opts.get("voltage", 5.0), opts.get("flywheel", "aluminum"),
                          opts.get("torque", "grams"))
        return {g for g, v in cmpmod.compare(mine, prog).groups.items() if v[1]}

    for n, (title, pairs, opts) in enumerate(cmpmod.cases()):
        path = os.path.join(folder, "case%02d.txt" % n)
        cmpmod.write_pairs(path, pairs, title)
        prog = cmpmod.run_program(exe, path, opts)
        # what already disagrees unmutated does not count as catching a mutant
        prepared.append((path, opts, prog, disagreeing(path, opts, prog)))
    survivors = 0
    for name, method, replacement in mutants():
        original = getattr(Chain, method)
        setattr(Chain, method, replacement)
        try:
            caught, groups = 0, set()
            for path, opts, prog, baseline in prepared:
                bad = disagreeing(path, opts, prog) - baseline
                if bad:
                    caught += 1
                    groups |= bad
        finally:
            setattr(Chain, method, original)
        survivors += caught == 0
        print("%-38s %s" % (name, "caught in %d of %d cases (%s)" % (caught, len(prepared), ", ".join(sorted(groups)))
                             if caught else "NOT CAUGHT"))
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
