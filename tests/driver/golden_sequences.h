// What the panel must receive for each controller sequence, written out from
// the controller's command table (see wire_view.h for the tokens).
#pragma once

namespace tests {

constexpr const char *kFullInitGolden =
    "reset busy C12 busy "
    "C01 DF9 D00 D00 "  // 250 gate lines, default scan
    "C11 D01 "          // X increasing, Y decreasing
    "C44 D00 D0F "
    "C45 DF9 D00 D00 D00 "
    "C3C D05 "
    "C21 D00 D80 "
    "C18 D80 "
    "C4E D00 "
    "C4F DF9 D00 "
    "busy";

constexpr const char *kGuiInitGolden =
    "reset busy C12 busy "
    "C01 DF9 D00 D00 "
    "C11 D01 "
    "C44 D00 D0F "
    "C45 DF9 D00 D00 D00 "
    "C3C D05 "
    "C18 D80 "
    "C4E D00 "
    "C4F DF9 D00 "
    "busy";

constexpr const char *kFastInitGolden =
    "reset C12 busy "
    "C18 D80 "
    "C22 DB1 C20 busy "
    "C1A D64 D00 "
    "C22 D91 C20 busy "
    // The full frame's addressing, so that a frame lands as after the GUI initialisation.
    "C01 DF9 D00 D00 "
    "C11 D01 "
    "C44 D00 D0F "
    "C45 DF9 D00 D00 D00 "
    "C4E D00 "
    "C4F DF9 D00";

constexpr const char *kWhiteFrameGolden = "C24 DFF*4000 C22 DF7 C20 busy";

constexpr const char *kDeepSleepGolden = "C10 D01";

constexpr const char *kWriteBaseMapGolden =
    "reset busy "
    "C11 D01 "
    "C44 D00 D0F "
    "C45 DF9 D00 D00 D00 "
    "C4E D00 "
    "C4F DF9 D00 "
    "C26 frame";

}  // namespace tests
