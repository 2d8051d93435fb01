// Square matrices and vectors indexed from 1, as the analysis numbers things.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace truss {

class Matrix {
 public:
  Matrix() = default;
  explicit Matrix(int n) : n_(n), a_(static_cast<std::size_t>(n) * n, 0.0) {}
  int Size() const { return n_; }
  double& operator()(int row, int col) {
    assert(row >= 1 && row <= n_ && col >= 1 && col <= n_);
    return a_[static_cast<std::size_t>(row - 1) * n_ + (col - 1)];
  }
  double operator()(int row, int col) const {
    assert(row >= 1 && row <= n_ && col >= 1 && col <= n_);
    return a_[static_cast<std::size_t>(row - 1) * n_ + (col - 1)];
  }

 private:
  int n_ = 0;
  std::vector<double> a_;
};

template <typename T>
class Vector {
 public:
  Vector() = default;
  explicit Vector(int n, T fill = T{}) : v_(static_cast<std::size_t>(n), fill) {}
  int Size() const { return static_cast<int>(v_.size()); }
  T& operator()(int i) {
    assert(i >= 1 && i <= Size());
    return v_[static_cast<std::size_t>(i - 1)];
  }
  T operator()(int i) const {
    assert(i >= 1 && i <= Size());
    return v_[static_cast<std::size_t>(i - 1)];
  }
  // Entry i at index i - 1.
  std::vector<T>& Values() { return v_; }
  const std::vector<T>& Values() const { return v_; }

 private:
  std::vector<T> v_;
};

using PivotRecord = Vector<std::int16_t>;

}  // namespace truss
