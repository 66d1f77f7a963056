// Dense matrices and vectors with 1-based indexing over contiguous storage.
//
// Every numerical routine of the program indexes from 1: m(i, j) with
// 1 <= i <= rows, 1 <= j <= cols, v(i) with 1 <= i <= size. The storage is a
// single contiguous block (row-major) with no unused row or column 0, so a
// K x K matrix costs K * K doubles and rows are cache-friendly.
//
// A routine may be given an order n smaller than the allocation; it then
// touches only the leading n x n block, exactly as the algorithms expect.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace dravina {

template <typename T>
class BasicMatrix {
 public:
  BasicMatrix() = default;
  BasicMatrix(int rows, int cols, T value = T{}) { assign(rows, cols, value); }

  // Resizes and fills every element with value (previous contents are lost).
  void assign(int rows, int cols, T value = T{}) {
    assert(rows >= 0 && cols >= 0);
    rows_ = rows;
    cols_ = cols;
    data_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), value);
  }
  // Resizes without promising any contents; keeps the capacity for reuse.
  void resize(int rows, int cols) {
    assert(rows >= 0 && cols >= 0);
    rows_ = rows;
    cols_ = cols;
    data_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
  }
  void fill(T value) { data_.assign(data_.size(), value); }

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool empty() const { return data_.empty(); }

  T& operator()(int i, int j) {
    assert(i >= 1 && i <= rows_ && j >= 1 && j <= cols_);
    return data_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(cols_) +
                 static_cast<std::size_t>(j - 1)];
  }
  const T& operator()(int i, int j) const {
    assert(i >= 1 && i <= rows_ && j >= 1 && j <= cols_);
    return data_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(cols_) +
                 static_cast<std::size_t>(j - 1)];
  }

  // Pointer to element (i, 1); row i is contiguous.
  T* row(int i) { return data_.data() + static_cast<std::size_t>(i - 1) * cols_; }
  const T* row(int i) const { return data_.data() + static_cast<std::size_t>(i - 1) * cols_; }

  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }

  friend bool operator==(const BasicMatrix& a, const BasicMatrix& b) {
    return a.rows_ == b.rows_ && a.cols_ == b.cols_ && a.data_ == b.data_;
  }

 private:
  int rows_ = 0;
  int cols_ = 0;
  std::vector<T> data_;
};

template <typename T>
class BasicVector {
 public:
  BasicVector() = default;
  explicit BasicVector(int size, T value = T{}) { assign(size, value); }

  void assign(int size, T value = T{}) {
    assert(size >= 0);
    data_.assign(static_cast<std::size_t>(size), value);
  }
  void resize(int size) {
    assert(size >= 0);
    data_.resize(static_cast<std::size_t>(size));
  }
  void fill(T value) { data_.assign(data_.size(), value); }

  int size() const { return static_cast<int>(data_.size()); }
  bool empty() const { return data_.empty(); }

  T& operator()(int i) {
    assert(i >= 1 && i <= size());
    return data_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    assert(i >= 1 && i <= size());
    return data_[static_cast<std::size_t>(i - 1)];
  }

  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }

  friend bool operator==(const BasicVector& a, const BasicVector& b) { return a.data_ == b.data_; }

 private:
  std::vector<T> data_;
};

// Square (K x K) and rectangular (K x D, N x P) real matrices share one type.
using Matrix = BasicMatrix<double>;
using IMatrix = BasicMatrix<int>;
using Vector = BasicVector<double>;
using IVector = BasicVector<int>;

}  // namespace dravina
