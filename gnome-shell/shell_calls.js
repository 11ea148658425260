// The few calls that moved between GNOME Shell 42 and 51, each chosen by
// what the running shell offers rather than by its version number. Every
// extension of this tree gets a copy of this file beside its entry
// (install-extension.sh).
import GObject from 'gi://GObject';

// A barrier belongs to the display up to mutter 45 and to the backend from
// 46, where the display property is gone.
export function newBarrier(Meta, properties) {
    const owner = GObject.Object.find_property.call(Meta.Barrier, 'display') !== null
        ? { display: global.display } : { backend: global.backend };
    return new Meta.Barrier({ ...owner, ...properties });
}

// GNOME Shell 48 moved the cursor tracker from the display to the backend.
export function cursorTracker(Meta) {
    if (typeof global.backend.get_cursor_tracker === 'function')
        return global.backend.get_cursor_tracker();
    return Meta.CursorTracker.get_for_display(global.display);
}

// GNOME Shell 51 has no Clutter.get_default_backend: the stage's context
// holds the backend.
export function defaultSeat(Clutter) {
    const backend = typeof Clutter.get_default_backend === 'function'
        ? Clutter.get_default_backend() : global.stage.context.get_backend();
    return backend.get_default_seat();
}
