#pragma once

namespace Memory {

// Large blocks (decoded pictures, transition frames) go back to the system when they are
// freed, so that the board's resident size follows what it holds rather than the highest
// level the C library's heaps ever reached. Called once, first thing in main.
void ReturnLargeBlocksToSystem();

} // namespace Memory
