/*
 * Answers the bus calls that start, move and end a confinement or list the outputs, and sends
 * signals when it is released or the layout changes. handleMessage checks a call's path,
 * interface, member and signature before passing it on. The confinement, its holder's bus name and
 * the watcher on that name are set together in Confine and cleared together in End, which every
 * way of ending goes through.
 */
#include "kwin/service_kwin.h"

#include <core/output.h>
#include <virtualdesktops.h>
#include <workspace.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QList>
#include <QRect>
#include <QtDebug>

#include "tethra_interface.h"

namespace {

const QString BusName = QStringLiteral("org.tethra.Tethra");
const QString ObjectPath = QStringLiteral("/org/tethra/Tethra");
const QString Interface = QStringLiteral("org.tethra.Tethra1");
const QString BusyError = QStringLiteral("org.tethra.Tethra1.Error.Busy");
const QString RefusedError = QStringLiteral("org.freedesktop.DBus.Error.NotSupported");

// One row of GetMonitors: connector, x, y, width, height, primary.
struct MonitorRow {
    QString name;
    int x;
    int y;
    int width;
    int height;
    bool primary;
};

}  // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MonitorRow)

namespace {

// The order of the fields is the wire format, (siiiib), and operator>> must read them in the same
// order.
QDBusArgument& operator<<(QDBusArgument& out, const MonitorRow& row) {
    out.beginStructure();
    out << row.name << row.x << row.y << row.width << row.height << row.primary;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, MonitorRow& row) {
    in.beginStructure();
    in >> row.name >> row.x >> row.y >> row.width >> row.height >> row.primary;
    in.endStructure();
    return in;
}

// KWin 6.3 gives Output, 6.7 LogicalOutput: both have a name and a geometry.
auto PrimaryOutput() {
    const auto order = KWin::workspace()->outputOrder();
    return order.isEmpty() ? nullptr : order.first();
}

Position Origin() {
    const auto primary = PrimaryOutput();
    // Without any output the trap's coordinates are the desktop's own.
    if (!primary) {
        return Position{0, 0};
    }
    const QRect g = primary->geometry();
    return Position{g.x(), g.y()};
}

// The primary's work area: KWin 6.3 asks for a virtual desktop too, 6.7
// has one work area per output.
template <typename LogicalOutput>
QRect WorkArea(const LogicalOutput* primary) {
    const KWin::Workspace* w = KWin::workspace();
    // The test depends on the template parameter, so only the branch this KWin's clientArea
    // accepts is compiled.
    if constexpr (requires { w->clientArea(KWin::MaximizeArea, primary); }) {
        return QRectF(w->clientArea(KWin::MaximizeArea, primary)).toRect();
    } else {
        return QRectF(w->clientArea(KWin::MaximizeArea, primary, KWin::VirtualDesktopManager::self()->currentDesktop()))
            .toRect();
    }
}

// A call to the bus daemon itself, with one bus name as its argument.
QDBusMessage Call(const QString& method, const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), method);
    call << name;
    return call;
}

}  // namespace

TethraService::TethraService() {
    // Qt must know how to marshal both types before GetMonitors puts rows in a reply.
    qDBusRegisterMetaType<MonitorRow>();
    qDBusRegisterMetaType<QList<MonitorRow>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is exported before the name is taken, so a client that sees the name appear finds
    // the object there.
    if (!bus.registerVirtualObject(ObjectPath, this, QDBusConnection::SingleNode)) {
        qWarning("tethra: could not export %s on the session bus", qPrintable(ObjectPath));
    }
    owned_ = bus.registerService(BusName);
    if (!owned_) {
        qWarning("tethra: could not own %s on the session bus: %s", qPrintable(BusName),
                 qPrintable(bus.lastError().message()));
    }
    KWin::Workspace* workspace = KWin::workspace();
    connect(workspace, &KWin::Workspace::outputsChanged, this, &TethraService::LayoutChanged);
    connect(workspace, &KWin::Workspace::outputOrderChanged, this, &TethraService::LayoutChanged);
    connect(workspace, &KWin::Workspace::geometryChanged, this, &TethraService::LayoutChanged);
}

TethraService::~TethraService() {
    End();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (owned_) {
        bus.unregisterService(BusName);
    }
    bus.unregisterObject(ObjectPath);
}

QString TethraService::introspect(const QString&) const {
    return QString::fromUtf8(TethraInterfaceXml);
}

bool TethraService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    // D-Bus lets a caller leave the interface out, so an empty one is accepted.
    if (message.type() != QDBusMessage::MethodCallMessage || message.path() != ObjectPath ||
        (!message.interface().isEmpty() && message.interface() != Interface)) {
        return false;
    }
    const QString member = message.member();
    // Confine reads four arguments without counting them; this signature check is what guarantees
    // them.
    if (member == QLatin1String("Confine") && message.signature() == QLatin1String("iiii")) {
        Confine(message, connection);
    } else if (member == QLatin1String("Release") && message.signature().isEmpty()) {
        Release(message, connection);
    } else if (member == QLatin1String("GetMonitors") && message.signature().isEmpty()) {
        GetMonitors(message, connection);
    } else {
        return false;
    }
    return true;
}

