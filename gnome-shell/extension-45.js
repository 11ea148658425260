// The entry GNOME Shell 45 and later load as extension.js: an ES module
// whose default export is the extension. It hands the shell's objects to
// the service (service.js beside it), the same modules the entry for 42 to
// 44 loads.
import Clutter from 'gi://Clutter';
import Meta from 'gi://Meta';
import Shell from 'gi://Shell';

import { Extension } from 'resource:///org/gnome/shell/extensions/extension.js';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';

import { Service } from './service.js';

export default class extends Extension {
    enable() {
        this._service = new Service(this.path, { Main, Clutter, Meta, Shell });
    }

    disable() {
        this._service.destroy();
        this._service = null;
    }
}
