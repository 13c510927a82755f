#!/usr/bin/env python3
"""Independent re-implementation of the live calculation chain.

Written from the description of the chain alone (not from the C++ code or
the other Python reference), so that rotalyx-data raw can be checked against
a second reading of the same rules.

Usage: independent_chain.py PAIRS_FILE [--flywheel aluminum|steel]
       [--voltage V] [--torque grams|Nmm] [--json]

Only the Python standard library is used; Single storage points are modelled
with struct round trips through IEEE float32.
"""

import argparse
import decimal
import json
import math
import re
import struct
import sys

ARRAY_LAST = 75  # arrays are 0..75 (current curves 0..76)
RUN_SECONDS = 7
FIT_DEGREE = 5
PF_SECONDS = 3
PF_SEGMENTS = 3
PI = 3.141592653589
FLYWHEEL = {"aluminum": 432.1395, "steel": 914.5809}

LOST_TITLE = "Quorvel SoftWare - Motor Testing"
LOST_TEXT = ("These data may not be accurate.  Some communication was lost during the test." + "\n\n" +
             "The results will be calculated when you click the Okay button." + "\n\n" +
             "BE SURE TO TURN YOUR DYNO OFF AND ON AGAIN.")
FIT_TITLE = "Zuvo Dovu says so!"


def f32(x):
    """Round a double to IEEE single (a Single storage point)."""
    if math.isnan(x) or math.isinf(x):
        return x
    try:
        return struct.unpack("f", struct.pack("f", x))[0]
    except OverflowError:
        raise  # single overflow is a run-time error (number 6)



def re_pair_lost_bytes(rpm, amps, n):
    """A byte lost from the stream makes the rows trade places from that pair
    on. Tries every pair and both bytes; keeps the re-pairing that turns the
    rows back into a spin-up (RPM rising, AMPS falling) by at least 8 raw
    units, up to four times. Returns the new pair count and whether any byte
    was found lost."""
    def wrong_way(rr, aa, m):
        return sum(max(0, rr[i - 1] - rr[i]) + max(0, aa[i] - aa[i - 1]) for i in range(2, m + 1))

    def captured(m):
        rr, aa = list(rpm[:m + 1]), list(amps[:m + 1])
        if m >= 2 and aa[m] == 0:
            aa[m] = aa[m - 1]
        return rr, aa

    def candidate(m, k, rpm_lost):
        rr, aa = captured(m)
        for i in range(k + 1, m + 1):
            rr[i], aa[i] = amps[i - 1], rpm[i]
        if k == m:
            return rr[:m], aa[:m], m - 1
        if rpm_lost:
            aa[k] = rpm[k]
            rr[k] = rr[2] // 2 if k == 1 else (rr[k - 1] + rr[k + 1]) // 2
        else:
            rr[k] = rpm[k]
            aa[k] = aa[2] if k == 1 else (aa[k - 1] + aa[k + 1]) // 2
        return rr, aa, m

    found = False
    for _ in range(4):
        if n < 4:
            break
        best, best_cost = None, wrong_way(*captured(n), n) - 8 + 1
        for k in range(1, n + 1):
            for rpm_lost in (False, True):
                if k == n and not rpm_lost:
                    continue
                rr, aa, m = candidate(n, k, rpm_lost)
                cost = wrong_way(rr, aa, m)
                if cost < best_cost:
                    best, best_cost = (rr, aa, m), cost
        if best is None:
            break
        rr, aa, m = best
        for i in range(1, m + 1):
            rpm[i], amps[i] = rr[i], aa[i]
        for i in range(m + 1, n + 1):
            rpm[i] = amps[i] = 0
        n, found = m, True
    return n, found

class RunTimeError(Exception):
    def __init__(self, number):
        super().__init__(number)
        self.number = number


def div(a, b):
    if b == 0:
        raise RunTimeError(6 if a == 0 else 11)
    return a / b


# ---------------------------------------------------------------- numeric rules


def nearest(x):
    """Whole-number conversion: round half to even."""
    return int(round(x))  # Python's round() on floats is half-to-even


