"""The session's monitors as mutter arranges them
(org.gnome.Mutter.DisplayConfig): where each virtual monitor lies and which
is primary, read and changed for the rest of the session, as a user does in
the display settings."""

DISPLAY_CONFIG = ("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                  "org.gnome.Mutter.DisplayConfig")
# ApplyMonitorsConfig's method: apply now, without asking to keep it.
TEMPORARY = 1


def arrangement(bus):
    """{connector: (x, y, primary)} of the logical monitors now."""
    _, _, logical, _ = bus.call(*DISPLAY_CONFIG, "GetCurrentState")
    return {monitors[0][0]: (x, y, primary) for x, y, _, _, primary, monitors, _ in logical}


def arrange(bus, placement):
    """Places each monitor: placement is {connector: (x, y, primary)}, each
    at scale 1 in its current mode (its preferred one when it is off); a
    monitor not named is turned off."""
    serial, monitors, _, _ = bus.call(*DISPLAY_CONFIG, "GetCurrentState")
    modes = {identity[0]: next(mode[0] for key in ("is-current", "is-preferred") for mode in modes if mode[6].get(key))
             for identity, modes, _ in monitors}
    config = [(x, y, 1.0, 0, primary, [(connector, modes[connector], {})])
              for connector, (x, y, primary) in placement.items()]
    bus.call(*DISPLAY_CONFIG, "ApplyMonitorsConfig", "uua(iiduba(ssa{sv}))a{sv}", [serial, TEMPORARY, config, {}])
