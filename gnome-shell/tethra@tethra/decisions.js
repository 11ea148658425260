// The extension's decisions, apart from the shell so that gjs can run them
// on their own (tests/gnome/decisions_test.js): where the barriers go for a
// rectangle and a layout, where the rule puts back a pointer that got out,
// and the one-pixel step before barriers are placed anew. An ES module with
// no import at all.
//
// Rectangles are X Y WIDTH HEIGHT in the trap's coordinates (0 0 at the
// primary monitor's top-left); barriers and the pointer are in the stage's.
// Coordinates wrap around modulo 2^32, as the C++ rule's do.
function wrap(n) {
    return n | 0;
}

// The rule's last pixel: the high edge of the axis, wrapped.
export function highEdge(low, extent) {
    return wrap(low + extent);
}

// An axis has a point at rest when its high edge lies past its low one;
// otherwise the rule pushes the pointer to and fro there, and no barrier
// may stop it.
function axisRests(low, extent) {
    return highEdge(low, extent) > low;
}

// The rule on one axis: past the high edge, one pixel short of it; past the
// low one, one pixel inside it. The high edge is tested first, as the rule
// does, for extents where both tests hold.
function putBackCoordinate(p, low, extent) {
    const high = highEdge(low, extent);
    if (p > high)
        return wrap(high - 1);
    if (p < low)
        return wrap(low + 1);
    return p;
}

export function putBack(rect, point) {
    return {
        x: putBackCoordinate(point.x, rect.x, rect.width),
        y: putBackCoordinate(point.y, rect.y, rect.height),
    };
}

// Where a pointer pushed outwards comes to rest, per edge, in the trap's
// coordinates: the edge's own pixel, null on an axis without rest.
export function stops(rect) {
    const xRests = axisRests(rect.x, rect.width);
    const yRests = axisRests(rect.y, rect.height);
    return {
        left: xRests ? rect.x : null,
        right: xRests ? highEdge(rect.x, rect.width) : null,
        top: yRests ? rect.y : null,
        bottom: yRests ? highEdge(rect.y, rect.height) : null,
    };
}

// Mutter stops a pointer on a barrier's own line, whichever way it comes
// (X11 stops it on the pixel before the line): a barrier goes on the stop's
// column or row itself.
function lineOfStop(stop) {
    return stop;
}

// The layout as the extension needs it: the primary monitor's origin (where
// the trap's 0 0 lies on the stage), the bounding box of all monitors (x0 y0
// inclusive, x1 y1 exclusive) and each monitor's rectangle.
export function layoutOf(monitors, primaryIndex) {
    const primary = monitors[primaryIndex];
    return {
        origin: { x: primary.x, y: primary.y },
        bounds: {
            x0: Math.min(...monitors.map(m => m.x)),
            y0: Math.min(...monitors.map(m => m.y)),
            x1: Math.max(...monitors.map(m => m.x + m.width)),
            y1: Math.max(...monitors.map(m => m.y + m.height)),
        },
        monitors: monitors.map(m => ({ x: m.x, y: m.y, width: m.width, height: m.height })),
    };
}

function toStage(point, origin) {
    return { x: wrap(point.x + origin.x), y: wrap(point.y + origin.y) };
}

function toTrap(point, origin) {
    return { x: wrap(point.x - origin.x), y: wrap(point.y - origin.y) };
}

// A barrier's span along its line: a pixel past each corner, so that a
// pointer pushed into a corner cannot slip between two barriers' ends, the
// whole desktop where the other axis has no rest, and clipped to the
// desktop. null when nothing of it lies on the desktop.
function span(low, high, min, max) {
    const from = low === null ? min : Math.max(min, low - 1);
    const to = high === null ? max : Math.min(max, high + 1);
    return from <= to ? [from, to] : null;
}

