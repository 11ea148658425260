// The GNOME Shell extension's decisions (gnome-shell/tethra@tethra/decisions.js),
// run by gjs on their own: the stops, put-back points and barrier lines
// against the table of edge outcomes that the X11 barriers are tested
// against too, then tables of layouts, one-pixel steps and corrections.
//
//     gjs -m tests/gnome/decisions_test.js tests/trap/edge_outcomes.txt

import GLib from 'gi://GLib';
import System from 'system';

import * as Decisions from '../../gnome-shell/tethra@tethra/decisions.js';

const INT_MIN = -2147483648;
const INT_MAX = 2147483647;
let failures = 0;
let checks = 0;

function same(actual, expected, what) {
    checks++;
    const a = JSON.stringify(actual), e = JSON.stringify(expected);
    if (a !== e) {
        failures++;
        printerr(`FAIL ${what}\n  expected ${e}\n  actual   ${a}`);
    }
}

function readOutcomes(path) {
    const [, bytes] = GLib.file_get_contents(path);
    const rows = [];
    for (const line of new TextDecoder().decode(bytes).split('\n')) {
        const text = line.trim();
        if (text === '' || text.startsWith('#'))
            continue;
        const [name, ...cells] = text.split(/\s+/);
        if (cells.length !== 12)
            throw new Error(`${path}: ${name} has ${cells.length} values, not 12`);
        const value = cell => (cell === '-' ? null : Number(cell));
        const [x, y, width, height, ...rest] = cells.map(value);
        const [left, right, top, bottom, backLeft, backRight, backTop, backBottom] = rest;
        rows.push({
            name, rect: { x, y, width, height },
            stops: { left, right, top, bottom },
            back: { left: backLeft, right: backRight, top: backTop, bottom: backBottom },
        });
    }
    if (rows.length === 0)
        throw new Error(`${path} has no rows`);
    return rows;
}

// A desktop large enough for every line of the table to lie on it.
const EVERYWHERE = { origin: { x: 0, y: 0 }, bounds: { x0: INT_MIN, y0: INT_MIN, x1: INT_MAX + 1, y1: INT_MAX + 1 } };

// The lines mutter needs for the table's stops: a pointer stops on a
// barrier's own line, so each line is its stop; each barrier reaches a
// pixel past the corners, or across the desktop where the other axis has
// no rest.
function expectedBarriers(stops, bounds) {
    const reach = (low, high, min, max) => [low === null ? min : Math.max(min, low - 1),
        high === null ? max : Math.min(max, high + 1)];
    const found = [];
    const ys = reach(stops.top, stops.bottom, bounds.y0, bounds.y1 - 1);
    const xs = reach(stops.left, stops.right, bounds.x0, bounds.x1 - 1);
    if (stops.left !== null)
        found.push({ x1: stops.left, y1: ys[0], x2: stops.left, y2: ys[1], inwards: 'positive-x' });
    if (stops.right !== null)
        found.push({ x1: stops.right, y1: ys[0], x2: stops.right, y2: ys[1], inwards: 'negative-x' });
    if (stops.top !== null)
        found.push({ x1: xs[0], y1: stops.top, x2: xs[1], y2: stops.top, inwards: 'positive-y' });
    if (stops.bottom !== null)
        found.push({ x1: xs[0], y1: stops.bottom, x2: xs[1], y2: stops.bottom, inwards: 'negative-y' });
    return found;
}

function shape(barriers) {
    return barriers.map(b => ({ x1: b.x1, y1: b.y1, x2: b.x2, y2: b.y2, inwards: b.directions[0] }));
}

// A pointer past an edge, as far out as 32 bits reach: the rule tests the
// high edge first, so the farthest point past the low edge is the one that
// is past it alone. An edge at the limit has no point past it.
function pastEdges(rect) {
    const highX = Decisions.highEdge(rect.x, rect.width), highY = Decisions.highEdge(rect.y, rect.height);
    return {
        left: rect.x > INT_MIN ? { x: INT_MIN, y: rect.y } : null,
        right: highX < INT_MAX ? { x: INT_MAX, y: rect.y } : null,
        top: rect.y > INT_MIN ? { x: rect.x, y: INT_MIN } : null,
        bottom: highY < INT_MAX ? { x: rect.x, y: INT_MAX } : null,
    };
}

