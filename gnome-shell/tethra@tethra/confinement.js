// One confinement inside the shell: barriers on the rectangle's edges, so
// that every motion, relative or absolute, and every warp stops on the
// edge's pixel, and the rule's put-back, watched through the cursor tracker,
// for a pointer that is outside all the same (at the start, or past an axis
// that has no rest, where the pointer goes to and fro at the pace of a
// timer).
import GLib from 'gi://GLib';

import * as Decisions from './decisions.js';
import * as ShellCalls from './shell_calls.js';

// An axis without rest: at most one put-back a millisecond, since each warp
// makes the tracker report again and would otherwise keep the shell busy.
const PACE_MS = 1;
// How long barriers wait to be placed anew for the pointer's step off a
// line to be seen; past it they are placed all the same.
const STEP_TIMEOUT_MS = 100;

function pointer() {
    const [x, y] = global.get_pointer();
    return { x, y };
}

export class Confinement {
    // rect: X Y WIDTH HEIGHT in the trap's coordinates; layout: from
    // Decisions.layoutOf; shell: the shell's Clutter and Meta.
    constructor(rect, layout, shell) {
        const { Clutter, Meta } = shell;
        this._Meta = Meta;
        this._directions = {
            'positive-x': Meta.BarrierDirection.POSITIVE_X,
            'negative-x': Meta.BarrierDirection.NEGATIVE_X,
            'positive-y': Meta.BarrierDirection.POSITIVE_Y,
            'negative-y': Meta.BarrierDirection.NEGATIVE_Y,
        };
        this._seat = ShellCalls.defaultSeat(Clutter);
        this._rect = rect;
        this._layout = layout;
        this._placed = [];
        this._barriers = [];
        this._paceId = 0;
        this._step = null;
        this._stepId = 0;
        this._tracker = ShellCalls.cursorTracker(Meta);
        this._trackerId = this._tracker.connect('position-invalidated', () => this._moved());
        this._place();
        this._check();
    }

    setRectangle(rect) {
        this._rect = rect;
        this._replace();
    }

    setLayout(layout) {
        this._layout = layout;
        this._replace();
    }

    destroy() {
        this._tracker.disconnect(this._trackerId);
        if (this._paceId)
            GLib.source_remove(this._paceId);
        if (this._stepId)
            GLib.source_remove(this._stepId);
        this._paceId = this._stepId = 0;
        this._removeBarriers();
    }

    _place() {
        this._placed = Decisions.barriers(this._rect, this._layout);
        this._barriers = this._placed.map(b => ShellCalls.newBarrier(this._Meta, {
            x1: b.x1, y1: b.y1, x2: b.x2, y2: b.y2,
            directions: b.directions.reduce((all, d) => all | this._directions[d], 0),
        }));
    }

    _removeBarriers() {
        for (const barrier of this._barriers)
            barrier.destroy();
        this._barriers = [];
        this._placed = [];
    }

    // The barriers for a new rectangle or layout; a pointer on a line first
    // steps inside, and the barriers move once it is seen off every line,
    // at the step or wherever else it went; seen on a line again, it steps
    // again.
    _replace() {
        const step = Decisions.stepInside(pointer(), this._placed);
        if (step === null) {
            this._finishReplace();
            return;
        }
        this._step = step;
        if (!this._stepId) {
            this._stepId = GLib.timeout_add(GLib.PRIORITY_DEFAULT, STEP_TIMEOUT_MS, () => {
                this._stepId = 0;
                this._finishReplace();
                return GLib.SOURCE_REMOVE;
            });
        }
        this._seat.warp_pointer(step.x, step.y);
    }

    _finishReplace() {
        if (this._stepId) {
            GLib.source_remove(this._stepId);
            this._stepId = 0;
        }
        this._step = null;
        this._removeBarriers();
        this._place();
        this._check();
    }

    // While a step is pending, any motion re-places: a warp or a push of
    // someone else's can supersede the step's warp, so that the step is
    // never seen, and the old barriers would hold the pointer meanwhile.
    _moved() {
        if (this._step !== null) {
            this._replace();
            return;
        }
        this._check();
    }

    _check() {
        const found = Decisions.correction(this._rect, this._layout, pointer());
        if (found === null)
            return;
        if (!found.paced) {
            this._seat.warp_pointer(found.target.x, found.target.y);
            return;
        }
        if (this._paceId)
            return;
        this._paceId = GLib.timeout_add(GLib.PRIORITY_DEFAULT, PACE_MS, () => {
            this._paceId = 0;
            const now = Decisions.correction(this._rect, this._layout, pointer());
            if (now !== null)
                this._seat.warp_pointer(now.target.x, now.target.y);
            return GLib.SOURCE_REMOVE;
        });
    }
}
