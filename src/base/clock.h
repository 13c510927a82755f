#pragma once
// The clock seam: seconds as a double. The real one is steady time; tests use
// a clock they move by hand.

namespace rotalyx {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double seconds() const = 0;
};

class SteadyClock : public Clock {
 public:
  double seconds() const override;
};

class ManualClock : public Clock {
 public:
  double seconds() const override { return now_; }
  void set(double t) { now_ = t; }
  void advance(double dt) { now_ += dt; }

 private:
  double now_ = 0;
};

}  // namespace rotalyx
