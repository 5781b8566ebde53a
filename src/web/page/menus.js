// The menu bar, from its build-time markup: clicks, Alt and the underlined
// letters, the arrows and Escape, as on the desktop.

import {byId} from './dom.js';
import {act, takesInput} from './play.js';

let openSubmenu = null;
// A menu command gives the focus back to the control that had it, as the
// desktop's menu bar does, before it runs.
let focusBeforeMenu = null;

function closeSubmenu() {
  if (!openSubmenu)
    return;
  openSubmenu.hidden = true;
  byId(openSubmenu.dataset.opener).setAttribute('aria-expanded', 'false');
  openSubmenu = null;
}

function showSubmenu(submenu) {
  closeSubmenu();
  submenu.hidden = false;
  byId(submenu.dataset.opener).setAttribute('aria-expanded', 'true');
  openSubmenu = submenu;
  submenu.querySelector('[role=menuitem]').focus();
}

function runMenuItem(entry) {
  closeSubmenu();
  focusBeforeMenu?.focus();
  act(entry);
}

// The entry whose underlined letter `event` types: on the bar with Alt, in
// the open menu without.
function accessKeyTarget(event) {
  const key = event.key.toLocaleLowerCase('fr');
  const bar = byId('menubar');
  const scope = event.altKey ? bar.querySelectorAll(':scope > button, :scope > .menu-holder > button')
    : openSubmenu ? openSubmenu.querySelectorAll('button') : [];
  return [...scope].find((entry) => entry.dataset.accessKey === key);
}

function menuKeys(event) {
  if (!takesInput() || event.defaultPrevented || event.ctrlKey || event.metaKey)
    return;
  const target = accessKeyTarget(event);
  if (target) {
    event.preventDefault();
    target.click();
    return;
  }
  if (!openSubmenu)
    return;
  const entries = [...openSubmenu.querySelectorAll('button')];
  const at = entries.indexOf(document.activeElement);
  if (event.key === 'Escape') {
    event.preventDefault();
    closeSubmenu();
    focusBeforeMenu?.focus();
  } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
    event.preventDefault();
    const step = event.key === 'ArrowDown' ? 1 : entries.length - 1;
    entries[(at + step) % entries.length].focus();
  }
}

export function connectMenus() {
  const bar = byId('menubar');
  const rememberFocus = () => {
    if (!bar.contains(document.activeElement))
      focusBeforeMenu = document.activeElement;
  };
  bar.addEventListener('pointerdown', rememberFocus, true);
  document.addEventListener('keydown', (event) => { if (event.altKey) rememberFocus(); }, true);
  for (const entry of bar.querySelectorAll('[role=menuitem]')) {
    const submenu = byId(`${entry.id}-items`);
    if (submenu)
      entry.addEventListener('click', () => (openSubmenu === submenu ? closeSubmenu() : showSubmenu(submenu)));
    else
      entry.addEventListener('click', () => runMenuItem(entry));
  }
  document.addEventListener('pointerdown', (event) => {
    if (openSubmenu && !openSubmenu.parentElement.contains(event.target))
      closeSubmenu();
  });
  document.addEventListener('keydown', menuKeys);
}