def vb_int(x):
    return math.floor(x)


def int_div(a, b):
    a, b = nearest(a), nearest(b)
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def lenient_number(text):
    m = re.match(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)", text)
    if not m:
        return 0.0
    return float(m.group(1))


def single_text(x):
    """Decimal text of a Single: at most 7 significant digits, no trailing zeros."""
    if x == 0:
        return "0"
    s = "%.7g" % x
    if "e" in s:
        mant, exp = s.split("e")
        if "." in mant:
            mant = mant.rstrip("0").rstrip(".")
        e = int(exp)
        return "%sE%s%02d" % (mant, "-" if e < 0 else "+", abs(e))
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s.startswith("0."):
        pass
    elif s.startswith("-0."):
        pass
    return s


def format_mask(value, mask):
    """Format masks with 0 # , . % and literal characters (subset used here)."""
    first = min([mask.find(c) for c in "0#.," if mask.find(c) >= 0])
    last = max(mask.rfind(c) for c in "0#.,")
    prefix, body, suffix = mask[:first], mask[first:last + 1], mask[last + 1:]
    if "%" in prefix or "%" in suffix:
        value = value * 100
    if "." in body:
        ipart, dpart = body.split(".", 1)
    else:
        ipart, dpart = body, ""
    grouping = "," in ipart
    ipart = ipart.replace(",", "")
    decimals = len(dpart)
    d = decimal.Decimal("%.15g" % value)
    q = d.quantize(decimal.Decimal(1).scaleb(-decimals), rounding=decimal.ROUND_HALF_UP)
    neg = q < 0
    q = abs(q)
    digits = format(q, "f")
    if "." in digits:
        idig, ddig = digits.split(".")
    else:
        idig, ddig = digits, ""
    idig = idig.lstrip("0")
    zeros_forced = len(ipart) - ipart.find("0") if "0" in ipart else 0
    if len(idig) < zeros_forced:
        idig = "0" * (zeros_forced - len(idig)) + idig
    if grouping and idig:
        idig = "{:,}".format(int(idig))
    # decimals: drop trailing zeros only in trailing '#' places
    ddig = list(ddig)
    k = decimals - 1
    while k >= 0 and dpart[k] == "#" and ddig[k] == "0":
        ddig.pop()
        k -= 1
    out = idig + ("." + "".join(ddig) if "." in body else "")
    if neg and (q != 0):
        out = "-" + out
    return prefix + out + suffix


def bar_maximum(third_factor):
    b = (int_div(third_factor, 50) + 1) * 50
    return 150 if 150 >= b else b


def timing_advice(max_efficiency, average_efficiency):
    h = vb_int(max_efficiency * 100 / 2)  # in double on the Single value
    if vb_int(average_efficiency + 1) < h:
        return "Turn up the timing a little."
    if vb_int(average_efficiency - 1) > h:
        return "Turn down the timing a little."
    return "The timing looks good right there!"


# ---------------------------------------------------------------- the chain


