'use strict';
// The page of les torvanes. It builds the main window from the layout
// table shared with the desktop (read from the WebAssembly module), carries
// out the game's display requests, and routes the player's clicks to the
// C++ controller, one event at a time. torvanes-fit.js, loaded first,
// fits the windows to phones and tablets and shows the die pictures
// (window.torvanes.showPicture) at the density the screen needs.
//
// Element ids, stable for tests and styles:
//   vok11          the main window: vok11-title (its title bar), menu bar, client area
//   menubar        the menu bar; its items carry their names: menujeu, menurejouer,
//                  menuquitter, menuinfo, aide, afficheaide, efface_aide, règles;
//                  a submenu is <name>-items (menujeu-items, aide-items)
//   client-area    the 565 × 236 client area; each control carries its name:
//                  Image1..Image11, Command1..Command18, alea, Label1..Label5,
//                  Text1, Text2, and Option1-k for the marker Option1(k)
//   question       the replay question (a modal <dialog>): question-title,
//                  question-prompt, question-yes ("Oui"), question-no ("Non")
//   vok12          the info window: vok12-title (its title bar, dragged to move it),
//                  vok12-picture, Etiquette1, Etiquette2, Commande1 (Ok)
//   end-screen     shown once the game has ended: end-message, new-game
//   failure        the French message naming what failed, in the end screen
// Test hooks: window.torvanes.ready resolves once the first deal is shown
// (or the game has ended); <html data-state> is "loading", "playing",
// "question" or "ended"; <html data-busy> is present while a handler runs.

