// Test-only: fails as GNOME Shell 42 to 44 enable it, and as 45 and later
// load it (they take extension.js as a module with a class for its default
// export): either way the shell puts the extension in its error state, with
// its own text for it.
/* exported init */
function init() {
    return {
        enable() {
            throw new Error('tethra test: enable failed on purpose');
        },
        disable() {},
    };
}
