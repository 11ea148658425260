/*
 * Puts a clamp between KWin's input devices and its pointer processing. Taking a device cuts
 * KWin's two direct connections, relative and absolute motion, and connects lambdas that clamp the
 * target and pass the event on; giving it back undoes both steps. The lambdas refer to the
 * DeviceHooks they were made for, so it must stay at one address while devices are taken, with its
 * clamp set beforehand.
 */
#include "kwin/device_hooks_kwin.h"

#include <config-kwin.h>
#include <core/inputdevice.h>
#include <input.h>
#include <pointer_input.h>

#include <chrono>

namespace {

using KWin::InputDevice;
using KWin::PointerInputRedirection;

QPointF ToQt(DesktopPoint p) {
    return QPointF(p.x, p.y);
}

// KWin connects each device straight to the pointer's processing; taking
// the two connections away is the test that this KWin still works so.
bool Take(DeviceHooks& hooks, InputDevice* device, QString& why) {
    PointerInputRedirection* pointer = KWin::input()->pointer();
    // disconnect returns false when there was no such connection, and this is how a KWin wired
    // differently is noticed.
    if (!QObject::disconnect(device, &InputDevice::pointerMotion, pointer, &PointerInputRedirection::processMotion)) {
        why = QStringLiteral(
                  "KWin %1 does not pass the motion of input device '%2' to the pointer as this plugin "
                  "expects; not confining")
                  .arg(QLatin1String(KWIN_PLUGIN_VERSION_STRING), device->name());
        return false;
    }
    if (!QObject::disconnect(device, &InputDevice::pointerMotionAbsolute, pointer,
                             &PointerInputRedirection::processMotionAbsolute)) {
        // The first connection is already cut and the device is not yet in hooks.taken, so
        // GiveBackDevices would not restore it; it has to be put back here.
        QObject::connect(device, &InputDevice::pointerMotion, pointer, &PointerInputRedirection::processMotion);
        why = QStringLiteral(
                  "KWin %1 does not pass the absolute motion of input device '%2' to the pointer as this "
                  "plugin expects; not confining")
                  .arg(QLatin1String(KWIN_PLUGIN_VERSION_STRING), device->name());
        return false;
    }
    DeviceHooks::Taken taken{device, {}, {}};
    taken.motion =
        QObject::connect(device, &InputDevice::pointerMotion, &hooks.context,
                         [&hooks](const QPointF& delta, const QPointF& unaccelerated, std::chrono::microseconds time,
                                  InputDevice* from) {
                             PointerInputRedirection* p = KWin::input()->pointer();
                             const QPointF at = p->pos();
                             // A relative motion is clamped by its end point, then turned back
                             // into a delta: from x 100 with a delta of 50 and a clamp that stops
                             // at 120, the pointer is given 20.
                             const QPointF to = ToQt(hooks.clamp(DesktopPoint{at.x() + delta.x(), at.y() + delta.y()}));
                             p->processMotion(to - at, unaccelerated, time, from);
                         });
    taken.absolute =
        QObject::connect(device, &InputDevice::pointerMotionAbsolute, &hooks.context,
                         [&hooks](const QPointF& position, std::chrono::microseconds time, InputDevice* from) {
                             KWin::input()->pointer()->processMotionAbsolute(
                                 ToQt(hooks.clamp(DesktopPoint{position.x(), position.y()})), time, from);
                         });
    hooks.taken.append(taken);
    return true;
}

void GiveBack(const DeviceHooks::Taken& taken) {
    // Our lambdas go before KWin's own connections return, so no motion is processed twice.
    QObject::disconnect(taken.motion);
    QObject::disconnect(taken.absolute);
    // The QPointer is null once the device has been destroyed, and then there is nothing to
    // reconnect.
    if (taken.device.isNull()) {
        return;
    }
    PointerInputRedirection* pointer = KWin::input()->pointer();
    QObject::connect(taken.device, &InputDevice::pointerMotion, pointer, &PointerInputRedirection::processMotion);
    QObject::connect(taken.device, &InputDevice::pointerMotionAbsolute, pointer,
                     &PointerInputRedirection::processMotionAbsolute);
}

}  // namespace

bool TakeDevices(DeviceHooks& hooks, QString& why) {
    for (InputDevice* device : KWin::input()->devices()) {
        if (!Take(hooks, device, why)) {
            // The devices taken earlier in the loop go back, so a failure leaves none taken.
            // hooks.added is still an empty handle here, and disconnecting it does nothing.
            GiveBackDevices(hooks);
            return false;
        }
    }
    // KWin connects a new device before it says the device was added.
    hooks.added = QObject::connect(KWin::input(), &KWin::InputRedirection::deviceAdded, &hooks.context,
                                   [&hooks](InputDevice* device) {
                                       QString lostWhy;
                                       if (!Take(hooks, device, lostWhy)) {
                                           hooks.lost(lostWhy);
                                       }
                                   });
    return true;
}

void GiveBackDevices(DeviceHooks& hooks) {
    QObject::disconnect(hooks.added);
    for (const DeviceHooks::Taken& taken : hooks.taken) {
        GiveBack(taken);
    }
    // Emptying the list lets the destructor run after an explicit call: a second pass over the
    // same entries would connect KWin's slots twice, and each motion would count double.
    hooks.taken.clear();
}

DeviceHooks::~DeviceHooks() {
    GiveBackDevices(*this);
}
