#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

#include "geometry.h"
#include "kwin/device_hooks_kwin.h"

// One confinement inside KWin: every device's motion clamped to the
// rectangle, and the rule's put-back for a pointer that is outside all the
// same (outside when it began, moved by a warp KWin makes itself, or past
// an axis without rest, where it goes to and fro at the pace of a timer).
struct Confinement {
    TrapArea area;
    // The primary output's top-left on the desktop: the trap's 0 0.
    Position origin;
    DeviceHooks hooks;
    QTimer pace;
    QObject context;
};

// Starts one; null, with why in a line, when the devices cannot be taken.
// lost is told when a device added later cannot be: the confinement no
// longer holds.
std::unique_ptr<Confinement> StartConfinement(TrapArea area, Position origin, std::function<void(const QString&)> lost,
                                              QString& why);

// A new rectangle, or the primary output moved.
void MoveConfinement(Confinement& confinement, TrapArea area, Position origin);

// Gives the devices back; the pointer is free once this returns.
void EndConfinement(std::unique_ptr<Confinement> confinement);