class Chain:
    def __init__(self, rpm_raw, amps_raw, voltage, flywheel, torque_unit):
        n = len(rpm_raw)
        self.n = n
        self.rpmRaw = [0] * (ARRAY_LAST + 1)
        self.ampsRaw = [0] * (ARRAY_LAST + 1)
        for i, (r, a) in enumerate(zip(rpm_raw, amps_raw), start=1):
            self.rpmRaw[i] = r
            self.ampsRaw[i] = a
        self.V = voltage
        self.flywheelFactor = f32(FLYWHEEL[flywheel])
        self.torque_unit = torque_unit
        self.messages = []
        z = lambda k=ARRAY_LAST + 1: [0.0] * k
        self.rpmTime, self.ampsTime, self.rpmSmoothed = z(), z(), z()
        self.coeff = [0.0] * 8
        self.curveTime, self.rpmCurve = z(), z()
        self.ampsCurve, self.ampsCurveRef = z(77), z(77)
        self.torqueCurve, self.powerCurve, self.efficiencyCurve = z(), z(), z()
        self.powerFactors = [0.0] * 4
        self.maxRpm = 0.0
        self.maxRpmTime = 0.0
        self.maxPower = self.rpmAtMaxPower = self.timeAtMaxPower = 0.0
        self.maxTorque = self.maxEfficiency = self.rpmAtMaxEfficiency = 0.0
        self.sampleCount = n
        self.paths = set()  # which rules fired, for the comparison's coverage column

    # --- live repairs
    def lost_communication_check(self):
        n, found = re_pair_lost_bytes(self.rpmRaw, self.ampsRaw, self.n)
        self.n = self.sampleCount = n
        if found:
            self.paths.add("re-pair")
            self.messages.append({"title": LOST_TITLE, "text": LOST_TEXT})

    def spike_repair(self):
        n = self.n
        r = self.rpmRaw
        for i in range(1, n + 1):
            if r[i] > r[i - 1] + 50:
                self.paths.add("spike")
                if i + 1 > n:
                    r[i] = r[i - 1]
                elif r[i + 1] <= r[i] - 2 or r[i + 1] >= r[i] + 2:
                    r[i] = vb_int((r[i - 1] + r[i + 1]) / 2)
                else:
                    r[i] = r[i - 1]

    # --- 2.1
    def stamp_samples(self):
        n = self.sampleCount
        if self.ampsRaw[n] == 0:
            self.ampsRaw[n] = self.ampsRaw[n - 1]
            self.paths.add("lastAmps")
        a = f32(-0.10091)
        b = f32(-0.02551)
        for i in range(1, n + 1):
            a = f32(a + 0.1148)
            b = f32(b + 0.1148)
            self.rpmTime[i] = a
            self.ampsTime[i] = b

    def smooth_five_point(self, inp, out):
        h = 2
        i = h - 1

        def at(k):
            return inp[k] if 0 <= k < len(inp) else 0

        while i + 1 + h < len(inp):
            if at(i + 1 + h) == 0:
                break
            i += 1
            s = sum(inp[i - 2:i + 3])
            out[i] = f32(s / 5.0)
        for k in range(1, h + 1):
            out[k] = f32(inp[k])
            out[i + k] = out[i]

    def fit_rpm_polynomial(self, x, y, n, d):
        m = d + 1
        try:
            S = [0.0] * (2 * d + 1)
            for k in range(0, 2 * d + 1):
                S[k] = sum(float(x[i]) ** k for i in range(1, n + 1))
            T = [0.0] * (m + 1)
            for k in range(1, m + 1):
                T[k] = sum(float(x[i]) ** (k - 1) * y[i] for i in range(1, n + 1))
            A = [[0.0] * (m + 1) for _ in range(m + 1)]
            for r in range(1, m + 1):
                for c in range(1, m + 1):
                    A[r][c] = S[r + c - 2]
            for k in range(1, d + 1):
                p = k
                for row in range(k + 1, m + 1):
                    if abs(A[row][k]) > abs(A[p][k]):
                        p = row
                if p != k:
                    for c in range(k, m + 1):
                        A[k][c], A[p][c] = A[p][c], A[k][c]
                    T[k], T[p] = T[p], T[k]
                for i in range(k + 1, m + 1):
                    f = f32(div(A[i][k], A[k][k]))
                    A[i][k] = 0.0
                    for j in range(k + 1, m + 1):
                        A[i][j] = A[i][j] - f * A[k][j]
                    T[i] = T[i] - f * T[k]
            self.coeff[m] = f32(div(T[m], A[m][m]))
            for i in range(d, 0, -1):
                s = 0.0
                for j in range(i + 1, m + 1):
                    s = f32(s + A[i][j] * self.coeff[j])
                self.coeff[i] = f32(div(T[i] - s, A[i][i]))
        except RunTimeError as e:
            self.paths.add("fitError")
            self.messages.append({"title": FIT_TITLE,
                                  "text": "Error: " + str(e.number) + "\n" + "Too short a run time setting?"})

    def build_rpm_curve(self):
        c = self.coeff
        V = self.V
        self.maxRpm = 0.0
        peaked = False
        j = 1
        t = f32(0.1)
        rc = self.rpmCurve
        while t <= RUN_SECONDS:
            rc[j] = 0.0
            self.curveTime[j] = t
            acc = 0.0
            for k in range(1, FIT_DEGREE + 2):
                acc = f32(acc + float(t) ** (k - 1) * c[k])
            rc[j] = acc
            rc[j] = f32(rc[j] * 234.375)
            if V != 5:
                rc[j] = f32((rc[j] / 5) * V)
            if rc[j] < 0:
                self.paths.add("negative")
                t = f32(t + 0.1)
                continue
            if j >= 2:
                d1 = f32(rc[j - 1] - rc[j - 2])
                d2 = f32(rc[j] - rc[j - 1])
                if rc[j] > 10000 and d1 < d2:
                    rc[j] = rc[j - 1]
                    if not peaked:
                        self.paths.add("10k")
            if rc[j] > self.maxRpm:
                if peaked:
                    rc[j] = self.maxRpm
                else:
                    self.maxRpm = rc[j]
                    self.maxRpmTime = self.curveTime[j]
            else:
                peaked = True
                rc[j] = self.maxRpm
            j += 1
            t = f32(t + 0.1)

    def build_amps_curve(self):
        raw, times, rpm = self.ampsRaw, self.ampsTime, self.rpmCurve
        W = [0.0] * (ARRAY_LAST + 1)
        self.sampleCount = 1
        j = 1
        t = 0.1
        done = False
        while t <= RUN_SECONDS and not done:
            while True:
                if j + 1 > ARRAY_LAST or times[j + 1] == 0:
                    done = True
                    break
                if times[j] < t < times[j + 1]:
                    break
                elif times[j] > t:
                    j -= 1
                else:
                    j += 1
            if done:
                break
            W[self.sampleCount] = (raw[j] - (t - times[j]) / (times[j + 1] - times[j]) *
                                   (raw[j] - raw[j + 1])) * (151 / 255)
            j += 1
            self.sampleCount += 1
            t += 0.1
        ac = self.ampsCurve
        h = 2
        i = h
        while i + 1 + h <= ARRAY_LAST and W[i + 1 + h] != 0:
            i += 1
            ac[i] = f32(sum(W[i - 2:i + 3]) / 5)
        for k in range(1, h + 1):
            ac[k] = f32(W[k])
            ac[i + k] = ac[i]
        try:
            ac[2] = f32(ac[1] + div(rpm[2] - rpm[1], rpm[3] - rpm[1]) * (ac[3] - ac[1]))
        except RunTimeError:
            pass  # a run-time error stops the calculation silently; ampsCurve[2] keeps W[2]

    # --- 2.3 power factors
    def compute_power_factors(self):
        c = self.coeff
        L, N = PF_SECONDS, PF_SEGMENTS
        s = L / N

        def F(t):
            acc = 0.0
            for k in range(1, FIT_DEGREE + 2):
                acc = f32(acc + c[k] * t ** k / k)
            return acc

        Q = [0.0] * 4
        T = L if L <= self.maxRpmTime else self.maxRpmTime
        j = 0
        t = 0.0
        while t <= T:
            Q[j] = F(t)
            j += 1
            t += s
        if L > self.maxRpmTime:
            Q[j] = f32(F(self.maxRpmTime) + (self.maxRpm / 234.375) * (t - self.maxRpmTime))
            u = t + s
            while u <= L:
                j += 1
                Q[j] = f32(Q[j - 1] + (self.maxRpm / 234.375) * s)
                u += s
        for i in range(1, N + 1):
            self.powerFactors[i] = f32(Q[i] - Q[i - 1])

    # --- 2.2
    def compute_performance(self):
        self.sampleCount = 0
        try:
            w = [0.0] * 201
            B = [0.0] * 201
            t = f32(0.1)
            while t <= RUN_SECONDS:
                self.sampleCount += 1
                k = self.sampleCount
                w[k] = self.rpmCurve[k] * 2 * PI / 60
                self.curveTime[k] = t
                t = f32(t + 0.1)
            sc = self.sampleCount
            ct = self.curveTime
            for i in range(1, sc):
                if w[i] != w[i + 1]:
                    alpha = f32(div(w[i + 1] - w[i], ct[i + 1] - ct[i]))
                    B[i] = f32(self.flywheelFactor * alpha)
            self.maxTorque = 0.0
            for i in range(0, sc + 1):
                self.torqueCurve[i] = f32(B[i] / 981 / 1000)
                if self.torqueCurve[i] > self.maxTorque:
                    self.maxTorque = self.torqueCurve[i]
            self.maxPower = self.rpmAtMaxPower = 0.0
            self.maxEfficiency = self.rpmAtMaxEfficiency = 0.0
            V = self.V
            amps = self.ampsCurve
            for i in range(1, sc + 1):
                p = f32(B[i] * self.rpmCurve[i] * 2 * PI / 100 / 100 / 60 / 1000)
                self.powerCurve[i] = p
                if amps[i] != 0:
                    self.ampsCurveRef[i] = amps[i]
                    amps[i] = f32(amps[i] / 5 * V)
                    e = f32(div(p, V * amps[i]))
                    self.efficiencyCurve[i] = e
                    if e > self.maxEfficiency:
                        self.maxEfficiency = e
                        self.rpmAtMaxEfficiency = self.rpmCurve[i]
                if p > self.maxPower:
                    self.maxPower = p
                    self.rpmAtMaxPower = self.rpmCurve[i]
                    self.timeAtMaxPower = ct[i]
        except (RunTimeError, OverflowError):
            pass

    # --- 2.3 results page and sheets
    def show_results(self):
        pf = self.powerFactors
        bar_max = bar_maximum(pf[3])
        texts = [format_mask(pf[i + 1], "###.0") for i in range(3)]
        # bar values read back from the texts; clamped into the bar's range
        bar_values = [min(max(lenient_number(tx), 0.0), float(bar_max)) for tx in texts]
        info0 = format_mask(self.maxPower, "###.00") + " @ " + str(vb_int(self.rpmAtMaxPower))
        info1 = str(vb_int(self.maxRpm)) + " @ " + format_mask(self.maxRpmTime, "#.0")
        if self.torque_unit == "Nmm":
            info2 = format_mask(self.maxTorque * 98, "###.#0 Nmm")
        else:
            info2 = format_mask(self.maxTorque * 1000, "###0 gm/cm")
        eff_text = single_text(f32(self.maxEfficiency * 100)).lstrip(" ")
        info3 = eff_text[:2] + "% @ " + str(vb_int(self.rpmAtMaxEfficiency))
        return {"txtPwrFactors": texts, "barMaximum": bar_max, "barValues": bar_values,
                "txtGenMotorInfo": [info0, info1, info2, info3]}

    def sheet_values(self):
        opf = ipf = 0
        for i in range(0, self.sampleCount + 1):
            if self.powerCurve[i] == 0 and i > 2:
                break
            if self.powerCurve[i] > 0:
                opf = nearest(opf + self.powerCurve[i])
            if self.ampsCurve[i] > 0:
                ipf = nearest(ipf + self.ampsCurve[i] * self.V)
        avg = opf / ipf * 100 if ipf != 0 else 0.0
        return opf, ipf, avg, timing_advice(self.maxEfficiency, avg)

    def run(self):
        self.lost_communication_check()
        self.spike_repair()
        self.stamp_samples()
        self.smooth_five_point(self.rpmRaw, self.rpmSmoothed)
        self.fit_rpm_polynomial(self.rpmTime, self.rpmSmoothed, self.sampleCount, FIT_DEGREE)
        self.build_rpm_curve()
        self.build_amps_curve()
        self.compute_power_factors()
        self.compute_performance()
        page = self.show_results()
        opf, ipf, avg, advice = self.sheet_values()
        return {
            "sampleCount": self.sampleCount,
            "dataVoltage": self.V,
            "flywheelFactor": self.flywheelFactor,
            "rpmCoefficients": self.coeff[1:8],
            "maxRpm": self.maxRpm,
            "maxRpmTime": self.maxRpmTime,
            "maxPower": self.maxPower,
            "rpmAtMaxPower": self.rpmAtMaxPower,
            "timeAtMaxPower": self.timeAtMaxPower,
            "maxTorque": self.maxTorque,
            "maxEfficiency": self.maxEfficiency,
            "rpmAtMaxEfficiency": self.rpmAtMaxEfficiency,
            "powerFactors": self.powerFactors[1:4],
            "outputPowerFactor": opf,
            "inputPowerFactor": ipf,
            "averageEfficiency": avg,
            "timingAdvice": advice,
            "resultsPage": page,
            "curves": [{"i": i, "time": self.curveTime[i], "rpm": self.rpmCurve[i], "amps": self.ampsCurve[i],
                        "ampsRef": self.ampsCurveRef[i], "torque": self.torqueCurve[i],
                        "power": self.powerCurve[i], "efficiency": self.efficiencyCurve[i]}
                       for i in range(1, self.sampleCount + 1)],
            "raw": [{"i": i, "rpmRaw": self.rpmRaw[i], "ampsRaw": self.ampsRaw[i], "rpmTime": self.rpmTime[i],
                     "ampsTime": self.ampsTime[i], "rpmSmoothed": self.rpmSmoothed[i]}
                    for i in range(1, self.n + 1)],
            "messages": self.messages,
        }


