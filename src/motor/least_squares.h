#pragma once
// Damped Gauss-Newton (Levenberg-Marquardt) for a handful of parameters, with
// a numerical Jacobian; enough for the motor fit's three or four unknowns. And
// damped Newton for a smooth function of a handful of parameters (a negative
// log-likelihood), with a numerical Hessian.

#include <functional>
#include <optional>
#include <vector>

namespace rotalyx::motor {

using Vector = std::vector<double>;
// A square matrix, row by row.
struct Matrix {
  int n = 0;
  std::vector<double> v;
  explicit Matrix(int size = 0) : n(size), v(static_cast<size_t>(size * size), 0.0) {}
  double& at(int r, int c) { return v[static_cast<size_t>(r * n + c)]; }
  double at(int r, int c) const { return v[static_cast<size_t>(r * n + c)]; }
};

// The inverse of a symmetric positive definite matrix; nullopt when it is
// singular or not positive definite.
std::optional<Matrix> inverseSpd(const Matrix& m);

// Residuals (already weighted) for a parameter vector.
using ResidualFn = std::function<Vector(const Vector&)>;

struct LeastSquaresResult {
  Vector params;
  Vector residuals;
  double sumSquares = 0;
  Matrix normal;  // J^T J at the solution
  bool converged = false;
  int iterations = 0;
};

LeastSquaresResult minimize(const ResidualFn& f, Vector start, int maxIterations = 200);

// J^T J of f at p, by central differences.
Matrix normalMatrix(const ResidualFn& f, const Vector& p);

using ScalarFn = std::function<double(const Vector&)>;

struct MinimumResult {
  Vector params;
  double value = 0;
  Matrix hessian;  // at the minimum
  bool converged = false;
};

// The minimum of f near `start` (f is to be finite there), each step damped
// until it lowers f. The Hessian is by central differences of f.
MinimumResult minimizeSmooth(const ScalarFn& f, Vector start, int maxIterations = 100);

}  // namespace rotalyx::motor
