#pragma once

namespace platform {

// Uncompressed 8-bit AVI clips carry a palette that GStreamer's AVI reader hands on only
// with bottom-up pictures, and always with a transparent alpha (a palette's fourth byte is
// reserved, zero). Without the palette the converter drops every frame and the video stays
// black, with no error. This mends such streams as they leave the reader: every frame gets
// the clip's palette, opaque. Safe to call more than once; acts on every player of the
// process.
void mendPalettedVideo();

} // namespace platform
