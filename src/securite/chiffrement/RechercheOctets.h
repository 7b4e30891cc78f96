#pragma once
// Search of a byte sequence in a buffer.

#include "plateforme/Types.h"

// Position (from 0) of the first occurrence of the ALongueurMotif bytes of AMotif in the ALongueurBuffer
// bytes of ABuffer; -1 when absent or when the buffer is shorter than the pattern. An empty pattern is at 0.
Integer PositionOctets(const void* AMotif, Integer ALongueurMotif, const void* ABuffer, Integer ALongueurBuffer);
