#include "motor/least_squares.h"

#include <algorithm>
#include <cmath>

namespace rotalyx::motor {

namespace {

double sumSquares(const Vector& r) {
  double s = 0;
  for (double x : r) s += x * x;
  return s;
}

bool finite(const Vector& r) {
  return std::all_of(r.begin(), r.end(), [](double x) { return std::isfinite(x); });
}

// Columns of the Jacobian, one per parameter.
std::vector<Vector> jacobian(const ResidualFn& f, const Vector& p) {
  std::vector<Vector> cols;
  for (size_t k = 0; k < p.size(); ++k) {
    const double h = 1e-6 * std::max(1.0, std::abs(p[k]));
    Vector up = p, down = p;
    up[k] += h;
    down[k] -= h;
    Vector ru = f(up), rd = f(down);
    Vector col(ru.size());
    for (size_t i = 0; i < ru.size(); ++i) col[i] = (ru[i] - rd[i]) / (2 * h);
    cols.push_back(std::move(col));
  }
  return cols;
}

Matrix gram(const std::vector<Vector>& cols) {
  const int n = static_cast<int>(cols.size());
  Matrix m(n);
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      double s = 0;
      for (size_t i = 0; i < cols[static_cast<size_t>(a)].size(); ++i)
        s += cols[static_cast<size_t>(a)][i] * cols[static_cast<size_t>(b)][i];
      m.at(a, b) = s;
    }
  return m;
}

// Solves m x = b for symmetric positive definite m (Cholesky).
std::optional<Vector> solveSpd(const Matrix& m, const Vector& b) {
  const int n = m.n;
  Matrix l(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      double s = m.at(i, j);
      for (int k = 0; k < j; ++k) s -= l.at(i, k) * l.at(j, k);
      if (i == j) {
        if (!(s > 0)) return std::nullopt;
        l.at(i, i) = std::sqrt(s);
      } else {
        l.at(i, j) = s / l.at(j, j);
      }
    }
  Vector y(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    double s = b[static_cast<size_t>(i)];
    for (int k = 0; k < i; ++k) s -= l.at(i, k) * y[static_cast<size_t>(k)];
    y[static_cast<size_t>(i)] = s / l.at(i, i);
  }
  Vector x(static_cast<size_t>(n));
  for (int i = n - 1; i >= 0; --i) {
    double s = y[static_cast<size_t>(i)];
    for (int k = i + 1; k < n; ++k) s -= l.at(k, i) * x[static_cast<size_t>(k)];
    x[static_cast<size_t>(i)] = s / l.at(i, i);
  }
  return x;
}

}  // namespace

std::optional<Matrix> inverseSpd(const Matrix& m) {
  Matrix inv(m.n);
  for (int c = 0; c < m.n; ++c) {
    Vector e(static_cast<size_t>(m.n), 0.0);
    e[static_cast<size_t>(c)] = 1;
    std::optional<Vector> x = solveSpd(m, e);
    if (!x) return std::nullopt;
    for (int r = 0; r < m.n; ++r) inv.at(r, c) = (*x)[static_cast<size_t>(r)];
  }
  return inv;
}

Matrix normalMatrix(const ResidualFn& f, const Vector& p) { return gram(jacobian(f, p)); }

