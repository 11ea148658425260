// Test-only: never loaded, as the shell finds the metadata out of date.
/* exported init */
function init() {
    return {enable() {}, disable() {}};
}
