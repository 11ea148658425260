#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QObject>
#include <QString>

#include <memory>

#include "kwin/confinement_kwin.h"

// The plugin's service on the session bus, the same as GNOME's extension
// offers (org.tethra.Tethra at /org/tethra/Tethra, interface
// org.tethra.Tethra1, whose XML the build takes from the extension's
// folder): one confinement at a time, held by one bus connection and ended
// the moment that connection goes; the outputs as KWin names them.
class TethraService : public QDBusVirtualObject {
    Q_OBJECT

public:
    TethraService();
    ~TethraService() override;
    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    // The key combination: every confinement ends, and the holder is told.
    void ReleaseAll(const QString& reason);

private:
    void Confine(const QDBusMessage& message, const QDBusConnection& connection);
    void Release(const QDBusMessage& message, const QDBusConnection& connection);
    void GetMonitors(const QDBusMessage& message, const QDBusConnection& connection);
    void AnswerBusy(const QDBusMessage& message, const QDBusConnection& connection);
    void End();
    void LayoutChanged();

    QString holder_;
    std::unique_ptr<Confinement> confinement_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
    bool owned_ = false;
};
