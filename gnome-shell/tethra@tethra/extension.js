// Tethra's GNOME Shell extension, for GNOME Shell 42 to 44: the entry the
// shell loads. The service lives in service.js so that an entry for the ES
// modules of later shells stays as thin as this one.
'use strict';

const Me = imports.misc.extensionUtils.getCurrentExtension();
const { Service } = Me.imports.service;

let service = null;

function init() {
}

function enable() {
    service = new Service(Me.path);
}

function disable() {
    service.destroy();
    service = null;
}