function checkOutcomes(rows) {
    let unreachable = 0;
    for (const row of rows) {
        same(Decisions.stops(row.rect), row.stops, `${row.name}: stops`);
        same(shape(Decisions.barriers(row.rect, EVERYWHERE)), expectedBarriers(row.stops, EVERYWHERE.bounds),
            `${row.name}: barrier lines`);
        const past = pastEdges(row.rect);
        for (const edge of ['left', 'right', 'top', 'bottom']) {
            if (past[edge] === null) {
                unreachable++;
                continue;
            }
            const back = Decisions.putBack(row.rect, past[edge]);
            same(edge === 'left' || edge === 'right' ? back.x : back.y, row.back[edge], `${row.name}: back ${edge}`);
        }
    }
    print(`edge outcomes: ${rows.length} rows, ${unreachable} edges at the 32-bit limit with no point past them`);
}

const ONE_MONITOR = [{ x: 0, y: 0, width: 1280, height: 1024 }];
// Two monitors, the primary on the right: the trap's 0 0 is at 1280 0.
const PRIMARY_RIGHT = [{ x: 0, y: 0, width: 1280, height: 1024 }, { x: 1280, y: 0, width: 1024, height: 768 }];

const LAYOUTS = [
    ['one monitor', ONE_MONITOR, 0,
        { origin: { x: 0, y: 0 }, bounds: { x0: 0, y0: 0, x1: 1280, y1: 1024 }, monitors: ONE_MONITOR }],
    ['primary on the right', PRIMARY_RIGHT, 1,
        { origin: { x: 1280, y: 0 }, bounds: { x0: 0, y0: 0, x1: 2304, y1: 1024 }, monitors: PRIMARY_RIGHT }],
    ['primary left of the origin', [{ x: -1024, y: -100, width: 1024, height: 768 }, ...ONE_MONITOR], 0,
        { origin: { x: -1024, y: -100 }, bounds: { x0: -1024, y0: -100, x1: 1280, y1: 1024 },
            monitors: [{ x: -1024, y: -100, width: 1024, height: 768 }, ...ONE_MONITOR] }],
];

const V = (x, y1, y2, inwards) => ({ x1: x, y1, x2: x, y2, inwards });
const H = (y, x1, x2, inwards) => ({ x1, y1: y, x2, y2: y, inwards });
const layout = (monitors, primary) => Decisions.layoutOf(monitors, primary);

const BARRIER_CASES = [
    ['inside one monitor', { x: 200, y: 150, width: 600, height: 500 }, layout(ONE_MONITOR, 0),
        [V(200, 149, 651, 'positive-x'), V(800, 149, 651, 'negative-x'), H(150, 199, 801, 'positive-y'), H(650, 199, 801, 'negative-y')]],
    ['moved by the primary origin', { x: 200, y: 150, width: 600, height: 500 }, layout(PRIMARY_RIGHT, 1),
        [V(1480, 149, 651, 'positive-x'), V(2080, 149, 651, 'negative-x'), H(150, 1479, 2081, 'positive-y'), H(650, 1479, 2081, 'negative-y')]],
    ['across both monitors', { x: -280, y: 100, width: 800, height: 500 }, layout(PRIMARY_RIGHT, 1),
        [V(1000, 99, 601, 'positive-x'), V(1800, 99, 601, 'negative-x'), H(100, 999, 1801, 'positive-y'), H(600, 999, 1801, 'negative-y')]],
    ['the whole monitor: lines on the desktop border', { x: 0, y: 0, width: 1279, height: 1023 }, layout(ONE_MONITOR, 0),
        [V(0, 0, 1023, 'positive-x'), V(1279, 0, 1023, 'negative-x'), H(0, 0, 1279, 'positive-y'), H(1023, 0, 1279, 'negative-y')]],
    ['edges off the desktop left out, the others clipped', { x: -100, y: -50, width: 300, height: 200 }, layout(ONE_MONITOR, 0),
        [V(200, 0, 151, 'negative-x'), H(150, 0, 201, 'negative-y')]],
    ['past the desktop on the right and below', { x: 1000, y: 900, width: 500, height: 400 }, layout(ONE_MONITOR, 0),
        [V(1000, 899, 1023, 'positive-x'), H(900, 999, 1279, 'positive-y')]],
    ['an axis without rest: the other barriers across the desktop', { x: 100, y: 100, width: 0, height: 200 }, layout(ONE_MONITOR, 0),
        [H(100, 0, 1279, 'positive-y'), H(300, 0, 1279, 'negative-y')]],
    ['no rest at all: no barrier', { x: 10, y: 10, width: 0, height: 0 }, layout(ONE_MONITOR, 0), []],
    ['wholly off the desktop: no barrier', { x: 5000, y: 5000, width: 10, height: 10 }, layout(ONE_MONITOR, 0), []],
    ['a width that wraps has no rest', { x: INT_MAX - 10, y: 100, width: 20, height: 100 }, layout(ONE_MONITOR, 0),
        [H(100, 0, 1279, 'positive-y'), H(200, 0, 1279, 'negative-y')]],
    ['edges near the 32-bit limit lie off the desktop', { x: INT_MAX - 10, y: 100, width: 5, height: 100 },
        layout(PRIMARY_RIGHT, 1), []],
];

