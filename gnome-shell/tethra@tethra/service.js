// The extension's service on the session bus: one confinement at a time,
// held by one bus connection and ended the moment that connection goes;
// the monitors as mutter names them; the key combination that ends every
// confinement.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

import { Confinement } from './confinement.js';
import * as Decisions from './decisions.js';

const BUS_NAME = 'org.tethra.Tethra';
const OBJECT_PATH = '/org/tethra/Tethra';
const INTERFACE = 'org.tethra.Tethra1';
const BUSY_ERROR = 'org.tethra.Tethra1.Error.Busy';
// Bound by nothing in GNOME 43 (its window manager, shell, mutter and media
// key settings): the way out when the stop window is out of reach.
const RELEASE_ACCELERATOR = '<Control><Alt><Shift>BackSpace';
// GJS lets a call's invocation, with its message, go only when its garbage
// collector runs, which thousands of calls at once do not make it do: glibc
// then kept what they held at their peak, 12 to 17 MB for 10,000 calls.
const CALLS_PER_COLLECTION = 1000;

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
        // GetMonitors' answer, made anew when the monitors or the work areas
        // change: a call is answered from it, with no round trip and no
        // Variant of its own (one made per call kept the shell growing by
        // 10 MB every 5,000 calls, garbage collected or not). The first call
        // reads it: at the shell's start mutter's display configuration is
        // not yet on the bus.
        this._monitors = [];
        this._monitorsReply = null;
        this._monitorsAsked = [];
        this._readings = 0;
        this._calls = 0;
        this._reading = 0;
        this._monitorsId = Main.layoutManager.connect('monitors-changed', () => this._monitorsChanged());
        this._workAreasId = global.display.connect('workareas-changed', () => this._workAreasChanged());
        this._grabKey();
        // Never given up to another connection; taken back from one that
        // took it while the extension was disabled (the screen lock) if that
        // one allows it, else waited for in the queue: tethra uses the name
        // only while the shell's own connection holds it.
        this._nameId = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME, Gio.BusNameOwnerFlags.REPLACE,
            null, () => log(`tethra: another program holds ${BUS_NAME}; the extension waits for it to let go`));
    }

    destroy() {
        const { Main } = this._shell;
        Gio.bus_unown_name(this._nameId);
        this._ungrabKey();
        Main.layoutManager.disconnect(this._monitorsId);
        global.display.disconnect(this._workAreasId);
        this._end();
        this._exported.unexport();
        this._reading = 0;
        this._answerMonitors(null, 'the extension was disabled');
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
        this._readMonitors();
        this._emit('MonitorsChanged', null);
    }

    _workAreasChanged() {
        if (this._monitorsReply !== null)
            this._monitorsReply = this._reply();
        this._emit('MonitorsChanged', null);
    }

    // GetMonitors' answer: each monitor, and the primary's work area as it
    // is now.
    _reply() {
        const { Main } = this._shell;
        const area = Main.layoutManager.getWorkAreaForMonitor(Main.layoutManager.primaryIndex);
        return new GLib.Variant('(a(siiiib)(iiii))', [this._monitors, [area.x, area.y, area.width, area.height]]);
    }

    // Reads the monitors anew; calls that come meanwhile wait for it, so
    // that a caller told MonitorsChanged never gets the old ones.
    _readMonitors() {
        this._monitorsReply = null;
        const reading = this._reading = ++this._readings;
        connectors().then(names => {
            if (reading !== this._reading)
                return;
            this._reading = 0;
            const { Main } = this._shell;
            const manager = global.backend.get_monitor_manager();
            const monitors = Main.layoutManager.monitors;
            const listed = new Set();
            this._monitors = [];
            for (const name of names) {
                const index = manager.get_monitor_for_connector(name);
                // Mirrored connectors share a monitor: it is listed once.
                if (index < 0 || listed.has(index))
                    continue;
                listed.add(index);
                const m = monitors[index];
                this._monitors.push([name, m.x, m.y, m.width, m.height, index === Main.layoutManager.primaryIndex]);
            }
            this._monitorsReply = this._reply();
            this._answerMonitors(this._monitorsReply, null);
        }, e => {
            if (reading !== this._reading)
                return;
            this._reading = 0;
            logError(e, 'tethra: reading the monitors');
            this._answerMonitors(null, e.message);
        });
    }

    // The calls waiting for a reading, answered with its reply or error.
    _answerMonitors(reply, error) {
        const asked = this._monitorsAsked;
        this._monitorsAsked = [];
        for (const invocation of asked) {
            if (reply === null)
                invocation.return_dbus_error('org.freedesktop.DBus.Error.Failed', error);
            else
                invocation.return_value(reply);
        }
    }

    // Every method's first step.
    _called() {
        this._calls = (this._calls + 1) % CALLS_PER_COLLECTION;
        if (this._calls === 0)
            System.gc();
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
        this._called();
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
        this._called();
        if (this._holder !== null && this._holder.name === invocation.get_sender())
            this._end();
        invocation.return_value(null);
    }

    GetMonitorsAsync(parameters, invocation) {
        this._called();
        if (this._monitorsReply !== null) {
            invocation.return_value(this._monitorsReply);
            return;
        }
        this._monitorsAsked.push(invocation);
        if (!this._reading)
            this._readMonitors();
    }
}
