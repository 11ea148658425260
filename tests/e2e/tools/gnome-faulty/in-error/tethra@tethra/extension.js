// Test-only: fails as the shell enables it, which puts it in its error
// state with this text.
/* exported init */
function init() {
    return {
        enable() {
            throw new Error('tethra test: enable failed on purpose');
        },
        disable() {},
    };
}