const PLACED = Decisions.barriers({ x: 200, y: 150, width: 600, height: 500 }, layout(ONE_MONITOR, 0));
const PIXEL = Decisions.barriers({ x: 10, y: 10, width: 1, height: 1 }, layout(ONE_MONITOR, 0));
const STEP_CASES = [
    ['inside, off every line', { x: 500, y: 400 }, PLACED, null],
    ['on the left line', { x: 200, y: 400 }, PLACED, { x: 201, y: 400 }],
    ['on the right line', { x: 800, y: 400 }, PLACED, { x: 799, y: 400 }],
    ['on the top line', { x: 500, y: 150 }, PLACED, { x: 500, y: 151 }],
    ['on the bottom line', { x: 500, y: 650 }, PLACED, { x: 500, y: 649 }],
    ['in the bottom-right corner', { x: 800, y: 650 }, PLACED, { x: 799, y: 649 }],
    ['in the top-left corner', { x: 200, y: 150 }, PLACED, { x: 201, y: 151 }],
    ['no barriers', { x: 200, y: 150 }, [], null],
    ['a pixel-wide rectangle has no pixel off its lines', { x: 10, y: 10 }, PIXEL, null],
];

const RECT = { x: 200, y: 150, width: 600, height: 500 };
const ON_ONE = layout(ONE_MONITOR, 0);
// The primary on the left, a smaller monitor on its right: below the
// smaller one (x 1280 to 2303, y 768 to 1023) lies an area on no monitor.
const PRIMARY_LEFT = layout([ONE_MONITOR[0], { x: 1280, y: 0, width: 1024, height: 768 }], 0);
const OFF_EVERY_MONITOR = { x: 5000, y: 5000, width: 10, height: 10 };
const BELOW_THE_SMALLER = { x: 1400, y: 800, width: 200, height: 100 };
const INT32_EXTREMES = { x: INT_MIN, y: INT_MIN, width: INT_MAX, height: INT_MAX };
const CORRECTION_CASES = [
    ['inside', RECT, ON_ONE, { x: 500, y: 400 }, null],
    ['on the edge pixels: inside', RECT, ON_ONE, { x: 800, y: 650 }, null],
    ['past the right edge', RECT, ON_ONE, { x: 801, y: 400 }, { target: { x: 799, y: 400 }, paced: false }],
    ['past a corner', RECT, ON_ONE, { x: 10, y: 1000 }, { target: { x: 201, y: 649 }, paced: false }],
    ['in the trap coordinates of a moved origin', RECT, layout(PRIMARY_RIGHT, 1), { x: 500, y: 400 },
        { target: { x: 1481, y: 400 }, paced: false }],
    ['an axis without rest goes to and fro, paced', { x: 100, y: 100, width: 0, height: 200 }, ON_ONE,
        { x: 99, y: 200 }, { target: { x: 101, y: 200 }, paced: true }],
    ['and back', { x: 100, y: 100, width: 0, height: 200 }, ON_ONE, { x: 101, y: 200 },
        { target: { x: 99, y: 200 }, paced: true }],
    ['only the resting axis out: not paced', { x: 100, y: 100, width: 0, height: 200 }, ON_ONE,
        { x: 100, y: 400 }, { target: { x: 100, y: 299 }, paced: false }],
    // The rule's point on no monitor: mutter would stop the warp on the
    // edge of the pointer's monitor, so the warp goes there, and a pointer
    // held there is left alone.
    ['off every monitor: to the monitor\'s corner', OFF_EVERY_MONITOR, ON_ONE, { x: 640, y: 500 },
        { target: { x: 1279, y: 1023 }, paced: false }],
    ['off every monitor: held in the corner', OFF_EVERY_MONITOR, ON_ONE, { x: 1279, y: 1023 }, null],
    ['off every monitor, two of them: held on the pointer\'s one', OFF_EVERY_MONITOR, PRIMARY_LEFT,
        { x: 2000, y: 100 }, { target: { x: 2303, y: 767 }, paced: false }],
    ['below the smaller monitor: to the edge of the pointer\'s monitor', BELOW_THE_SMALLER, PRIMARY_LEFT,
        { x: 640, y: 500 }, { target: { x: 1279, y: 801 }, paced: false }],
    ['below the smaller monitor: held on that edge', BELOW_THE_SMALLER, PRIMARY_LEFT, { x: 1279, y: 801 }, null],
    ['below the smaller monitor: from the smaller one, to its bottom edge', BELOW_THE_SMALLER, PRIMARY_LEFT,
        { x: 1300, y: 700 }, { target: { x: 1401, y: 767 }, paced: false }],
    ['the 32-bit extremes: to the monitor\'s corner', INT32_EXTREMES, ON_ONE, { x: 640, y: 500 },
        { target: { x: 0, y: 0 }, paced: false }],
    ['the 32-bit extremes: held in the corner', INT32_EXTREMES, ON_ONE, { x: 0, y: 0 }, null],
    ['no rest and off every monitor: held, not pushed to and fro', { x: INT_MAX, y: INT_MAX, width: INT_MAX, height: INT_MAX },
        ON_ONE, { x: 0, y: 0 }, null],
    ['an axis without rest on the monitor, the other off it: still to and fro', { x: 640, y: 5000, width: 0, height: 10 },
        ON_ONE, { x: 100, y: 100 }, { target: { x: 641, y: 1023 }, paced: true }],
    ['and back, on the monitor\'s edge', { x: 640, y: 5000, width: 0, height: 10 }, ON_ONE, { x: 641, y: 1023 },
        { target: { x: 639, y: 1023 }, paced: true }],
    ['a pointer on no monitor goes to the rule\'s point', OFF_EVERY_MONITOR, PRIMARY_LEFT, { x: 1500, y: 900 },
        { target: { x: 5001, y: 5001 }, paced: false }],
];

