#!/usr/bin/env python3
"""An independent implementation of the run calculation, written from the
rules rather than from the C++ code, to check `rotalyx-data raw`.

It builds a few pairs files (a realistic simulated run, a short run, a run
whose fitted speed starts negative, a run read out of step with spikes, at
other voltages, flywheels and torque units), runs the program on each with
--json, computes the same run here, and compares: curves and maxima to a
relative 1e-4, whole numbers and texts exactly.

usage: reference_chain.py ROTALYX_DATA_EXE WORK_DIR
"""

import json
import math
import os
import struct
import subprocess
import sys
from decimal import Decimal, ROUND_HALF_UP

# ------------------------------------------------------------------ numbers


def f32(x):
    """Store as Single."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def nearest(x):
    """Whole-number conversion: halves to even (Python's round does that)."""
    return int(round(x))


def mask(value, m):
    """The format masks the results page uses: digits '0'/'#', one '.',
    literal text after the digits. Rounds half away from zero on the value's
    15-significant-digit decimal form."""
    digits_end = 0
    while digits_end < len(m) and m[digits_end] in "0#.,":
        digits_end += 1
    pattern, literal = m[:digits_end], m[digits_end:]
    if "." in pattern:
        int_pat, frac_pat = pattern.split(".", 1)
    else:
        int_pat, frac_pat = pattern, None
    decimals = len(frac_pat) if frac_pat is not None else 0
    d = Decimal("%.14e" % abs(value))
    q = d.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    text = format(q, "f")
    if "." in text:
        ipart, fpart = text.split(".")
    else:
        ipart, fpart = text, ""
    ipart = ipart.lstrip("0")
    width = len(int_pat) - int_pat.find("0") if "0" in int_pat else 0
    ipart = ipart.rjust(width, "0")
    out = ipart
    if frac_pat is not None:
        f = list(fpart)
        k = len(frac_pat) - 1
        while k >= 0 and frac_pat[k] == "#" and f[k] == "0":
            f.pop()
            k -= 1
        out += "." + "".join(f)
    negative = value < 0 and any(c not in "0." for c in (ipart + fpart))
    return ("-" if negative else "") + out + literal


def single_text(x):
    """Decimal text of a Single: 7 significant digits."""
    if x == 0:
        return "0"
    return ("%.7g" % x).replace("e", "E")


def whole_text(x):
    return single_text(f32(math.floor(x)))


# ------------------------------------------------------------------ the run

RPM_UNIT = 234.375
AMPS_UNIT = 151.0 / 255.0
PI = 3.141592653589


def float_grid():
    """For t = 0.1 To 7 Step 0.1 with a Single counter."""
    t, step, out = f32(0.1), f32(0.1), []
    while t <= 7:
        out.append(t)
        t = f32(t + step)
    return out


def double_grid():
    t, out = 0.1, []
    while t <= 7:
        out.append(t)
        t += 0.1
    return out


class Run:
    def __init__(self, pairs, voltage, flywheel):
        self.n = len(pairs)
        self.rpm_raw = [0] * 76
        self.amps_raw = [0] * 76
        for i, (r, a) in enumerate(pairs, start=1):
            self.rpm_raw[i], self.amps_raw[i] = r, a
        self.voltage = voltage
        self.flywheel = f32(flywheel)
        self.messages = []
        self.rpm_time = [0.0] * 76
        self.amps_time = [0.0] * 76
        self.smoothed = [0.0] * 76
        self.coef = [0.0] * 8
        self.curve_time = [0.0] * 76
        self.rpm = [0.0] * 76
        self.amps = [0.0] * 77
        self.amps_ref = [0.0] * 77
        self.torque = [0.0] * 76
        self.power = [0.0] * 76
        self.eff = [0.0] * 76
        self.pf = [0.0] * 4
        self.max_rpm = self.max_rpm_time = 0.0
        self.max_power = self.rpm_at_max_power = self.time_at_max_power = 0.0
        self.max_torque = self.max_eff = self.rpm_at_max_eff = 0.0
        self.count = self.n

    # Repairs of the capture -------------------------------------------
    def repair(self):
        n, r = self.n, self.rpm_raw
        if n >= 2:
            first = (r[1] + r[2] + r[3]) / 3.0
            last = (r[n - 2] + r[n - 1] + r[n]) / 3.0
            if last < first:
                for i in range(0, n + 1):
                    self.rpm_raw[i], self.amps_raw[i] = self.amps_raw[i], self.rpm_raw[i]
                self.messages.append({
                    "title": "Quorvel SoftWare - Motor Testing",
                    "text": "These data may not be accurate.  Some communication was lost during the test."
                            "\n\nThe results will be calculated when you click the Okay button."
                            "\n\nBE SURE TO TURN YOUR DYNO OFF AND ON AGAIN.",
                })
        r = self.rpm_raw
        for i in range(1, n + 1):
            if r[i] > r[i - 1] + 50:
                if i + 1 > n:
                    r[i] = r[i - 1]
                elif r[i + 1] <= r[i] - 2 or r[i + 1] >= r[i] + 2:
                    r[i] = (r[i - 1] + r[i + 1]) // 2
                else:
                    r[i] = r[i - 1]

    # 2.1 ---------------------------------------------------------------
    def stamp(self):
        n = self.n
        if n >= 1 and self.amps_raw[n] == 0:
            self.amps_raw[n] = self.amps_raw[n - 1]
        a, b = f32(-0.10091), f32(-0.02551)
        for i in range(1, n + 1):
            a = f32(a + 0.1148)
            b = f32(b + 0.1148)
            self.rpm_time[i], self.amps_time[i] = a, b

    def smooth(self):
        src, out = self.rpm_raw, self.smoothed
        i = 1
        while i + 3 <= 75 and src[i + 3] != 0:
            i += 1
            out[i] = f32(sum(src[i - 2:i + 3]) / 5.0)
        for k in (1, 2):
            out[k] = float(src[k])
            out[i + k] = out[i]

    def fit(self):
        x, y, n, d = self.rpm_time, self.smoothed, self.n, 5
        m = d + 1
        S = [sum(x[i] ** k for i in range(1, n + 1)) for k in range(0, 2 * d + 1)]
        T = [0.0] + [sum(x[i] ** (k - 1) * y[i] for i in range(1, n + 1)) for k in range(1, m + 1)]
        A = [[0.0] * (m + 1) for _ in range(m + 1)]
        for r in range(1, m + 1):
            for c in range(1, m + 1):
                A[r][c] = S[r + c - 2]
        try:
            for k in range(1, d + 1):
                p = k
                for row in range(k + 1, m + 1):
                    if abs(A[row][k]) > abs(A[p][k]):
                        p = row
                for c in range(k, m + 1):
                    A[k][c], A[p][c] = A[p][c], A[k][c]
                T[k], T[p] = T[p], T[k]
                for i in range(k + 1, m + 1):
                    if A[k][k] == 0:
                        raise ZeroDivisionError(6 if A[i][k] == 0 else 11)
                    f = f32(A[i][k] / A[k][k])
                    A[i][k] = 0.0
                    for j in range(k + 1, m + 1):
                        A[i][j] = A[i][j] - f * A[k][j]
                    T[i] = T[i] - f * T[k]
            if A[m][m] == 0:
                raise ZeroDivisionError(6 if T[m] == 0 else 11)
            self.coef[m] = f32(T[m] / A[m][m])
            for i in range(d, 0, -1):
                s = 0.0
                for j in range(i + 1, m + 1):
                    s = f32(s + A[i][j] * self.coef[j])
                if A[i][i] == 0:
                    raise ZeroDivisionError(6 if T[i] - s == 0 else 11)
                self.coef[i] = f32((T[i] - s) / A[i][i])
        except ZeroDivisionError as e:
            self.messages.append({"title": "Zuvo Dovu says so!",
                                  "text": "Error: %d\nToo short a run time setting?" % e.args[0]})

    def build_rpm(self):
        c, v, r = self.coef, self.voltage, self.rpm
        self.max_rpm = 0.0
        peaked, j = False, 1
        for t in float_grid():
            r[j] = 0.0
            self.curve_time[j] = t
            acc = 0.0
            for k in range(1, 7):
                acc = f32(acc + t ** (k - 1) * c[k])
            r[j] = f32(acc * RPM_UNIT)
            if v != 5:
                r[j] = f32(r[j] / 5 * v)
            if r[j] < 0:
                continue
            if j >= 2:
                if r[j] > 10000 and f32(r[j - 1] - r[j - 2]) < f32(r[j] - r[j - 1]):
                    r[j] = r[j - 1]
            if r[j] > self.max_rpm:
                if peaked:
                    r[j] = self.max_rpm
                else:
                    self.max_rpm = r[j]
                    self.max_rpm_time = self.curve_time[j]
            else:
                peaked = True
                r[j] = self.max_rpm
            j += 1

    def build_amps(self):
        times, raw, w = self.amps_time, self.amps_raw, [0.0] * 76
        count, j = 1, 1
        for t in double_grid():
            found = False
            while True:
                if j + 1 > 75 or times[j + 1] == 0:
                    break
                if times[j] < t < times[j + 1]:
                    found = True
                    break
                j = j - 1 if times[j] > t else j + 1
            if not found:
                break
            w[count] = (raw[j] - (t - times[j]) / (times[j + 1] - times[j]) * (raw[j] - raw[j + 1])) * AMPS_UNIT
            j += 1
            count += 1
        self.count = count
        out, i = self.amps, 2
        while i + 3 <= 75 and w[i + 3] != 0:
            i += 1
            out[i] = f32((w[i - 2] + w[i - 1] + w[i] + w[i + 1] + w[i + 2]) / 5)
        for k in (1, 2):
            out[k] = f32(w[k])
            out[i + k] = out[i]
        r = self.rpm
        if r[3] - r[1] != 0:
            out[2] = f32(out[1] + (r[2] - r[1]) / (r[3] - r[1]) * (out[3] - out[1]))

    # 2.3 power factors --------------------------------------------------
    def F(self, t):
        acc = 0.0
        for k in range(1, 7):
            acc = f32(acc + self.coef[k] * t ** k / k)
        return acc

    def power_factors(self):
        L, N = 3, 3
        s = L / N
        T = L if L <= self.max_rpm_time else self.max_rpm_time
        q = [0.0] * 4
        j, t = 0, 0.0
        while t <= T:
            q[j] = self.F(t)
            j += 1
            t += s
        if L > self.max_rpm_time:
            top = self.max_rpm / RPM_UNIT
            q[j] = f32(self.F(self.max_rpm_time) + top * (t - self.max_rpm_time))
            u = t + s
            while u <= L:
                j += 1
                q[j] = f32(q[j - 1] + top * s)
                u += s
        for i in range(1, N + 1):
            self.pf[i] = f32(q[i] - q[i - 1])

    # 2.2 ---------------------------------------------------------------
    def performance(self):
        omega, B = [0.0] * 201, [0.0] * 201
        k = 0
        for t in float_grid():
            k += 1
            omega[k] = self.rpm[k] * 2 * PI / 60
            self.curve_time[k] = t
        self.count = k
        for i in range(1, k):
            if omega[i] != omega[i + 1]:
                alpha = f32((omega[i + 1] - omega[i]) / (self.curve_time[i + 1] - self.curve_time[i]))
                B[i] = f32(self.flywheel * alpha)
        self.max_torque = 0.0
        for i in range(0, k + 1):
            self.torque[i] = f32(B[i] / 981 / 1000)
            if self.torque[i] > self.max_torque:
                self.max_torque = self.torque[i]
        self.max_power = self.rpm_at_max_power = self.max_eff = self.rpm_at_max_eff = 0.0
        v = self.voltage
        for i in range(1, k + 1):
            self.power[i] = f32(B[i] * self.rpm[i] * 2 * PI / 100 / 100 / 60 / 1000)
            if self.amps[i] != 0:
                self.amps_ref[i] = self.amps[i]
                self.amps[i] = f32(self.amps[i] / 5 * v)
                self.eff[i] = f32(self.power[i] / (v * self.amps[i]))
                if self.eff[i] > self.max_eff:
                    self.max_eff, self.rpm_at_max_eff = self.eff[i], self.rpm[i]
            if self.power[i] > self.max_power:
                self.max_power, self.rpm_at_max_power = self.power[i], self.rpm[i]
                self.time_at_max_power = self.curve_time[i]

    def chain(self):
        self.repair()
        self.stamp()
        self.smooth()
        self.fit()
        self.build_rpm()
        self.grid_start = self.curve_time[1]
        self.build_amps()
        self.power_factors()
        self.performance()

    # Results --------------------------------------------------------------
    def results_page(self, unit):
        third = nearest(self.pf[3])
        b = (int(third / 50) + 1) * 50  # \ truncates toward zero
        maximum = max(150, b)
        texts = [mask(self.pf[i], "###.0") for i in (1, 2, 3)]
        bars = []
        for t in texts:
            v = float(t) if t not in ("", ".", "-") else 0.0
            bars.append(min(max(v, 0.0), maximum))
        info = [
            mask(self.max_power, "###.00") + " @ " + whole_text(self.rpm_at_max_power),
            whole_text(self.max_rpm) + " @ " + mask(self.max_rpm_time, "#.0"),
            mask(self.max_torque * 98, "###.#0 Nmm") if unit == "Nmm"
            else mask(self.max_torque * 1000, "###0 gm/cm"),
            single_text(f32(self.max_eff * 100)).lstrip(" ")[:2] + "% @ " + whole_text(self.rpm_at_max_eff),
        ]
        return {"txtPwrFactors": texts, "barMaximum": maximum, "barValues": bars, "txtGenMotorInfo": info}

    def sheet(self):
        out = inp = 0
        for i in range(0, self.count + 1):
            if self.power[i] == 0 and i > 2:
                break
            if self.power[i] > 0:
                out = nearest(out + self.power[i])
            if self.amps[i] > 0:
                inp = nearest(inp + self.amps[i] * self.voltage)
        avg = out / inp * 100 if inp else 0.0
        h = math.floor(self.max_eff * 100 / 2)
        if math.floor(avg + 1) < h:
            advice = "Turn up the timing a little."
        elif math.floor(avg - 1) > h:
            advice = "Turn down the timing a little."
        else:
            advice = "The timing looks good right there!"
        return out, inp, avg, advice


# ------------------------------------------------------------------ cases


def realistic(pairs=61, top=110.0, start_amps=80.0, tau=1.3):
    out = []
    for i in range(1, pairs + 1):
        t = -0.10091 + 0.1148 * i
        wobble = (i * 7) % 5 - 2
        out.append((max(0, min(255, round(top * (1 - math.exp(-t / tau))) + wobble // 2)),
                    max(0, min(255, round(18 + (start_amps - 18) * math.exp(-t / 1.6)) - wobble // 2))))
    return out


def negative_start():
    # Nothing for the first half second, then a steep rise: the fitted
    # polynomial dips below zero at the start.
    out = []
    for i in range(1, 62):
        t = -0.10091 + 0.1148 * i
        rpm = 0 if t < 0.5 else round(100 * (1 - math.exp(-(t - 0.5) / 0.6)))
        out.append((max(rpm, 1), 60 if t < 0.5 else 40))
    return out


def out_of_step_with_spikes():
    pairs = realistic()
    pairs[20] = (pairs[20][0] + 70, pairs[20][1])   # a spike the repair takes out
    pairs[40] = (pairs[40][0] + 90, pairs[40][1])
    return [(a, r) for r, a in pairs]                # read out of step: rows swapped


CASES = [
    ("realistic", realistic(), []),
    ("realistic-6.3V-steel-Nmm", realistic(), ["--voltage", "6.3", "--flywheel", "steel", "--torque", "Nmm"]),
    ("realistic-3V", realistic(), ["--voltage", "3.00"]),
    ("fast-motor-7.25V", realistic(top=160, tau=0.8), ["--voltage", "7.25"]),
    ("short", realistic(pairs=14), []),
    ("negative-start", negative_start(), []),
    ("out-of-step-spikes", out_of_step_with_spikes(), ["--voltage", "5.5"]),
    ("75-pairs", realistic(pairs=75), []),
    ("five-pairs", realistic(pairs=5), []),
    ("no-pairs", [], []),
]


def option(args, name, default):
    return args[args.index(name) + 1] if name in args else default


def close(a, b, scale):
    if a is None or b is None:
        return a is None and b is None
    return abs(a - b) <= 1e-4 * max(abs(a), abs(b)) + 1e-7 * scale


def compare(name, ref, got, unit):
    errors = []

    def num(key, mine, theirs, scale=None):
        s = abs(mine) if scale is None else scale
        if not close(mine, theirs, s):
            errors.append("%s: %s is %r, reference %r" % (name, key, theirs, mine))

    def exact(key, mine, theirs):
        if mine != theirs:
            errors.append("%s: %s is %r, reference %r" % (name, key, theirs, mine))

    exact("sampleCount", ref.count, got["sampleCount"])
    for k in range(1, 8):
        num("rpmCoefficients[%d]" % k, ref.coef[k], got["rpmCoefficients"][k - 1],
            max(abs(c) for c in ref.coef))
    for key, mine in [("maxRpm", ref.max_rpm), ("maxRpmTime", ref.max_rpm_time), ("maxPower", ref.max_power),
                      ("rpmAtMaxPower", ref.rpm_at_max_power), ("timeAtMaxPower", ref.time_at_max_power),
                      ("maxTorque", ref.max_torque), ("maxEfficiency", ref.max_eff),
                      ("rpmAtMaxEfficiency", ref.rpm_at_max_eff)]:
        num(key, mine, got[key])
    for i in range(3):
        num("powerFactors[%d]" % i, ref.pf[i + 1], got["powerFactors"][i])
    out, inp, avg, advice = ref.sheet()
    exact("outputPowerFactor", out, got["outputPowerFactor"])
    exact("inputPowerFactor", inp, got["inputPowerFactor"])
    num("averageEfficiency", avg, got["averageEfficiency"])
    exact("timingAdvice", advice, got["timingAdvice"])
    exact("resultsPage", ref.results_page(unit), got["resultsPage"])
    exact("messages", ref.messages, got["messages"])
    curves = got["curves"]
    exact("curves length", ref.count, len(curves))
    rows = [("time", ref.curve_time), ("rpm", ref.rpm), ("amps", ref.amps), ("ampsRef", ref.amps_ref),
            ("torque", ref.torque), ("power", ref.power), ("efficiency", ref.eff)]
    for key, arr in rows:
        scale = max([abs(v) for v in arr[1:ref.count + 1]] + [0.0])
        for i, row in enumerate(curves[:ref.count], start=1):
            num("curves[%d].%s" % (i, key), arr[i], row[key], scale)
    raw = got["raw"]
    exact("raw length", ref.n, len(raw))
    for i, row in enumerate(raw, start=1):
        exact("raw[%d].rpmRaw" % i, ref.rpm_raw[i], row["rpmRaw"])
        exact("raw[%d].ampsRaw" % i, ref.amps_raw[i], row["ampsRaw"])
        num("raw[%d].rpmTime" % i, ref.rpm_time[i], row["rpmTime"])
        num("raw[%d].ampsTime" % i, ref.amps_time[i], row["ampsTime"])
        num("raw[%d].rpmSmoothed" % i, ref.smoothed[i], row["rpmSmoothed"])
    return errors


def main():
    exe, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    failures = []
    for name, pairs, args in CASES:
        path = os.path.join(work, name + ".txt")
        with open(path, "w") as f:
            f.write("# %s\n" % name)
            for r, a in pairs:
                f.write("%d %d\n" % (r, a))
        proc = subprocess.run([exe, "raw", path, "--json"] + args, capture_output=True, text=True)
        # Too few pairs: the command refuses the run (exit 3) but still shows
        # what the chain made of it, which must agree all the same.
        too_few = len(pairs) < 8
        if too_few and (proc.returncode != 3 or '"notCalculated"' not in proc.stdout):
            failures.append("%s: %d pairs should exit 3 as not calculated, got %d" % (name, len(pairs), proc.returncode))
            continue
        if proc.returncode != 0 and not too_few:
            failures.append("%s: exit %d: %s" % (name, proc.returncode, proc.stderr.strip()))
            continue
        got = json.loads(proc.stdout)
        flywheel = 914.5809 if option(args, "--flywheel", "aluminum") == "steel" else 432.1395
        ref = Run(pairs, float(option(args, "--voltage", "5")), flywheel)
        ref.chain()
        errors = compare(name, ref, got, option(args, "--torque", "grams"))
        if name == "negative-start" and not ref.grid_start > 0.15:
            errors.append("negative-start: the fitted speed no longer starts negative")
        print("%-28s %s (maxRpm %.1f, maxPower %.3f, %s)" % (
            name, "agrees" if not errors else "DIFFERS", ref.max_rpm, ref.max_power,
            ref.results_page(option(args, "--torque", "grams"))["txtGenMotorInfo"]))
        failures.extend(errors)
    for f in failures[:40]:
        print(f)
    if failures:
        print("%d differences" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
