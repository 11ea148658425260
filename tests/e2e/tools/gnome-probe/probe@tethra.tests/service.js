// The end-to-end tests' hands and eyes inside GNOME Shell: read the pointer,
// move it as a mouse or a tablet would (a Clutter virtual pointer), warp it,
// press keys (a virtual keyboard), and keep every position the cursor tracker
// reports, so that a test can ask whether the pointer was ever seen outside
// a rectangle, however briefly. Test-only; never installed with Tethra. It
// is installed as Tethra's extension is (gnome-shell/install-extension.sh),
// with the same entries and shell_calls.js.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';

import * as ShellCalls from './shell_calls.js';

const BUS_NAME = 'org.tethra.Probe';
const OBJECT_PATH = '/org/tethra/Probe';
const INTERFACE = `
<node>
  <interface name="org.tethra.Probe1">
    <method name="Pointer">
      <arg type="i" direction="out" name="x"/>
      <arg type="i" direction="out" name="y"/>
    </method>
    <method name="MoveRelative">
      <arg type="d" direction="in" name="dx"/>
      <arg type="d" direction="in" name="dy"/>
    </method>
    <method name="MoveAbsolute">
      <arg type="d" direction="in" name="x"/>
      <arg type="d" direction="in" name="y"/>
    </method>
    <method name="Warp">
      <arg type="i" direction="in" name="x"/>
      <arg type="i" direction="in" name="y"/>
    </method>
    <method name="PressKeys">
      <arg type="as" direction="in" name="keys"/>
    </method>
    <method name="ClearRecord"/>
    <method name="SeenOutside">
      <arg type="i" direction="in" name="left"/>
      <arg type="i" direction="in" name="top"/>
      <arg type="i" direction="in" name="right"/>
      <arg type="i" direction="in" name="bottom"/>
      <arg type="u" direction="out" name="outside"/>
      <arg type="u" direction="out" name="seen"/>
      <arg type="(ii)" direction="out" name="firstOutside"/>
    </method>
    <method name="RecordedPositions">
      <arg type="u" direction="in" name="last"/>
      <arg type="a(ii)" direction="out" name="positions"/>
    </method>
    <method name="RecordedTimes">
      <arg type="u" direction="in" name="last"/>
      <arg type="ax" direction="out" name="microseconds"/>
    </method>
    <method name="OverviewVisible">
      <arg type="b" direction="out" name="visible"/>
    </method>
    <method name="HideOverview"/>
    <method name="CollectGarbage"/>
    <method name="Paints">
      <arg type="u" direction="out" name="paints"/>
    </method>
  </interface>
</node>`;

// A run of a suite sees some hundred thousand positions; past this the
// oldest are dropped rather than let the shell grow without bound.
const RECORD_LIMIT = 2000000;

class Probe {
    constructor(shell) {
        const { Clutter, Meta, Main } = shell;
        this._Clutter = Clutter;
        this._Main = Main;
        const seat = ShellCalls.defaultSeat(Clutter);
        this._seat = seat;
        this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        this._keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        this._xs = [];
        this._ys = [];
        this._times = [];
        this._tracker = ShellCalls.cursorTracker(Meta);
        this._trackerId = this._tracker.connect('position-invalidated', () => this._record());
        this._paints = 0;
        this._paintId = global.stage.connect('after-paint', () => this._paints++);
        this._exported = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this);
        this._exported.export(Gio.DBus.session, OBJECT_PATH);
        this._nameId = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    destroy() {
        Gio.bus_unown_name(this._nameId);
        this._exported.unexport();
        this._tracker.disconnect(this._trackerId);
        global.stage.disconnect(this._paintId);
        this._pointer = null;
        this._keyboard = null;
    }

    _record() {
        const [x, y] = global.get_pointer();
        if (this._xs.length >= RECORD_LIMIT) {
            this._xs.splice(0, RECORD_LIMIT / 2);
            this._ys.splice(0, RECORD_LIMIT / 2);
            this._times.splice(0, RECORD_LIMIT / 2);
        }
        this._xs.push(x);
        this._ys.push(y);
        this._times.push(GLib.get_monotonic_time());
    }

    Pointer() {
        const [x, y] = global.get_pointer();
        return [x, y];
    }

    MoveRelative(dx, dy) {
        this._pointer.notify_relative_motion(GLib.get_monotonic_time(), dx, dy);
    }

    MoveAbsolute(x, y) {
        this._pointer.notify_absolute_motion(GLib.get_monotonic_time(), x, y);
    }

    Warp(x, y) {
        this._seat.warp_pointer(x, y);
    }

    // Pressed in the order given and released in the reverse one, as a hand
    // plays a key combination.
    PressKeys(names) {
        const Clutter = this._Clutter;
        const keyvals = names.map(name => {
            const keyval = Clutter[`KEY_${name}`];
            if (keyval === undefined)
                throw new Error(`no key ${name}`);
            return keyval;
        });
        for (const keyval of keyvals)
            this._keyboard.notify_keyval(GLib.get_monotonic_time(), keyval, Clutter.KeyState.PRESSED);
        for (const keyval of keyvals.reverse())
            this._keyboard.notify_keyval(GLib.get_monotonic_time(), keyval, Clutter.KeyState.RELEASED);
    }

    ClearRecord() {
        this._xs = [];
        this._ys = [];
        this._times = [];
    }

    // Outside means past the inclusive bounds: left..right, top..bottom.
    SeenOutside(left, top, right, bottom) {
        let outside = 0;
        let first = [0, 0];
        for (let i = 0; i < this._xs.length; i++) {
            const x = this._xs[i], y = this._ys[i];
            if (x < left || x > right || y < top || y > bottom) {
                if (outside === 0)
                    first = [x, y];
                outside++;
            }
        }
        return [outside, this._xs.length, first];
    }

    RecordedPositions(last) {
        const start = Math.max(0, this._xs.length - last);
        const positions = [];
        for (let i = start; i < this._xs.length; i++)
            positions.push([this._xs[i], this._ys[i]]);
        return positions;
    }

    // When each of the last positions was recorded: GLib's monotonic clock
    // (CLOCK_MONOTONIC), in microseconds, oldest first.
    RecordedTimes(last) {
        return this._times.slice(Math.max(0, this._times.length - last));
    }

    OverviewVisible() {
        return this._Main.overview.visible;
    }

    HideOverview() {
        this._Main.overview.hide();
    }

    // For a test that compares the shell's memory before and after, with
    // what the garbage collector may free freed.
    CollectGarbage() {
        imports.system.gc();
    }

    // The stage's paints so far, of either monitor: a benchmark at rest
    // tells a window that held a repaint from one that did not.
    Paints() {
        return this._paints;
    }
}

// The name appears only once the shell has started up and the overview it
// opens then is hidden: a test that sees the name may start.
export class Service {
    constructor(folder, shell) {
        const { Main } = shell;
        this._Main = Main;
        this._probe = null;
        this._startupId = 0;
        const start = () => {
            Main.overview.hide();
            this._probe = new Probe(shell);
        };
        if (Main.layoutManager._startingUp) {
            this._startupId = Main.layoutManager.connect('startup-complete', () => {
                Main.layoutManager.disconnect(this._startupId);
                this._startupId = 0;
                start();
            });
        } else {
            start();
        }
    }

    destroy() {
        if (this._startupId) {
            this._Main.layoutManager.disconnect(this._startupId);
            this._startupId = 0;
        }
        if (this._probe) {
            this._probe.destroy();
            this._probe = null;
        }
    }
}
