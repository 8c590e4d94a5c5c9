#pragma once
// Sets one of the gap screen's busy flags for a scope and puts back the value
// it found, on every way out.
#include <cstdint>

class Flag_Scope {
 public:
  Flag_Scope(std::int16_t& flag, std::int16_t value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~Flag_Scope() { flag_ = saved_; }
  Flag_Scope(const Flag_Scope&) = delete;
  Flag_Scope& operator=(const Flag_Scope&) = delete;

 private:
  std::int16_t& flag_;
  std::int16_t saved_;
};