def read_pairs(path):
    rpm, amps = [], []
    with open(path) as fh:
        for no, line in enumerate(fh, start=1):
            s = line.strip()
            if not s or s.startswith("#"):
                continue
            parts = [p for p in re.split(r"[ \t,]+", s) if p]
            if len(parts) != 2 or not all(p.isdigit() and int(p) <= 255 for p in parts):
                raise ValueError("line %d: expected two whole numbers 0..255" % no)
            rpm.append(int(parts[0]))
            amps.append(int(parts[1]))
    return rpm, amps


def compute(path, voltage=5.0, flywheel="aluminum", torque="grams", paths=None):
    """The chain's results for a pairs file; `paths` (a set) receives the rules that fired."""
    rpm, amps = read_pairs(path)
    chain = Chain(rpm, amps, voltage, flywheel, torque)
    res = chain.run()
    if paths is not None:
        paths.update(chain.paths)
        if res["maxRpmTime"] < PF_SECONDS:
            paths.add("peak<3s")
        if res["resultsPage"]["barMaximum"] > 150:
            paths.add("bar>150")
        if any(c["amps"] == 0 for c in res["curves"]):
            paths.add("ampsEnd")
        paths.add({"Turn up ": "up", "Turn dow": "down", "The timi": "good"}[res["timingAdvice"][:8]])
    return res


