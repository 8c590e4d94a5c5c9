#pragma once
// Arrays with a lower bound of their own (most of the program's tables start at 1,
// some at 0 with row 0 for totals). Every index is checked: a bad one is a
// Subscript error, never a stray read or write.
#include "platform/vb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Bounds an array can take: at most 100 million elements, and the bound below
// the first and the one past the last still ints, so that a loop that runs
// through the array and steps once past it never overflows.
constexpr bool Bounds_Fit(long long lower, long long upper) {
  return upper >= lower - 1 && upper - lower + 1 <= 100'000'000 && lower > INT32_MIN && upper < INT32_MAX;
}

template <class T>
class VbArray {
 public:
  VbArray() = default;
  VbArray(int lower, int upper) { ReDim(lower, upper); }

  // An array with no elements reports LBound lower and UBound lower - 1.
  int LBound() const { return lower_; }
  int UBound() const { return static_cast<int>(lower_ + static_cast<long long>(items_.size()) - 1); }
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  bool Allocated() const { return allocated_; }

  void ReDim(int lower, int upper) {
    Check_Bounds(lower, upper);
    lower_ = lower;
    items_.assign(static_cast<std::size_t>(static_cast<long long>(upper) - lower + 1), T{});
    allocated_ = true;
  }
  // Keeps the elements that stay inside the new bounds; the lower bound stays.
  void ReDim_Preserve(int upper) {
    Check_Bounds(lower_, upper);
    items_.resize(static_cast<std::size_t>(static_cast<long long>(upper) - lower_ + 1));
    allocated_ = true;
  }
  void Erase() {
    items_.clear();
    lower_ = 0;
    allocated_ = false;
  }

  bool In_Range(long long index) const { return index >= lower_ && index <= UBound(); }

  T& operator[](long long index) { return items_[Offset(index)]; }
  const T& operator[](long long index) const { return items_[Offset(index)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  const std::vector<T>& Items() const { return items_; }
  void Push_Back(const T& value) {
    allocated_ = true;
    items_.push_back(value);
  }

  bool operator==(const VbArray& other) const = default;

 private:
  static void Check_Bounds(long long lower, long long upper) {
    if (!Bounds_Fit(lower, upper)) throw VbError(VbError::Subscript, "Subscript out of range");
  }
  std::size_t Offset(long long index) const {
    if (!In_Range(index)) throw VbError(VbError::Subscript, "Subscript out of range: " + std::to_string(index));
    return static_cast<std::size_t>(index - lower_);
  }

  int lower_ = 0;
  bool allocated_ = false;
  std::vector<T> items_;
};

// A two-dimensional array with its own bounds per dimension; elements are kept
// with the first index running fastest, as the stored records hold them.
template <class T>
class VbArray2 {
 public:
  VbArray2() = default;
  VbArray2(int lower1, int upper1, int lower2, int upper2) { ReDim(lower1, upper1, lower2, upper2); }

  void ReDim(int lower1, int upper1, int lower2, int upper2) {
    if (!Bounds_Fit(lower1, upper1) || !Bounds_Fit(lower2, upper2)) throw VbError(VbError::Subscript, "Subscript out of range");
    const long long n1 = static_cast<long long>(upper1) - lower1 + 1, n2 = static_cast<long long>(upper2) - lower2 + 1;
    if (n1 * n2 > 100'000'000) throw VbError(VbError::Subscript, "Subscript out of range");
    l1_ = lower1; l2_ = lower2; n1_ = static_cast<int>(n1); n2_ = static_cast<int>(n2);
    items_.assign(static_cast<std::size_t>(n1 * n2), T{});
    allocated_ = true;
  }
  int LBound(int dim) const { return dim == 1 ? l1_ : l2_; }
  int UBound(int dim) const { return dim == 1 ? l1_ + n1_ - 1 : l2_ + n2_ - 1; }
  int Count(int dim) const { return dim == 1 ? n1_ : n2_; }
  bool Allocated() const { return allocated_; }

  T& operator()(long long i, long long j) { return items_[Offset(i, j)]; }
  const T& operator()(long long i, long long j) const { return items_[Offset(i, j)]; }

  std::vector<T>& Items() { return items_; }
  const std::vector<T>& Items() const { return items_; }
  bool operator==(const VbArray2& other) const = default;

 private:
  std::size_t Offset(long long i, long long j) const {
    if (i < l1_ || i >= l1_ + n1_ || j < l2_ || j >= l2_ + n2_) throw VbError(VbError::Subscript, "Subscript out of range");
    return static_cast<std::size_t>((j - l2_) * n1_ + (i - l1_));
  }
  int l1_ = 0, l2_ = 0, n1_ = 0, n2_ = 0;
  bool allocated_ = false;
  std::vector<T> items_;
};

}  // namespace platform
