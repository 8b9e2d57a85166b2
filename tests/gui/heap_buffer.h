// A frame buffer of exactly its size on the heap, so that the sanitizers see a
// read or write past its end (a vector may hold more than its size, and guard
// bytes would hide the overrun).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace tests {

class HeapBuffer {
 public:
  explicit HeapBuffer(size_t size, uint8_t fill = 0) : size_(size), bytes_(new uint8_t[size]) {
    this->fill(fill);
  }
  HeapBuffer(const HeapBuffer &other) : HeapBuffer(other.size_) {
    std::copy_n(other.data(), size_, data());
  }
  HeapBuffer &operator=(HeapBuffer other) {
    std::swap(size_, other.size_);
    std::swap(bytes_, other.bytes_);
    return *this;
  }

  uint8_t *data() { return bytes_.get(); }
  const uint8_t *data() const { return bytes_.get(); }
  size_t size() const { return size_; }
  uint8_t &operator[](size_t i) { return bytes_[i]; }
  uint8_t operator[](size_t i) const { return bytes_[i]; }
  void fill(uint8_t value) { std::fill_n(data(), size_, value); }
  std::vector<uint8_t> bytes() const { return {data(), data() + size_}; }

  friend bool operator==(const HeapBuffer &a, const HeapBuffer &b) {
    return a.size_ == b.size_ && std::equal(a.data(), a.data() + a.size_, b.data());
  }
  friend bool operator!=(const HeapBuffer &a, const HeapBuffer &b) { return !(a == b); }
  friend std::ostream &operator<<(std::ostream &out, const HeapBuffer &b) {
    return out << b.size_ << " bytes";
  }

 private:
  size_t size_;
  std::unique_ptr<uint8_t[]> bytes_;
};

}  // namespace tests
