#pragma once

namespace files {

// GStreamer's ORC compiles its fast inner loops at run time into a buffer mapped from a
// file it makes in $XDG_RUNTIME_DIR, or else in $HOME. Writing a page of that file that the
// disk has no room for raises SIGBUS: a student with a full home and no runtime folder of
// their own (sudo -u, su, a bare ssh session) would lose the program at the first clip.
// When the user has no runtime folder and chose nothing for ORC, this gives the process a
// private one on a file system with room (0700, the user's own, the same for every start),
// or else has ORC run its plain C loops, which need no such buffer. Call first thing in
// main, before any thread.
void prepareCodeBuffers();

} // namespace files