void TethraService::Confine(const QDBusMessage& message, const QDBusConnection& connection) {
    const QList<QVariant> a = message.arguments();
    const TrapArea area{a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
    const QString sender = message.service();
    QDBusConnection bus(connection);
    // Another connection is refused while one holds the pointer; the holder itself calling again
    // only moves its rectangle.
    if (confinement_ && holder_ != sender) {
        AnswerBusy(message, connection);
        return;
    }
    if (confinement_) {
        MoveConfinement(*confinement_, area, Origin());
        bus.send(message.createReply());
        return;
    }
    QString why;
    confinement_ = StartConfinement(
        area, Origin(),
        [this](const QString& lost) {
            qWarning("tethra: %s", qPrintable(lost));
            ReleaseAll(QStringLiteral("device"));
        },
        why);
    // holder_ and watcher_ are not yet set, so after a failure the next caller can try afresh.
    if (!confinement_) {
        qWarning("tethra: %s", qPrintable(why));
        bus.send(message.createErrorReply(RefusedError, why));
        return;
    }
    holder_ = sender;
    watcher_ = std::make_unique<QDBusServiceWatcher>(sender, bus, QDBusServiceWatcher::WatchForUnregistration);
    connect(watcher_.get(), &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& name) {
        if (name == holder_) {
            End();
        }
    });
    // The caller may be gone already, before the watch began.
    auto* owned = new QDBusPendingCallWatcher(bus.asyncCall(Call(QStringLiteral("NameHasOwner"), sender)), this);
    connect(owned, &QDBusPendingCallWatcher::finished, this, [this, sender](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<bool> reply = *w;
        // The answer comes later, when the confinement may have ended or passed to another holder,
        // so the name is compared first. A failed query ends nothing.
        if (holder_ == sender && !reply.isError() && !reply.value()) {
            End();
        }
        w->deleteLater();
    });
    bus.send(message.createReply());
}

void TethraService::AnswerBusy(const QDBusMessage& message, const QDBusConnection& connection) {
    // The answer waits for the daemon to name the holder's process, so Qt is told not to reply by
    // itself when handleMessage returns.
    message.setDelayedReply(true);
    QDBusConnection bus(connection);
    auto* pid =
        new QDBusPendingCallWatcher(bus.asyncCall(Call(QStringLiteral("GetConnectionUnixProcessID"), holder_)), this);
    // message and bus are captured by value, since the call they came with is over when the reply
    // arrives.
    connect(pid, &QDBusPendingCallWatcher::finished, this, [message, bus](QDBusPendingCallWatcher* w) mutable {
        const QDBusPendingReply<uint> reply = *w;
        const QString text = reply.isError() ? QStringLiteral("process unknown (%1)").arg(reply.error().message())
                                             : QStringLiteral("process %1").arg(reply.value());
        bus.send(message.createErrorReply(BusyError, text));
        w->deleteLater();
    });
}

void TethraService::Release(const QDBusMessage& message, const QDBusConnection& connection) {
    // A caller that is not the holder changes nothing, yet gets the same empty reply.
    if (confinement_ && holder_ == message.service()) {
        End();
    }
    QDBusConnection(connection).send(message.createReply());
}

void TethraService::GetMonitors(const QDBusMessage& message, const QDBusConnection& connection) {
    const auto primary = PrimaryOutput();
    QList<MonitorRow> rows;
    for (const auto output : KWin::workspace()->outputs()) {
        const QRect g = output->geometry();
        rows.append(MonitorRow{output->name(), g.x(), g.y(), g.width(), g.height(), output == primary});
    }
    // With no output there is no work area to ask for, and an empty rectangle is sent.
    const QRect workArea = primary ? WorkArea(primary) : QRect();
    QDBusMessage reply = message.createReply();
    reply << QVariant::fromValue(rows) << QVariant::fromValue(workArea);
    QDBusConnection(connection).send(reply);
}

void TethraService::ReleaseAll(const QString& reason) {
    if (!confinement_) {
        return;
    }
    // The pointer is freed before the signal goes out. Release and a vanished holder call End
    // directly, so they send no Released.
    End();
    QDBusMessage released = QDBusMessage::createSignal(ObjectPath, Interface, QStringLiteral("Released"));
    released << reason;
    QDBusConnection::sessionBus().send(released);
}

void TethraService::End() {
    // EndConfinement accepts null, so End may be called when nothing is confined, as the
    // destructor does.
    EndConfinement(std::move(confinement_));
    confinement_.reset();
    watcher_.reset();
    // With the name cleared, a late NameHasOwner answer no longer matches and is ignored.
    holder_.clear();
}

void TethraService::LayoutChanged() {
    // The rectangle stays the same in the trap's coordinates and only the origin is read anew: if
    // the primary output moves from x 0 to 1920, a low edge of 100 moves on the desktop from 100
    // to 2020.
    if (confinement_) {
        MoveConfinement(*confinement_, confinement_->area, Origin());
    }
    QDBusConnection::sessionBus().send(
        QDBusMessage::createSignal(ObjectPath, Interface, QStringLiteral("MonitorsChanged")));
}
