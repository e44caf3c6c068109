#pragma once
// Qt's raster engine spreads large fills, conversions and image draws over
// its global thread pool and waits for the pieces. A pool thread that cannot
// be started (a limit on processes or on address space) leaves such a paint
// waiting for ever. The pool's threads are therefore started once, while
// the program starts, and kept: a paint later never needs a new one.
namespace platform {

// Starts the global pool's threads (at most a few, small stacks), as many
// as are not running yet, and keeps them for the life of the program; what
// cannot be started is left to those that could.
void StartPaintThreads();

}  // namespace platform
