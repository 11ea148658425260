#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "kwin/pointer_clamp.h"

namespace KWin {
class InputDevice;
}

// Each input device's motion taken from KWin on its way to the pointer
// (PointerInputRedirection), its target clamped, and passed on: a pointer
// moved by a device never goes where the clamp says no, not even for one
// event, as a filter after KWin's own motion handling would let it. The
// unaccelerated delta, which games read, goes on as it came.
struct DeviceHooks {
    // Whatever is still taken goes back: KWin never keeps a device cut off.
    ~DeviceHooks();
    // Where a motion towards the point is to end.
    std::function<DesktopPoint(DesktopPoint)> clamp;
    // A device added later whose motion could not be taken.
    std::function<void(const QString&)> lost;
    struct Taken {
        QPointer<KWin::InputDevice> device;
        QMetaObject::Connection motion;
        QMetaObject::Connection absolute;
    };
    QList<Taken> taken;
    QMetaObject::Connection added;
    // Owns the lambdas' connections.
    QObject context;
};

// Takes every device's motion, and each new device's as it is added. False,
// with why in a line and nothing taken, when a device's motion does not reach
// the pointer the way this plugin was built for (another KWin).
bool TakeDevices(DeviceHooks& hooks, QString& why);

// Gives every device's motion back to the pointer, as KWin had it.
void GiveBackDevices(DeviceHooks& hooks);