// Points past both edges at once, where only a wrapped or negative extent
// puts them: the rule corrects by the high edge.
const PUT_BACK_CASES = [
    ['a wrapped width', { x: 1, y: 0, width: INT_MAX, height: 100 }, { x: 0, y: 50 }, { x: INT_MAX, y: 50 }],
    ['a negative height', { x: 100, y: 100, width: 200, height: -5 }, { x: 150, y: 97 }, { x: 150, y: 94 }],
    ['no extent', { x: 10, y: 10, width: 0, height: 0 }, { x: 10, y: 10 }, { x: 10, y: 10 }],
];

function main() {
    if (ARGV.length !== 1) {
        printerr('usage: gjs -m decisions_test.js EDGE_OUTCOMES');
        System.exit(2);
    }
    checkOutcomes(readOutcomes(ARGV[0]));
    for (const [name, monitors, primary, expected] of LAYOUTS)
        same(Decisions.layoutOf(monitors, primary), expected, `layout: ${name}`);
    for (const [name, rect, at, expected] of BARRIER_CASES)
        same(shape(Decisions.barriers(rect, at)), expected, `barriers: ${name}`);
    for (const [name, point, placed, expected] of STEP_CASES)
        same(Decisions.stepInside(point, placed), expected, `step inside: ${name}`);
    for (const [name, rect, point, expected] of PUT_BACK_CASES)
        same(Decisions.putBack(rect, point), expected, `put back: ${name}`);
    for (const [name, rect, at, point, expected] of CORRECTION_CASES)
        same(Decisions.correction(rect, at, point), expected, `correction: ${name}`);
    print(`${checks} checks, ${failures} failed`);
    System.exit(failures === 0 ? 0 : 1);
}

main();
