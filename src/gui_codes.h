// The codes the drawing calls take: rotations, mirror modes, dot and line
// styles, fills; and the drawing coordinates' 16-bit range.
#ifndef GUI_CODES_H
#define GUI_CODES_H

#include <stdint.h>

namespace gui {

// Drawing coordinates are 16-bit: sums and differences wrap modulo this.
constexpr uint32_t kCoordinateRange = 65536;
constexpr uint16_t kLastCoordinate = 65535;

constexpr uint16_t kBlack = 0;

constexpr uint16_t kRotate0 = 0;
constexpr uint16_t kRotate90 = 90;
constexpr uint16_t kRotate180 = 180;
constexpr uint16_t kRotate270 = 270;

constexpr uint16_t kMirrorNone = 0;
constexpr uint16_t kMirrorX = 1;
constexpr uint16_t kMirrorY = 2;
constexpr uint16_t kMirrorBoth = 3;

constexpr uint32_t kCentredDot = 1;
constexpr uint32_t kSolidLine = 0;
constexpr uint32_t kDottedLine = 1;
constexpr int32_t kDottedLineSpacing = 3;
constexpr uint32_t kOutline = 0;
constexpr uint32_t kFilled = 1;

}  // namespace gui

#endif
