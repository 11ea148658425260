#pragma once

// What tethra makes of a request the X server reports as failed. A pointer
// barrier it refused is told in a line of its own; the removal of such a
// barrier then fails too, and says nothing new. Any other failure is
// reported as it comes, and the run goes on.
enum class FailedRequest { Other, BarrierRefused, RefusedBarrierRemoved };

// XFixes 5's requests for pointer barriers, by their number in the protocol.
inline constexpr int CreatePointerBarrierRequest = 31;
inline constexpr int DestroyPointerBarrierRequest = 32;

// majorCode and minorCode: the failed request's; xfixesOpcode: XFixes'
// major opcode on this connection (-1 without it).
FailedRequest ClassifyFailedRequest(int majorCode, int minorCode, int xfixesOpcode);