def self_test():
    """The worked examples of the rules, so that a fault in this script shows
    before it is used to judge the program. Returns a list of failures."""
    bad = []

    def check(name, got, want):
        if got != want:
            bad.append("%s: got %r, want %r" % (name, got, want))

    for v, m, e in [(0, "###", ""), (1234.5, "##,###", "1,235"), (34.3, "###.#0 Nmm", "34.30 Nmm"),
                    (350, "###0 gm/cm", "350 gm/cm"), (0.5, "#.0", ".5"), (0, "#.0", ".0"), (6.3, "#.00", "6.30"),
                    (0.6534, "##.0%", "65.3%"), (0.0523, "#0.00%", "5.23%"), (7, "0###", "0007"), (5, "00", "05"),
                    (5.5, "0##.0", "005.5"), (-3.25, "###.0", "-3.3"), (2.5, "0", "3"), (12, "0.#", "12."),
                    (1234, "####.", "1234."), (2.145, "#.00", "2.15"), (f32(2.145), "#.00", "2.14"),
                    (0.35 * 98, "###.#0 Nmm", "34.30 Nmm")]:
        check("mask %r %r" % (v, m), format_mask(v, m), e)
    check("nearest", [nearest(x) for x in (2.5, 3.5, -2.5)], [2, 4, -2])
    check("Int", vb_int(-1.5), -2)
    check("lenient", [lenient_number(x) for x in ("12.5abc", "abc", "", "  7")], [12.5, 0.0, 0.0, 7.0])
    check("single text", [single_text(f32(f32(x) * 100))[:2] for x in (0.8234, 0.095)], ["82", "9."])
    check("bar maximum", [bar_maximum(x) for x in (123.6, 160, 149.4, 149.6)], [150, 200, 150, 200])
    check("advice", [timing_advice(0.625, a)[:8] for a in (29.5, 32.9, 33.5)], ["Turn up ", "The timi", "Turn dow"])
    # h = 31 (not 32): Int(31.5) = 31 is not below it
    check("advice 0.64", timing_advice(f32(0.64), 30.5), "The timing looks good right there!")
    for seq, want in [([100, 160, 161], 100), ([100, 160, 120], 110)]:
        c = Chain([10, 60, 100] + seq + [170, 171], [50] * 8, 5.0, "aluminum", "grams")
        c.spike_repair()
        check("spike %r" % seq, c.rpmRaw[5], want)
    c = Chain([10, 20, 30, 40, 100], [50] * 5, 5.0, "aluminum", "grams")
    c.spike_repair()
    check("spike in the last pair", c.rpmRaw[5], 40)
    c = Chain([7, 9, 11], [1, 1, 1], 5.0, "aluminum", "grams")
    c.smooth_five_point(c.rpmRaw, c.rpmSmoothed)
    check("smoothing with a 0 at index 4", c.rpmSmoothed[1:4], [7.0, 9.0, 7.0])
    c = Chain([1, 2, 3, 4, 5, 0], [0] * 6, 5.0, "aluminum", "grams")
    c.stamp_samples()
    check("stamps of pair 1", (round(c.rpmTime[1], 5), round(c.ampsTime[1], 5)), (0.01389, 0.08929))
    # power factors with the top speed at 2.5 s and at 0.5 s
    c = Chain([], [], 5.0, "aluminum", "grams")
    c.coeff = [0.0, 10.0, 20.0, 0, 0, 0, 0, 0]
    F = lambda t: 10 * t + 10 * t * t
    for peak, want in [(2.5, [F(1), F(2) - F(1), F(2.5) - F(2) + 50 * 0.5]), (0.5, [F(0.5) + 25, 50, 50]),
                       (3.0, [F(1), F(2) - F(1), F(3) - F(2)])]:
        c.maxRpmTime, c.maxRpm = peak, 50 * 234.375
        c.compute_power_factors()
        check("power factors, peak %g" % peak, [round(x, 3) for x in c.powerFactors[1:]],
              [round(x, 3) for x in want])
    return bad


def main(argv):
    ap = argparse.ArgumentParser()
    if argv == ["--self-test"]:
        bad = self_test()
        print("\n".join(bad) if bad else "self test passed")
        return 1 if bad else 0
    ap.add_argument("pairs")
    ap.add_argument("--flywheel", default="aluminum", choices=["aluminum", "steel"])
    ap.add_argument("--voltage", type=float, default=5.0)
    ap.add_argument("--torque", default="grams", choices=["grams", "Nmm"])
    ap.add_argument("--json", action="store_true")
    a = ap.parse_args(argv)
    res = compute(a.pairs, a.voltage, a.flywheel, a.torque)
    if a.json:
        print(json.dumps(res, indent=1))
    else:
        for k, v in res.items():
            if k not in ("curves", "raw"):
                print("%s: %s" % (k, v))
        print("i,time,rpm,amps,torque,power,efficiency")
        for c in res["curves"]:
            print("%d,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g" % (c["i"], c["time"], c["rpm"], c["amps"], c["torque"],
                                                       c["power"], c["efficiency"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