// The barriers for a rectangle on a layout, in stage coordinates, each
// letting the pointer pass only inwards ("positive-x" lets it move towards
// larger x) and along itself: mutter blocks a motion that has any direction
// a barrier does not list, so a barrier that listed only its inward one
// would stop a diagonal move inwards. An edge off the desktop needs none:
// nothing crosses it.
export function barriers(rect, layout) {
    const s = stops(rect);
    const { origin, bounds } = layout;
    const stage = (stop, offset) => (stop === null ? null : lineOfStop(stop) + offset);
    const left = stage(s.left, origin.x), right = stage(s.right, origin.x);
    const top = stage(s.top, origin.y), bottom = stage(s.bottom, origin.y);
    const found = [];
    const vertical = (x, directions) => {
        const ys = span(top, bottom, bounds.y0, bounds.y1 - 1);
        if (x !== null && x >= bounds.x0 && x < bounds.x1 && ys)
            found.push({ x1: x, y1: ys[0], x2: x, y2: ys[1], directions });
    };
    const horizontal = (y, directions) => {
        const xs = span(left, right, bounds.x0, bounds.x1 - 1);
        if (y !== null && y >= bounds.y0 && y < bounds.y1 && xs)
            found.push({ x1: xs[0], y1: y, x2: xs[1], y2: y, directions });
    };
    vertical(left, ['positive-x', 'positive-y', 'negative-y']);
    vertical(right, ['negative-x', 'positive-y', 'negative-y']);
    horizontal(top, ['positive-y', 'positive-x', 'negative-x']);
    horizontal(bottom, ['negative-y', 'positive-x', 'negative-x']);
    return found;
}

function onBarrier(point, barrier) {
    if (barrier.x1 === barrier.x2)
        return point.x === barrier.x1 && point.y >= barrier.y1 && point.y <= barrier.y2;
    return point.y === barrier.y1 && point.x >= barrier.x1 && point.x <= barrier.x2;
}

// Mutter 43 misplaces the next warp, and lets one push through, when
// barriers are destroyed and made anew while the pointer rests on one's
// line: first the pointer goes one pixel inside, off every line. null when
// it rests on none, or when no pixel inside is off every line (a rectangle
// a pixel wide).
export function stepInside(point, placed) {
    const on = placed.filter(b => onBarrier(point, b));
    if (on.length === 0)
        return null;
    const step = { x: point.x, y: point.y };
    // A barrier's first direction is its inward one.
    const inwards = { 'positive-x': [1, 0], 'negative-x': [-1, 0], 'positive-y': [0, 1], 'negative-y': [0, -1] };
    for (const b of on) {
        const [dx, dy] = inwards[b.directions[0]];
        step.x = dx === 0 ? step.x : point.x + dx;
        step.y = dy === 0 ? step.y : point.y + dy;
    }
    return placed.some(b => onBarrier(step, b)) ? null : step;
}

function onMonitor(point, m) {
    return point.x >= m.x && point.x < m.x + m.width && point.y >= m.y && point.y < m.y + m.height;
}

// Where mutter puts a pointer warped from point to target: a target on no
// monitor is clamped to the monitor the pointer is on, as mutter clamps
// every motion, so that a rule's point off every monitor holds the pointer
// on that monitor's edge. A pointer on no monitor is not held back.
function reachable(point, target, monitors) {
    if (monitors.some(m => onMonitor(target, m)))
        return target;
    const from = monitors.find(m => onMonitor(point, m));
    if (from === undefined)
        return target;
    const clamp = (v, low, extent) => Math.min(Math.max(v, low), low + extent - 1);
    return { x: clamp(target.x, from.x, from.width), y: clamp(target.y, from.y, from.height) };
}

// What to do with a pointer at this stage point: null when it is inside, or
// where the shell would hold it already (warping again would only make the
// tracker report again, for ever); otherwise where to warp it, and whether
// the warp waits for the pacing timer (an axis without rest, where each
// put-back leads to the next).
export function correction(rect, layout, point) {
    const trap = toTrap(point, layout.origin);
    const back = putBack(rect, trap);
    if (back.x === trap.x && back.y === trap.y)
        return null;
    const target = reachable(point, toStage(back, layout.origin), layout.monitors);
    if (target.x === point.x && target.y === point.y)
        return null;
    const paced = (back.x !== trap.x && !axisRests(rect.x, rect.width)) ||
        (back.y !== trap.y && !axisRests(rect.y, rect.height));
    return { target, paced };
}
