// The demonstration screen as the emulator's picture of the glass shows it,
// for the README and for the test that keeps that picture current.
#pragma once

#include "png_file.h"

namespace tools::demo_picture {

// Runs the demo script on a fresh emulated panel (instant pacing, no output
// files) and renders the glass after its second refresh at the README's
// scale; an empty picture if the script did not refresh three times.
support::GrayPicture demoScreenPicture();

}  // namespace tools::demo_picture
