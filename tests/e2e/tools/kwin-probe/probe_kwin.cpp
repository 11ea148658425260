// Tethra's test probe inside KWin: the pointer read (its pixel), moved by
// relative and absolute motion of input devices of its own (added to KWin
// as any device is, so their motion takes the path a mouse's or a tablet's
// does) and by KWin's own warp, keys pressed on its keyboard, and a record
// of every position KWin gave the pointer.
#include <core/inputdevice.h>
#include <input.h>
#include <plugin.h>
#include <pointer_input.h>

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QStringList>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A run of a suite sees some hundred thousand positions; past this the
// oldest are dropped rather than let KWin grow without bound.
constexpr qsizetype RecordLimit = 2000000;

std::chrono::microseconds Now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

class ProbeDevice : public KWin::InputDevice {
public:
    explicit ProbeDevice(QString name) : name_(std::move(name)) {}
    QString name() const override { return name_; }
    bool isEnabled() const override { return true; }
    void setEnabled(bool) override {}
    bool isKeyboard() const override { return true; }
    bool isPointer() const override { return true; }
    bool isTouchpad() const override { return false; }
    bool isTouch() const override { return false; }
    bool isTabletTool() const override { return false; }
    bool isTabletPad() const override { return false; }
    bool isTabletModeSwitch() const override { return false; }
    bool isLidSwitch() const override { return false; }

private:
    QString name_;
};

QPoint Pixel(const QPointF& p) {
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

// Linux input key codes of the keys the tests press, by their X keysym names.
const QMap<QString, quint32> KeyCodes = {
    {QStringLiteral("Control_L"), 29}, {QStringLiteral("Alt_L"), 56},    {QStringLiteral("Shift_L"), 42},
    {QStringLiteral("BackSpace"), 14}, {QStringLiteral("Super_L"), 125}, {QStringLiteral("a"), 30},
};

class Probe : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tethra.Probe1")

public:
    Probe() {
        qDBusRegisterMetaType<QList<QPoint>>();
        AddPointer();
        connect(KWin::input(), &KWin::InputRedirection::globalPointerChanged, this, [this](const QPointF& p) {
            if (record_.size() >= RecordLimit) {
                record_.remove(0, RecordLimit / 2);
            }
            record_.append(Pixel(p));
        });
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.registerObject(QStringLiteral("/org/tethra/Probe"), this, QDBusConnection::ExportAllSlots);
        bus.registerService(QStringLiteral("org.tethra.Probe"));
    }

    ~Probe() override {
        QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.tethra.Probe"));
        for (const auto& device : devices_) {
            KWin::input()->removeInputDevice(device.get());
        }
    }

public Q_SLOTS:
    int Pointer(int& y) {
        const QPoint p = Pixel(KWin::input()->pointer()->pos());
        y = p.y();
        return p.x();
    }

    void MoveRelative(double dx, double dy) {
        KWin::InputDevice* d = devices_.back().get();
        Q_EMIT d->pointerMotion(QPointF(dx, dy), QPointF(dx, dy), Now(), d);
        Q_EMIT d->pointerFrame(d);
    }

    void MoveAbsolute(double x, double y) {
        KWin::InputDevice* d = devices_.back().get();
        Q_EMIT d->pointerMotionAbsolute(QPointF(x, y), Now(), d);
        Q_EMIT d->pointerFrame(d);
    }

    // KWin's own warp, as Xwayland's warp emulation and screen edges make.
    void Warp(int x, int y) { KWin::input()->pointer()->warp(QPointF(x, y)); }

    // A new input device, which later motions come from.
    uint AddPointer() {
        devices_.push_back(std::make_unique<ProbeDevice>(QStringLiteral("tethra probe %1").arg(devices_.size())));
        KWin::input()->addInputDevice(devices_.back().get());
        return static_cast<uint>(devices_.size() - 1);
    }

    // Cuts the newest device off the pointer's processing, or joins it again,
    // as a KWin that passes motion otherwise would have it: the plugin must
    // then refuse to confine.
    void CutNewestDevice(bool cut) {
        KWin::InputDevice* d = devices_.back().get();
        KWin::PointerInputRedirection* pointer = KWin::input()->pointer();
        if (cut) {
            QObject::disconnect(d, &KWin::InputDevice::pointerMotion, pointer,
                                &KWin::PointerInputRedirection::processMotion);
        } else {
            QObject::connect(d, &KWin::InputDevice::pointerMotion, pointer,
                             &KWin::PointerInputRedirection::processMotion);
        }
    }

    // Presses the keys in order and releases them in the reverse one.
    void PressKeys(const QStringList& keys) {
        KWin::InputDevice* d = devices_.back().get();
        for (const QString& key : keys) {
            Q_EMIT d->keyChanged(KeyCodes.value(key), KWin::KeyboardKeyState::Pressed, Now(), d);
        }
        for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
            Q_EMIT d->keyChanged(KeyCodes.value(*key), KWin::KeyboardKeyState::Released, Now(), d);
        }
    }

    void ClearRecord() { record_.clear(); }

    uint SeenOutside(int left, int top, int right, int bottom, uint& seen, QPoint& first) {
        uint outside = 0;
        for (const QPoint& p : record_) {
            if (p.x() < left || p.x() > right || p.y() < top || p.y() > bottom) {
                if (outside == 0) {
                    first = p;
                }
                ++outside;
            }
        }
        seen = static_cast<uint>(record_.size());
        return outside;
    }

    QList<QPoint> RecordedPositions(uint last) {
        return record_.mid(std::max<qsizetype>(0, record_.size() - static_cast<qsizetype>(last)));
    }

    // KWin has no start-up overview; the same calls as GNOME's probe.
    bool OverviewVisible() { return false; }
    void HideOverview() {}

private:
    std::vector<std::unique_ptr<ProbeDevice>> devices_;
    QList<QPoint> record_;
};

class ProbePlugin : public KWin::Plugin {
    Probe probe_;
};

}  // namespace

class ProbePluginFactory : public KWin::PluginFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginFactory_iid FILE "metadata.json")
    Q_INTERFACES(KWin::PluginFactory)

public:
    std::unique_ptr<KWin::Plugin> create() const override { return std::make_unique<ProbePlugin>(); }
};

#include "probe_kwin.moc"