LeastSquaresResult minimize(const ResidualFn& f, Vector start, int maxIterations) {
  LeastSquaresResult out;
  out.params = std::move(start);
  out.residuals = f(out.params);
  out.sumSquares = sumSquares(out.residuals);
  double lambda = 1e-3;
  const int n = static_cast<int>(out.params.size());
  for (out.iterations = 0; out.iterations < maxIterations && finite(out.residuals); ++out.iterations) {
    std::vector<Vector> cols = jacobian(f, out.params);
    Matrix jtj = gram(cols);
    Vector g(static_cast<size_t>(n), 0.0);
    for (int k = 0; k < n; ++k)
      for (size_t i = 0; i < out.residuals.size(); ++i)
        g[static_cast<size_t>(k)] -= cols[static_cast<size_t>(k)][i] * out.residuals[i];
    bool improved = false;
    while (lambda < 1e12) {
      Matrix damped = jtj;
      for (int k = 0; k < n; ++k) damped.at(k, k) += lambda * std::max(jtj.at(k, k), 1e-12);
      std::optional<Vector> step = solveSpd(damped, g);
      if (!step) {
        lambda *= 10;
        continue;
      }
      Vector trial = out.params;
      for (int k = 0; k < n; ++k) trial[static_cast<size_t>(k)] += (*step)[static_cast<size_t>(k)];
      Vector r = f(trial);
      const double s = sumSquares(r);
      if (finite(r) && s <= out.sumSquares) {
        const double gain = out.sumSquares - s;
        out.params = std::move(trial);
        out.residuals = std::move(r);
        out.sumSquares = s;
        lambda = std::max(lambda / 10, 1e-12);
        improved = true;
        if (gain <= 1e-12 * std::max(1.0, s)) out.converged = true;
        break;
      }
      lambda *= 10;
    }
    if (!improved) {
      // No step lowers the sum any more: we are at the minimum.
      out.converged = true;
      break;
    }
    if (out.converged) break;
  }
  out.normal = normalMatrix(f, out.params);
  return out;
}

namespace {

// Gradient and Hessian of f at x by central differences.
void derivatives(const ScalarFn& f, const Vector& x, Vector& g, Matrix& h) {
  const size_t n = x.size();
  g.assign(n, 0.0);
  h = Matrix(static_cast<int>(n));
  Vector step(n);
  for (size_t i = 0; i < n; ++i) step[i] = 1e-4 * std::max(1.0, std::abs(x[i]));
  const double f0 = f(x);
  auto at = [&](size_t i, double di, size_t j, double dj) {
    Vector y = x;
    y[i] += di * step[i];
    y[j] += dj * step[j];
    return f(y);
  };
  for (size_t i = 0; i < n; ++i) {
    const double up = at(i, 1, i, 0), down = at(i, -1, i, 0);
    g[i] = (up - down) / (2 * step[i]);
    h.at(static_cast<int>(i), static_cast<int>(i)) = (up - 2 * f0 + down) / (step[i] * step[i]);
    for (size_t j = 0; j < i; ++j) {
      const double v =
          (at(i, 1, j, 1) - at(i, 1, j, -1) - at(i, -1, j, 1) + at(i, -1, j, -1)) / (4 * step[i] * step[j]);
      h.at(static_cast<int>(i), static_cast<int>(j)) = v;
      h.at(static_cast<int>(j), static_cast<int>(i)) = v;
    }
  }
}

}  // namespace

MinimumResult minimizeSmooth(const ScalarFn& f, Vector start, int maxIterations) {
  MinimumResult out;
  out.params = std::move(start);
  out.value = f(out.params);
  const int n = static_cast<int>(out.params.size());
  double lambda = 1e-3;
  Vector g;
  Matrix h;
  for (int it = 0; it < maxIterations && std::isfinite(out.value); ++it) {
    derivatives(f, out.params, g, h);
    bool improved = false;
    while (lambda < 1e12) {
      Matrix damped = h;
      for (int k = 0; k < n; ++k) damped.at(k, k) += lambda * std::max(std::abs(h.at(k, k)), 1e-12);
      Vector minusG(g.size());
      for (size_t k = 0; k < g.size(); ++k) minusG[k] = -g[k];
      std::optional<Vector> step = solveSpd(damped, minusG);
      if (!step) {
        lambda *= 10;
        continue;
      }
      Vector trial = out.params;
      for (size_t k = 0; k < trial.size(); ++k) trial[k] += (*step)[k];
      const double v = f(trial);
      if (std::isfinite(v) && v < out.value) {
        const double gain = out.value - v;
        out.params = std::move(trial);
        out.value = v;
        lambda = std::max(lambda / 10, 1e-12);
        improved = true;
        if (gain <= 1e-10 * std::max(1.0, std::abs(v))) out.converged = true;
        break;
      }
      lambda *= 10;
    }
    if (!improved) {
      out.converged = true;  // no step lowers f any more: at the minimum
      break;
    }
    if (out.converged) break;
  }
  derivatives(f, out.params, g, out.hessian);
  return out;
}

}  // namespace rotalyx::motor
