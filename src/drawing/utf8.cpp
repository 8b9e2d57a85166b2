#include "drawing/utf8.h"

namespace drawing {
namespace {

constexpr uint8_t kContinuationMask = 0xC0;
constexpr uint8_t kContinuationTag = 0x80;
constexpr uint8_t kContinuationBits = 0x3F;
constexpr int kBitsPerContinuation = 6;

constexpr uint32_t kFirstTwoByte = 0x80;
constexpr uint32_t kFirstThreeByte = 0x800;
constexpr uint32_t kFirstFourByte = 0x10000;
constexpr uint32_t kFirstSurrogate = 0xD800;
constexpr uint32_t kLastSurrogate = 0xDFFF;
constexpr uint32_t kLastCodePoint = 0x10FFFF;

// The lead bytes as the encoding defines them: the bits that identify the
// form, and how many continuation bytes follow.
struct LeadForm {
  uint8_t mask;
  uint8_t tag;
  int continuations;
};
constexpr LeadForm kLeadForms[] = {
    {0x80, 0x00, 0},
    {0xE0, 0xC0, 1},
    {0xF0, 0xE0, 2},
    {0xF8, 0xF0, 3},
};

struct Lead {
  int continuations;
  uint32_t bits;
};

// -1 continuations for a byte that cannot lead.
Lead lead(uint8_t byte) {
  for (const LeadForm &form : kLeadForms) {
    if ((byte & form.mask) == form.tag) {
      return {form.continuations, static_cast<uint32_t>(byte & static_cast<uint8_t>(~form.mask))};
    }
  }
  return {-1, 0};
}

bool wellFormed(uint32_t value, int continuations) {
  static constexpr uint32_t kShortest[] = {0, kFirstTwoByte, kFirstThreeByte, kFirstFourByte};
  if (value < kShortest[continuations]) return false;
  if (value >= kFirstSurrogate && value <= kLastSurrogate) return false;
  return value <= kLastCodePoint;
}

}  // namespace

uint32_t nextCodePoint(const char *&text) {
  const auto *bytes = reinterpret_cast<const uint8_t *>(text);
  const Lead first = lead(bytes[0]);
  if (first.continuations < 0) {
    ++text;
    return kMalformedByte;
  }
  uint32_t value = first.bits;
  for (int i = 1; i <= first.continuations; ++i) {
    // A zero byte is no continuation, so a cut-off sequence stops here.
    if ((bytes[i] & kContinuationMask) != kContinuationTag) {
      ++text;
      return kMalformedByte;
    }
    value = value << kBitsPerContinuation | (bytes[i] & kContinuationBits);
  }
  if (!wellFormed(value, first.continuations)) {
    ++text;
    return kMalformedByte;
  }
  text += first.continuations + 1;
  return value;
}

}  // namespace drawing
