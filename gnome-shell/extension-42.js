// The entry GNOME Shell 42 to 44 load as extension.js: a script, not a
// module. It loads the service (service.js beside it, the ES modules the
// entry for 45 and later imports) with a dynamic import() and hands it the
// shell's objects, so the first enable ends later, and a disable may come
// first.
'use strict';

const { Clutter, Gio, Meta, Shell } = imports.gi;
const Main = imports.ui.main;
const Me = imports.misc.extensionUtils.getCurrentExtension();

let service = null;
// The service's class once loaded: an enable after that (the shell enables
// extensions again after a screen lock, or after another extension was
// disabled) starts it at once.
let Service = null;
// The first load under way; a disable or another enable replaces it, and a
// load that is no longer this one starts nothing.
let loading = null;

function init() {
}

function start() {
    service = new Service(Me.path, { Main, Clutter, Meta, Shell });
}

function enable() {
    if (Service !== null) {
        start();
        return;
    }
    const load = import(Gio.File.new_for_path(`${Me.path}/service.js`).get_uri());
    loading = load;
    load.then(module => {
        Service = module.Service;
        if (loading !== load)
            return;
        loading = null;
        start();
    }).catch(e => logError(e, `${Me.uuid}: enable`));
}

function disable() {
    loading = null;
    if (service !== null) {
        service.destroy();
        service = null;
    }
}
