#include "kwin/confinement_kwin.h"

#include <input.h>
#include <pointer_input.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// The benchmark's put-back-only build (cmake -DTETHRA_KWIN_CLAMP=OFF)
// leaves the devices alone, to show what the clamp adds.
#ifdef TETHRA_KWIN_PUT_BACK_ONLY
constexpr bool ClampDevices = false;
#else
constexpr bool ClampDevices = true;
#endif

// An axis without rest: at most one put-back a millisecond, since each warp
// moves the pointer out again and would otherwise keep KWin busy.
constexpr auto Pace = 1ms;

DesktopPoint Pointer() {
    const QPointF p = KWin::input()->pointer()->pos();
    return DesktopPoint{p.x(), p.y()};
}

void Warp(DesktopPoint to) {
    KWin::input()->pointer()->warp(QPointF(to.x, to.y));
}

// Warps made inside KWin (Xwayland's, a screen edge's push-back, a
// keyboard move) do not pass the devices' clamp: each position is judged
// once the event that made it is done.
void Check(Confinement& c) {
    const PutBack back = PutBackAt(c.area, c.origin, Pointer());
    if (!back.needed) {
        return;
    }
    if (!back.paced) {
        Warp(back.target);
        return;
    }
    if (!c.pace.isActive()) {
        c.pace.start();
    }
}

}  // namespace

std::unique_ptr<Confinement> StartConfinement(TrapArea area, Position origin, std::function<void(const QString&)> lost,
                                              QString& why) {
    auto c = std::make_unique<Confinement>();
    c->area = area;
    c->origin = origin;
    Confinement* self = c.get();
    c->hooks.clamp = [self](DesktopPoint to) { return ClampMotion(self->area, self->origin, to); };
    c->hooks.lost = std::move(lost);
    if (ClampDevices && !TakeDevices(c->hooks, why)) {
        return nullptr;
    }
    c->pace.setSingleShot(true);
    c->pace.setInterval(Pace);
    c->pace.setTimerType(Qt::PreciseTimer);
    QObject::connect(&c->pace, &QTimer::timeout, &c->context, [self] {
        const PutBack back = PutBackAt(self->area, self->origin, Pointer());
        if (back.needed) {
            Warp(back.target);
        }
    });
    QObject::connect(
        KWin::input(), &KWin::InputRedirection::globalPointerChanged, &c->context, [self] { Check(*self); },
        Qt::QueuedConnection);
    Check(*c);
    return c;
}

void MoveConfinement(Confinement& confinement, TrapArea area, Position origin) {
    confinement.area = area;
    confinement.origin = origin;
    Check(confinement);
}

void EndConfinement(std::unique_ptr<Confinement> confinement) {
    if (confinement) {
        confinement->pace.stop();
        GiveBackDevices(confinement->hooks);
    }
}
