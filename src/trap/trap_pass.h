#pragma once

// src/trap/: the confinement rule and the pass of the trap worker around it.
// Portable, including only the standard library and other portable files:
// confinement.*, which both programs use, and trap_pass.h and stack_size.h,
// which only tethra.exe's worker thread needs (and the native tests, which
// hold the pass to its rules). Win32, tethra.exe's only:
// trap_worker_win32.*, the worker thread on the live pointer, which may
// include <windows.h>.

#include "geometry.h"
#include "trap/confinement.h"

// One pass of the trap worker: read the pointer, apply the rule, move the
// pointer only when the rule changed the position, then serve the thread's
// queue or pause. The platform supplies the pointer and the queue:
//   void ReadPointer(Position& p)   leaves p as it was when the read fails
//   void MovePointer(Position q)
//   bool TakeMessage()              takes at most one waiting message
//   void HandleMessage()            translates and dispatches it
//   void Pause()                    waits before the next pass: 1 ms in
//                                   tethra.exe; on X11 until an event comes
//                                   or 1 ms to 50 ms have passed
// The same code runs in tethra.exe with the Win32 calls and in the native
// tests with a recording stand-in. tethra on X11 has a pass of its own
// (src/linux/x11/x11_run.h) around the same rule, which takes every
// queued event for one reading of the pointer.
template <typename Platform>
void RunTrapPass(const TrapArea& area, Position& read, Platform& platform) {
    platform.ReadPointer(read);
    const Position target = ConfinePoint(area, read);
    // Compare positions rather than asking whether a correction was made: a
    // correction that wraps around can land on the position read.
    if (!(target == read)) {
        platform.MovePointer(target);
    }
    if (platform.TakeMessage()) {
        platform.HandleMessage();
    } else {
        platform.Pause();
    }
}
