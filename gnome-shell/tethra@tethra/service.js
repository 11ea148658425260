// The extension's service on the session bus: one confinement at a time,
// held by one bus connection and ended the moment that connection goes;
// the monitors as mutter names them; the key combination that ends every
// confinement.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';

import { Confinement } from './confinement.js';
import * as Decisions from './decisions.js';

const BUS_NAME = 'org.tethra.Tethra';
const OBJECT_PATH = '/org/tethra/Tethra';
const INTERFACE = 'org.tethra.Tethra1';
const BUSY_ERROR = 'org.tethra.Tethra1.Error.Busy';
// Bound by nothing in GNOME 43 (its window manager, shell, mutter and media
// key settings): the way out when the stop window is out of reach.
const RELEASE_ACCELERATOR = '<Control><Alt><Shift>BackSpace';

function busCall(name, path, iface, method, parameters, replyType) {
    return new Promise((resolve, reject) => {
        Gio.DBus.session.call(name, path, iface, method, parameters, new GLib.VariantType(replyType),
            Gio.DBusCallFlags.NONE, -1, null, (connection, result) => {
                try {
                    resolve(connection.call_finish(result).deepUnpack());
                } catch (e) {
                    reject(e);
                }
            });
    });
}

function processOf(uniqueName) {
    return busCall('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
        'GetConnectionUnixProcessID', new GLib.Variant('(s)', [uniqueName]), '(u)').then(([pid]) => pid);
}

// Connector names come from mutter's display configuration, on the same bus.
function connectors() {
    return busCall('org.gnome.Mutter.DisplayConfig', '/org/gnome/Mutter/DisplayConfig',
        'org.gnome.Mutter.DisplayConfig', 'GetCurrentState', null, '(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})')
        .then(([, monitors]) => monitors.map(([[connector]]) => connector));
}

function currentLayout(Main) {
    const monitors = Main.layoutManager.monitors;
    return Decisions.layoutOf(monitors, Main.layoutManager.primaryIndex);
}

// The shell's objects come from the entry, which finds them where its
// version keeps them: shell holds Main, Clutter, Meta and Shell.
export class Service {
    constructor(folder, shell) {
        this._shell = shell;
        const { Main } = shell;
        const [, xml] = GLib.file_get_contents(GLib.build_filenamev([folder, `${INTERFACE}.xml`]));
        this._holder = null;
        this._exported = Gio.DBusExportedObject.wrapJSObject(new TextDecoder().decode(xml), this);
        this._exported.export(Gio.DBus.session, OBJECT_PATH);
        this._monitorsId = Main.layoutManager.connect('monitors-changed', () => this._monitorsChanged());
        this._workAreasId = global.display.connect('workareas-changed', () => this._emit('MonitorsChanged', null));
        this._grabKey();
        this._nameId = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME, Gio.BusNameOwnerFlags.NONE,
            null, null);
    }

    destroy() {
        const { Main } = this._shell;
        Gio.bus_unown_name(this._nameId);
        this._ungrabKey();
        Main.layoutManager.disconnect(this._monitorsId);
        global.display.disconnect(this._workAreasId);
        this._end();
        this._exported.unexport();
    }

    _emit(name, parameters) {
        this._exported.emit_signal(name, parameters);
    }

    _grabKey() {
        const { Main, Meta, Shell } = this._shell;
        this._action = global.display.grab_accelerator(RELEASE_ACCELERATOR, Meta.KeyBindingFlags.NONE);
        if (this._action === Meta.KeyBindingAction.NONE) {
            log(`tethra: could not bind ${RELEASE_ACCELERATOR}; the stop window alone ends a confinement`);
            return;
        }
        this._binding = Meta.external_binding_name_for_action(this._action);
        Main.wm.allowKeybinding(this._binding, Shell.ActionMode.ALL);
        this._keyId = global.display.connect('accelerator-activated', (display, action) => {
            if (action === this._action && this._holder !== null) {
                this._end();
                this._emit('Released', new GLib.Variant('(s)', ['key']));
            }
        });
    }

    _ungrabKey() {
        const { Main, Meta, Shell } = this._shell;
        if (this._action === Meta.KeyBindingAction.NONE)
            return;
        global.display.disconnect(this._keyId);
        Main.wm.allowKeybinding(this._binding, Shell.ActionMode.NONE);
        global.display.ungrab_accelerator(this._action);
    }

    _monitorsChanged() {
        if (this._holder !== null)
            this._holder.confinement.setLayout(currentLayout(this._shell.Main));
        this._emit('MonitorsChanged', null);
    }

    _end() {
        const holder = this._holder;
        if (holder === null)
            return;
        this._holder = null;
        Gio.bus_unwatch_name(holder.watchId);
        holder.confinement.destroy();
    }

    ConfineAsync(parameters, invocation) {
        try {
            this._confine(parameters, invocation);
        } catch (e) {
            logError(e, 'tethra: Confine');
            invocation.return_dbus_error('org.freedesktop.DBus.Error.Failed', e.message);
        }
    }

    _confine([x, y, width, height], invocation) {
        const sender = invocation.get_sender();
        const rect = { x, y, width, height };
        const holder = this._holder;
        if (holder !== null && holder.name !== sender) {
            holder.pid.then(pid => invocation.return_dbus_error(BUSY_ERROR, `process ${pid}`),
                e => invocation.return_dbus_error(BUSY_ERROR, `process unknown (${e.message})`));
            return;
        }
        if (holder !== null) {
            holder.confinement.setRectangle(rect);
        } else {
            const held = {
                name: sender,
                pid: processOf(sender),
                confinement: new Confinement(rect, currentLayout(this._shell.Main), this._shell),
            };
            held.pid.catch(() => {});
            this._holder = held;
            // Called at once if the caller is already gone.
            held.watchId = Gio.bus_watch_name_on_connection(Gio.DBus.session, sender, Gio.BusNameWatcherFlags.NONE,
                null, () => {
                    if (this._holder === held)
                        this._end();
                });
        }
        invocation.return_value(null);
    }

    ReleaseAsync(parameters, invocation) {
        if (this._holder !== null && this._holder.name === invocation.get_sender())
            this._end();
        invocation.return_value(null);
    }

    GetMonitorsAsync(parameters, invocation) {
        const { Main } = this._shell;
        connectors().then(names => {
            const manager = global.backend.get_monitor_manager();
            const monitors = Main.layoutManager.monitors;
            const listed = new Set();
            const found = [];
            for (const name of names) {
                const index = manager.get_monitor_for_connector(name);
                // Mirrored connectors share a monitor: it is listed once.
                if (index < 0 || listed.has(index))
                    continue;
                listed.add(index);
                const m = monitors[index];
                found.push([name, m.x, m.y, m.width, m.height, index === Main.layoutManager.primaryIndex]);
            }
            const area = Main.layoutManager.getWorkAreaForMonitor(Main.layoutManager.primaryIndex);
            invocation.return_value(new GLib.Variant('(a(siiiib)(iiii))',
                [found, [area.x, area.y, area.width, area.height]]));
        }, e => invocation.return_dbus_error('org.freedesktop.DBus.Error.Failed', e.message));
    }
}
