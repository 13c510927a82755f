// Least-squares polynomial of the smoothed speed over time. The normal
// equations are ill-conditioned at degree 5: f, the back substitution sums and
// the coefficients are held as Single exactly where stored fits had them, or
// the coefficients drift by parts in a thousand.
#include <cmath>
#include <string>
#include <utility>

#include "calc/chain.h"
#include "calc/messages.h"
#include "calc/single.h"

namespace rotalyx {

using calc_detail::divisionError;
using calc_detail::integerPower;
using calc_detail::toSingle;

std::optional<int> FitPolynomial(const std::array<float, kArraySize>& x,
                                 const std::array<float, kArraySize>& y, int n, int degree,
                                 std::array<float, 8>& coefficients) {
  constexpr int kOverflow = calc_text::kErrOverflow;
  if (degree < 0 || degree + 1 >= static_cast<int>(coefficients.size())) return calc_text::kErrSubscript;
  if (n < 0 || n > kArraySize - 1) return calc_text::kErrSubscript;
  const int d = degree;
  const int m = d + 1;
  double S[31] = {};
  double T[16] = {};
  double A[16][16] = {};

  for (int k = 0; k <= 2 * d; ++k) {
    double s = 0;
    for (int i = 1; i <= n; ++i) s += integerPower(static_cast<double>(x[i]), k);
    if (!std::isfinite(s)) return kOverflow;
    S[k] = s;
  }
  for (int k = 1; k <= m; ++k) {
    double s = 0;
    for (int i = 1; i <= n; ++i)
      s += integerPower(static_cast<double>(x[i]), k - 1) * static_cast<double>(y[i]);
    if (!std::isfinite(s)) return kOverflow;
    T[k] = s;
  }
  for (int r = 1; r <= m; ++r)
    for (int c = 1; c <= m; ++c) A[r][c] = S[r + c - 2];

  for (int k = 1; k <= d; ++k) {
    int p = k;
    for (int row = k + 1; row <= m; ++row)
      if (std::fabs(A[row][k]) > std::fabs(A[p][k])) p = row;  // ties keep the upper row
    if (p != k) {
      for (int c = k; c <= m; ++c) std::swap(A[k][c], A[p][c]);
      std::swap(T[k], T[p]);
    }
    for (int i = k + 1; i <= m; ++i) {
      if (A[k][k] == 0) return divisionError(A[i][k]);
      float f = 0;
      if (!toSingle(A[i][k] / A[k][k], f)) return kOverflow;
      A[i][k] = 0;
      for (int j = k + 1; j <= m; ++j) {
        A[i][j] = A[i][j] - static_cast<double>(f) * A[k][j];
        if (!std::isfinite(A[i][j])) return kOverflow;
      }
      T[i] = T[i] - static_cast<double>(f) * T[k];
      if (!std::isfinite(T[i])) return kOverflow;
    }
  }

  if (A[m][m] == 0) return divisionError(T[m]);
  if (!toSingle(T[m] / A[m][m], coefficients[m])) return kOverflow;
  for (int i = d; i >= 1; --i) {
    float s = 0;
    for (int j = i + 1; j <= m; ++j)
      if (!toSingle(static_cast<double>(s) + A[i][j] * static_cast<double>(coefficients[j]), s))
        return kOverflow;
    if (A[i][i] == 0) return divisionError(T[i] - s);
    if (!toSingle((T[i] - static_cast<double>(s)) / A[i][i], coefficients[i])) return kOverflow;
  }
  return std::nullopt;
}

std::optional<Message> FitRpmPolynomial(TestArrays& a) {
  std::optional<int> error = FitPolynomial(a.rpmTime, a.rpmSmoothed, calc_detail::pairCount(a.sampleCount),
                                           fitDegree, a.rpmCoefficients);
  if (!error) return std::nullopt;
  return Message{
      calc_text::kFitErrorTitle,
      std::string(calc_text::kFitErrorPrefix) + std::to_string(*error) + "\n" + calc_text::kFitErrorHint,
      MessageIcon::Information};
}

}  // namespace rotalyx
