"""The benchmark's pushes through a compositor's probe, alike on GNOME Shell
and KWin: each from the rectangle's middle towards a side or a corner, a
distance beyond its edge, and where the pointer should then rest."""


def push_target(bounds, centre, screen, direction, distance):
    """The point distance pixels past the edges direction points at (the
    middle's coordinate where it points at none), on the screen."""
    left, top, right, bottom = bounds
    x = right + distance if direction[0] > 0 else left - distance if direction[0] < 0 else centre[0]
    y = bottom + distance if direction[1] > 0 else top - distance if direction[1] < 0 else centre[1]
    return min(max(x, 0), screen[0] - 1), min(max(y, 0), screen[1] - 1)


def to_the_middle(probe, centre):
    probe.warp(*centre)
    probe.wait_for_pointer(centre, "the pointer in the middle")


def push(probe, kind, centre, target, bounds, confined):
    """One push from the middle to target by relative or absolute motion,
    recorded afresh; where the pointer should rest after it."""
    left, top, right, bottom = bounds
    probe.clear_record()
    if kind == "relative":
        probe.move_relative(target[0] - centre[0], target[1] - centre[1])
    else:
        probe.move_absolute(*target)
    return (min(max(target[0], left), right), min(max(target[1], top), bottom)) if confined else target