(() => {
  const twipsPerPixel = 15;
  const points = (size) => `${size * 96 / 72}px`;
  const pixels = (twips) => Math.floor(twips / twipsPerPixel);
  const elementId = (name) => name.replace(/\((\d+)\)$/, '-$1');
  const byId = (id) => document.getElementById(id);

  let game = null;
  let module = null;
  let ended = false;
  let busy = false;
  let replyToQuestion = null;
  let topLayer = 10;
  const markers = [];
  const focusPlace = new Map();
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  function setState(state) {
    document.documentElement.dataset.state = state;
  }

  // One event handler of the game at a time: while one runs (the replay
  // question included), other clicks do not reach the controller.
  function run(handler) {
    if (busy || ended || !game)
      return Promise.resolve();
    busy = true;
    document.documentElement.dataset.busy = '';
    let outcome;
    try {
      outcome = Promise.resolve(handler(game));
    } catch (error) {
      outcome = Promise.reject(error);
    }
    return outcome
      .catch((error) => page.fail(`Erreur inattendue : ${error}`))
      .finally(() => {
        busy = false;
        delete document.documentElement.dataset.busy;
      });
  }

  // Display requests of the controller.
  const page = {
    showDie(die, path, doubleSizePath, name) {
      const picture = byId(`Image${die}`);
      picture.alt = name;
      window.torvanes.showPicture(picture, path, doubleSizePath);
    },
    setCaption(label, text) {
      const element = byId(`Label${label}`);
      element.textContent = text;
      if (label === 4)
        element.setAttribute('aria-label', module.bannerAccessibleName(text));
      else if (label === 5)
        element.setAttribute('aria-label', module.counterAccessibleName(text));
    },
    setMarkerVisible(marker, visible) {
      markers[marker].style.visibility = visible ? '' : 'hidden';
    },
    setCounterVisible(visible) {
      byId('Label5').style.visibility = visible ? '' : 'hidden';
    },
    selectMarker(marker) {
      markers[marker].checked = true;
      updateMarkerTabStop();
    },
    setPlanCopy(plan) {
      byId('Text1').value = plan;
    },
    diagnosticOffset() {
      return byId('Text2').value;
    },
    decimalSeparator() {
      return (1.5).toLocaleString(navigator.language).replace(/\d/g, '').charAt(0) || '.';
    },
    applicationDirectory() {
      return new URL('.', location.href).href.replace(/\/$/, '');
    },
    ask(prompt, title) {
      return new Promise((resolve) => {
        const dialog = byId('question');
        byId('question-title').textContent = title;
        byId('question-prompt').textContent = prompt;
        const before = document.documentElement.dataset.state;
        replyToQuestion = (yes) => {
          replyToQuestion = null;
          dialog.close();
          setState(before);
          resolve(yes);
        };
        setState('question');
        placeQuestion(dialog);
        dialog.showModal();
        byId('question-yes').focus();
      });
    },
    end() {
      ended = true;
      const dialog = byId('question');
      replyToQuestion = null;
      if (dialog.open)
        dialog.close();
      byId('vok11').hidden = true;
      byId('vok12')?.remove();
      byId('end-screen').hidden = false;
      byId('new-game').focus();
      setState('ended');
      resolveReady();
    },
    fail(message) {
      if (ended)
        return;
      const failure = byId('failure');
      failure.textContent = message;
      failure.hidden = false;
      page.end();
    },
  };

  // The question stands below the client area: it hides neither the
  // banner nor the dice.
  function placeQuestion(dialog) {
    const area = byId('client-area').getBoundingClientRect();
    dialog.style.left = `${area.left + window.scrollX}px`;
    dialog.style.top = `${area.bottom + window.scrollY + 12}px`;
  }

  function connectQuestion() {
    const dialog = byId('question');
    byId('question-yes').addEventListener('click', () => replyToQuestion?.(true));
    byId('question-no').addEventListener('click', () => replyToQuestion?.(false));
    // Escape does nothing: the question waits for Oui or Non.
    dialog.addEventListener('cancel', (event) => event.preventDefault());
    dialog.addEventListener('keydown', (event) => {
      if (event.key === 'Escape')
        event.preventDefault();
    });
    dialog.addEventListener('close', () => {
      if (replyToQuestion) {
        dialog.showModal();
        byId('question-yes').focus();
      }
    });
  }

  function placeControl(element, area) {
    element.style.left = `${pixels(area.left)}px`;
    element.style.top = `${pixels(area.top)}px`;
    element.style.width = `${pixels(area.width)}px`;
    element.style.height = `${pixels(area.height)}px`;
  }

  function buildControl(layout) {
    let element;
    switch (layout.kind) {
    case 'PushButton':
      element = document.createElement('button');
      element.type = 'button';
      element.textContent = layout.caption;
      break;
    case 'OptionButton':
      element = document.createElement('input');
      element.type = 'radio';
      element.name = 'Option1';
      element.value = layout.caption;
      break;
    case 'Label':
      element = document.createElement('div');
      element.textContent = layout.caption;
      break;
    case 'TextBox':
      element = document.createElement('input');
      element.type = 'text';
      element.value = layout.caption;
      element.spellcheck = false;
      element.autocomplete = 'off';
      break;
    case 'PictureBox':
      element = document.createElement('img');
      element.alt = '';
      element.dataset.orientation = layout.caption;
      element.decoding = 'sync';
      break;
    }
    element.id = elementId(layout.name);
    element.classList.add('control', layout.kind, layout.look);
    placeControl(element, layout.area);
    return element;
  }

  function markerIndex(name) {
    return Number(/\((\d+)\)$/.exec(name)[1]);
  }

  // Of the markers only the selected one is a tab stop, as for any group
  // of option buttons.
  function updateMarkerTabStop() {
    for (const marker of markers)
      marker.tabIndex = marker.checked ? focusPlace.get(marker.id) : -1;
  }

  function buildClientArea(layout) {
    const area = byId('client-area');
    placeControl(area, {left: 0, top: 0, width: layout.area.width, height: layout.area.height});
    area.style.position = 'relative';
    for (const control of layout.controls) {
      const element = buildControl(control);
      area.append(element);
      if (control.kind === 'OptionButton')
        markers[markerIndex(control.name)] = element;
    }
    layout.focusOrder.forEach((name, index) => focusPlace.set(elementId(name), index + 1));
    for (const [id, place] of focusPlace)
      byId(id).tabIndex = place;
    markers[0].checked = true;
    updateMarkerTabStop();
    for (const marker of markers)
      marker.addEventListener('change', updateMarkerTabStop);

    for (let button = 1; button <= 12; ++button) {
      const arrow = byId(`Command${button}`);
      arrow.setAttribute('aria-label', module.arrowAccessibleName(button));
      arrow.addEventListener('click', () => run((g) => g.press(button)));
    }
    markers.forEach((marker, index) => {
      if (index > 0)
        marker.setAttribute('aria-label', module.markerAccessibleName(index));
    });
    for (const {control, name, description} of layout.diagnosticNames) {
      const element = byId(elementId(control));
      element.setAttribute('aria-label', name);
      element.setAttribute('aria-description', description);
    }
    layout.diagnosticButtons.forEach((name, index) =>
      byId(name).addEventListener('click', () => run((g) => g.diagnose(index + 1))));
    byId('Command18').addEventListener('click', () => run((g) => g.quit()));

    for (const label of ['Label4', 'Label5']) {
      const element = byId(label);
      element.setAttribute('role', 'status');
      element.setAttribute('aria-live', 'polite');
    }
    for (let die = 1; die <= 3; ++die) {
      const picture = byId(`Image${die}`);
      picture.addEventListener('error', () =>
        page.fail(`Impossible de lire l’image du dé « ${picture.currentSrc || picture.src} ».`));
    }
  }

  // Menus: the caption's "&" marks the access key, shown underlined.
  function captionNodes(caption) {
    const at = caption.indexOf('&');
    if (at < 0)
      return {nodes: [caption], key: ''};
    const key = caption.charAt(at + 1);
    const underlined = document.createElement('u');
    underlined.textContent = key;
    return {nodes: [caption.slice(0, at), underlined, caption.slice(at + 2)], key: key.toLocaleLowerCase('fr')};
  }

  const menuActions = {
    menurejouer: () => run((g) => g.replay()),
    menuquitter: () => run((g) => g.quit()),
    afficheaide: () => run((g) => g.helpOn()),
    efface_aide: () => run((g) => g.helpOff()),
    menuinfo: () => { if (!busy && !ended) openInfoWindow(); },
    'règles': () => { if (!busy && !ended) showRules(); },
  };

  let openSubmenu = null;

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

  function menuEntry(item) {
    const entry = document.createElement('button');
    entry.type = 'button';
    entry.id = item.name;
    entry.tabIndex = -1;
    entry.setAttribute('role', 'menuitem');
    const {nodes, key} = captionNodes(item.caption);
    entry.append(...nodes);
    entry.dataset.accessKey = key;
    entry.setAttribute('aria-keyshortcuts', `Alt+${key.toLocaleUpperCase('fr')}`);
    return entry;
  }

  // A menu command gives the focus back to the control that had it, as
  // the desktop's menu bar does, before it runs.
  let focusBeforeMenu = null;

  function runMenuItem(name) {
    closeSubmenu();
    focusBeforeMenu?.focus();
    menuActions[name]();
  }

  function buildMenus(items) {
    const bar = byId('menubar');
    const rememberFocus = () => {
      if (!bar.contains(document.activeElement))
        focusBeforeMenu = document.activeElement;
    };
    bar.addEventListener('pointerdown', rememberFocus, true);
    document.addEventListener('keydown', (event) => { if (event.altKey) rememberFocus(); }, true);
    for (const item of items.filter((candidate) => !candidate.menu)) {
      const entry = menuEntry(item);
      const children = items.filter((candidate) => candidate.menu === item.name);
      if (children.length === 0) {
        entry.addEventListener('click', () => runMenuItem(item.name));
        bar.append(entry);
        continue;
      }
      const holder = document.createElement('div');
      holder.className = 'menu-holder';
      const submenu = document.createElement('div');
      submenu.id = `${item.name}-items`;
      submenu.className = 'submenu';
      submenu.hidden = true;
      submenu.dataset.opener = item.name;
      submenu.setAttribute('role', 'menu');
      submenu.setAttribute('aria-labelledby', item.name);
      for (const child of children) {
        const childEntry = menuEntry(child);
        childEntry.removeAttribute('aria-keyshortcuts');
        childEntry.addEventListener('click', () => runMenuItem(child.name));
        submenu.append(childEntry);
      }
      entry.setAttribute('aria-haspopup', 'menu');
      entry.setAttribute('aria-expanded', 'false');
      entry.addEventListener('click', () => (openSubmenu === submenu ? closeSubmenu() : showSubmenu(submenu)));
      holder.append(entry, submenu);
      bar.append(holder);
    }
    document.addEventListener('pointerdown', (event) => {
      if (openSubmenu && !openSubmenu.parentElement.contains(event.target))
        closeSubmenu();
    });
    document.addEventListener('keydown', menuKeys);
  }

  // Alt and the underlined letter opens a menu or runs an item of the bar;
  // in an open menu the letter alone runs its item.
  function menuKeys(event) {
    if (busy || ended || event.ctrlKey || event.metaKey)
      return;
    const key = event.key.toLocaleLowerCase('fr');
    const scope = event.altKey ? byId('menubar').querySelectorAll(':scope > button, :scope > .menu-holder > button')
      : openSubmenu ? openSubmenu.querySelectorAll('button') : [];
    const target = [...scope].find((entry) => entry.dataset.accessKey === key);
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

  function showRules() {
    window.open(game.rulesPath(), '_blank', 'noopener');
  }

  // The info window: one at a time, at its stored place when it opens,
  // moved by its title bar, destroyed by its Ok.
  function bringToFront(element) {
    element.style.zIndex = String(++topLayer);
  }

  function openInfoWindow() {
    let frame = byId('vok12');
    if (!frame) {
      const layout = module.infoWindow();
      frame = buildInfoWindow(layout);
      document.body.append(frame);
      placeFrame(frame, frame.querySelector('.info-client-area'), layout.area);
    }
    bringToFront(frame);
    byId('Commande1').focus();
  }

  function makeInfoLabel(id, text, area, colour, size) {
    const label = document.createElement('div');
    label.id = id;
    label.className = 'info-label';
    label.textContent = text;
    label.style.color = colour;
    label.style.fontSize = points(size);
    placeControl(label, area);
    return label;
  }

  function buildInfoWindow(layout) {
    const frame = document.createElement('section');
    frame.id = 'vok12';
    frame.className = 'window info-window';
    frame.setAttribute('role', 'dialog');
    frame.setAttribute('aria-labelledby', 'vok12-title');
    frame.setAttribute('aria-describedby', 'Etiquette2');

    const title = document.createElement('div');
    title.id = 'vok12-title';
    title.className = 'title-bar';
    title.textContent = layout.title;

    const client = document.createElement('div');
    client.className = 'info-client-area';
    placeControl(client, {left: 0, top: 0, width: layout.area.width, height: layout.area.height});
    const picture = document.createElement('img');
    picture.id = 'vok12-picture';
    picture.alt = '';
    picture.src = 'info.png';
    picture.addEventListener('error', () => page.fail(`Impossible de lire l’image « ${picture.src} ».`));

    const ok = document.createElement('button');
    ok.id = 'Commande1';
    ok.type = 'button';
    ok.textContent = layout.okCaption;
    ok.style.backgroundColor = layout.okColour;
    placeControl(ok, layout.okArea);
    // The main window takes the focus back, as when a window closes on
    // the desktop.
    const focusBefore = document.activeElement;
    ok.addEventListener('click', () => {
      frame.remove();
      if (focusBefore?.isConnected)
        focusBefore.focus();
    });

    client.append(picture,
      makeInfoLabel('Etiquette1', layout.titleText, layout.titleArea, layout.titleColour, layout.titlePoints),
      makeInfoLabel('Etiquette2', layout.notice, layout.noticeArea, layout.noticeColour, layout.noticePoints),
      ok);
    frame.append(title, client);
    frame.addEventListener('pointerdown', () => bringToFront(frame));
    makeDraggable(frame, title);

    return frame;
  }

  function makeDraggable(frame, handle) {
    handle.addEventListener('pointerdown', (event) => {
      if (event.button !== 0)
        return;
      event.preventDefault();
      const startX = event.clientX - frame.offsetLeft;
      const startY = event.clientY - frame.offsetTop;
      handle.setPointerCapture(event.pointerId);
      const move = (moveEvent) => {
        frame.style.left = `${moveEvent.clientX - startX}px`;
        frame.style.top = `${moveEvent.clientY - startY}px`;
      };
      const stop = () => {
        handle.removeEventListener('pointermove', move);
        handle.removeEventListener('pointerup', stop);
        handle.removeEventListener('pointercancel', stop);
      };
      handle.addEventListener('pointermove', move);
      handle.addEventListener('pointerup', stop);
      handle.addEventListener('pointercancel', stop);
    });
  }

  // Moves a window so that its client area stands at the stored place,
  // the page's origin taken as the screen's.
  function placeFrame(frame, client, area) {
    const frameBox = frame.getBoundingClientRect();
    const clientBox = client.getBoundingClientRect();
    frame.style.left = `${pixels(area.left) - (clientBox.left - frameBox.left)}px`;
    frame.style.top = `${pixels(area.top) - (clientBox.top - frameBox.top)}px`;
  }

  // The main window's client area stands at its stored place below the
  // menu bar.
  function placeMainWindow(layout) {
    const frame = byId('vok11');
    placeFrame(frame, byId('client-area'), layout.area);
    frame.addEventListener('pointerdown', () => bringToFront(frame), true);
  }

  function picturesShown() {
    const dice = [1, 2, 3].map((die) => byId(`Image${die}`));
    return Promise.all(dice.map((picture) => picture.decode().catch(() => undefined)));
  }

  async function start() {
    connectQuestion();
    byId('new-game').addEventListener('click', () => location.reload());
    let loaded;
    try {
      module = await createTorvanes({page});
      const layout = module.mainWindow();
      document.title = layout.title;
      byId('vok11-title').textContent = layout.title;
      buildClientArea(layout);
      game = new module.PageGame();
      // The window's Load: the new-game sequence, before the window shows.
      // It names the dice first; the menus and the window's place, which
      // asks for a layout, follow once the pictures' requests have left.
      loaded = run((g) => g.load());
      await Promise.resolve();
      if (ended)
        return;
      buildMenus(layout.menus);
      placeMainWindow(layout);
    } catch (error) {
      const files = ['torvanes.js', 'torvanes.wasm'].map((name) => new URL(name, location.href).href);
      page.fail(`Impossible de démarrer le jeu (${files.join(', ')}) : ${error}`);
      return;
    }
    await loaded;
    if (ended)
      return;
    await picturesShown();
    if (ended)
      return;
    setState('playing');
    byId('Command2').focus();
    resolveReady();
  }

  const torvanes = window.torvanes ?? {};
  torvanes.ready = ready;
  window.torvanes = torvanes;
  start();
})();
