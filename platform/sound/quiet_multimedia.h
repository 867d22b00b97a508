// Keeps Qt Multimedia's complaints off the terminal. Without a sound server or device the audio
// back end warns on every sound it prepares; the game is meant to stay silent then, so those
// warnings are dropped while every other message still reaches the handler installed before.
#pragma once

// Installs the filter once per process; later calls do nothing. Call it before the first use of
// Qt Multimedia. A message handler installed afterwards must pass messages on to the one it
// replaces, or the filter is bypassed.
void QuietMultimediaWarnings();
