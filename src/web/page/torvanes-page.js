'use strict';
// The page of les torvanes. Its main window comes as static markup, written
// at build time from the layout table shared with the desktop; this script,
// inlined at the end of the page, connects it as the page is parsed, then
// shows the first deal drawn in the page's head, starts the WebAssembly
// module (compiled from the page's head on), has it deal from the same
// draws, carries out the game's display requests, and routes the player's
// clicks to the C++ controller, one event at a time; clicks before the
// module runs do nothing, as during any of its handlers.
// The game survives within its tab: the page keeps it in the tab's
// sessionStorage as the module hands it over after each handler (and as
// the replay question opens), with the info window where it stands; a
// reload, a tab the browser discarded and reloads, a back navigation
// without the back/forward cache or a browser restoring its tabs go on
// with it (the page's head shows its dice, the module restores the rest).
// A new tab deals a new game, and nothing is kept once the game has ended.
// torvanes-fit.js, inlined before this script, fits the windows to phones
// and tablets and shows the die pictures (window.torvanes.showPicture) at
// the density the screen needs.
//
// Each control and menu item carries what its click does (data-action, and
// data-number where the action has one), from the layout table: the page
// runs the info window and the rules itself and hands every other action
// to the controller. The French messages of the failures the page reports
// itself come with the markup too (data-* of vok11).
//
// Element ids, stable for tests and styles:
//   vok11          the main window: vok11-title (its title bar), menu bar, client area
//   menubar        the menu bar; its items carry their names: menujeu, menurejouer,
//                  menuquitter, menuinfo, aide, afficheaide, efface_aide, règles;
//                  a submenu is <name>-items (menujeu-items, aide-items)
//   client-area    the 565 × 236 client area; each control carries its name:
//                  Image1..Image3, Command1..Command18, alea, Label1..Label5,
//                  Text1, Text2, and Option1-k for the marker Option1(k)
//   announcements  what screen readers are told after each handler (a polite
//                  status, out of sight)
//   question       the replay question (a modal <dialog>): question-title,
//                  question-words (what the win changed, its unseen description),
//                  question-prompt, question-yes ("Oui"), question-no ("Non")
//   vok12          the info window: vok12-title (its title bar, dragged to move it),
//                  vok12-picture, Etiquette1, Etiquette2, Commande1 (Ok)
//   end-screen     shown once the game has ended: end-message, new-game
//   failure        the French message naming what failed, in the end screen
// Test hooks: window.torvanes.ready resolves once the first deal is shown
// (or the game has ended); <html data-state> is "loading", "playing",
// "question" or "ended"; <html data-busy> is present while a handler runs;
// <html data-dealt> once the first deal shows.

(() => {
  const byId = (id) => document.getElementById(id);
  // A failure's message, in the words the markup gives for its kind.
  const message = (kind, what) => byId('vok11').dataset[kind].replace('%s', what);

  let game = null;
  let module = null;
  let ended = false;
  let busy = false;
  let replyToQuestion = null;
  let topLayer = 10;
  let lastAnnouncement = '';
  let lastPointerDown = -Infinity;
  const markers = [];
  const firstDraws = window.torvanes.firstDeal.map((die) => die.draw).filter((draw) => draw !== undefined);
  const {kept, keeping} = window.torvanes;
  // The game as the module last handed it over.
  let keptGame = null;
  // How long after a press of the mouse or a touch an announcement waits:
  // Orca cuts short what is being said when it learns of the press, and
  // drops the messages that wait to be said, whenever that is, and it may
  // learn of it after the page has answered the click (Chromium).
  const pointerLead = 1000;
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
      .catch((error) => page.fail(message('unexpectedFailure', error)))
      .finally(() => {
        busy = false;
        delete document.documentElement.dataset.busy;
      });
  }

  // Keeps the game and the info window in the tab; a tab without storage
  // keeps nothing.
  function keep() {
    if (!keptGame)
      return;
    const frame = byId('vok12');
    const info = frame && {left: parseFloat(frame.style.left), top: parseFloat(frame.style.top)};
    try {
      sessionStorage.setItem(keeping.key, JSON.stringify({version: keeping.version, game: keptGame, info}));
    } catch {
      // No storage, or full: the game goes on unkept.
    }
  }

  function forget() {
    keptGame = null;
    try {
      sessionStorage.removeItem(keeping.key);
    } catch {
      // Nothing was kept.
    }
  }

  // A new game under a new version of the site, installed while this game
  // was played: the page reloads, and deals it, rather than deal one with
  // the old version's files. Nothing runs meanwhile.
  function tookUpNewVersion() {
    if (!window.torvanes.newVersionInCharge)
      return false;
    busy = true;
    forget();
    location.reload();
    return true;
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
    // No more than the box holds when typed into: a script may give it more.
    diagnosticOffset() {
      const box = byId('Text2');
      return box.value.slice(0, box.maxLength);
    },
    // How the browser's language writes numbers, or the plain format where
    // its tag is unusable: "C" from a POSIX locale, "", a tag no number
    // format knows.
    numberFormat() {
      try {
        const [language] = Intl.NumberFormat.supportedLocalesOf(navigator.language ?? []);
        if (language)
          return numberFormatOf(language);
      } catch {
        // A tag that is no language tag at all: RangeError.
      }
      return {};
    },
    applicationDirectory() {
      return new URL('.', location.href).href.replace(/\/$/, '');
    },
    // The first deal's draws, made in the page's head, then the browser's
    // own: 53 random bits.
    drawRandom() {
      const first = firstDraws.shift();
      if (first !== undefined)
        return first;
      const [high, low] = crypto.getRandomValues(new Uint32Array(2));
      return ((high >>> 5) * 2 ** 26 + (low >>> 6)) / 2 ** 53;
    },
    // What a move or a deal changed, in the words of the desktop's (the
    // glue's Announcement), for screen readers, in a polite live region.
    // Orca drops a message the same as the one before: a repeated one ends
    // in a no-break space, which it strips before speaking. After a press
    // of the mouse or a touch the message waits (pointerLead); nothing
    // that shows waits for it.
    announce(text) {
      const shown = text === lastAnnouncement ? `${text}\u00a0` : text;
      lastAnnouncement = shown;
      const wait = lastPointerDown + pointerLead - performance.now();
      const say = () => { byId('announcements').textContent = shown; };
      if (wait > 0)
        setTimeout(say, wait);
      else
        say();
    },
    // The replay question, modal as on the desktop (see openQuestion): it
    // opens at once, within the handler that won. `words`, what the win
    // changed (the faces, the counter, the banner), are its description,
    // before its prompt: screen readers say them as the focus enters it, in
    // order, where a live region's message would race with the focus (and
    // Firefox drops one that comes as the page turns inert).
    ask(prompt, title, words) {
      return new Promise((resolve) => {
        const dialog = byId('question');
        byId('question-title').textContent = title;
        byId('question-prompt').textContent = prompt;
        byId('question-words').textContent = words;
        const before = document.documentElement.dataset.state;
        const focusBefore = document.activeElement;
        replyToQuestion = (yes) => {
          if (yes && tookUpNewVersion())
            return;
          replyToQuestion = null;
          closeQuestion(dialog);
          setState(before);
          if (focusBefore?.isConnected)
            focusBefore.focus();
          resolve(yes);
        };
        placeQuestion(dialog);
        openQuestion(dialog);
        setState('question');
      });
    },
    // The game as it stands, to keep in the tab (see keep()).
    keepGame(game) {
      keptGame = game;
      keep();
    },
    end() {
      ended = true;
      forget();
      replyToQuestion = null;
      closeQuestion(byId('question'));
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

  // The symbols and the grouping with which `language` writes numbers,
  // read off numbers that Intl writes in it. Groups are counted in digits,
  // not UTF-16 units: some scripts' digits lie beyond the BMP.
  function numberFormatOf(language) {
    const partsOf = (value, options) => new Intl.NumberFormat(language, options).formatToParts(value);
    const symbol = (parts, type) => parts.find((part) => part.type === type)?.value;
    const large = partsOf(-1234567890.5);
    const groups = large.filter((part) => part.type === 'integer').map((part) => [...part.value].length);
    const groupsFrom = [2, 3, 4, 5, 6, 7].find((digits) => partsOf(10 ** (digits - 1)).some((part) => part.type === 'group'));
    return {
      decimalPoint: symbol(large, 'decimal'),
      groupSeparator: symbol(large, 'group'),
      minusSign: symbol(large, 'minusSign'),
      plusSign: symbol(partsOf(1, {signDisplay: 'always'}), 'plusSign'),
      exponent: symbol(partsOf(1, {notation: 'scientific'}), 'exponentSeparator'),
      zeroDigit: partsOf(0)[0].value.codePointAt(0),
      lastGroupSize: groups.at(-1),
      otherGroupSize: groups.length > 2 ? groups.at(-2) : undefined,
      firstGroupMinimum: groupsFrom && groups.length > 1 ? groupsFrom - groups.at(-1) : undefined,
    };
  }

  // The question stands below the client area: it hides neither the
  // banner nor the dice.
  function placeQuestion(dialog) {
    const area = byId('client-area').getBoundingClientRect();
    dialog.style.left = `${area.left + window.scrollX}px`;
    dialog.style.top = `${area.bottom + window.scrollY + 12}px`;
  }

  // What the question made inert.
  let inertBehindQuestion = [];

  // In front of every window, with the focus on Oui, and modal: the rest of
  // the page takes no pointer from the start (the style) and turns inert,
  // out of reach of the keyboard and of screen readers, once the browser
  // has told them of the focus on Oui. A page turned inert at once (as by
  // showModal) takes Orca's focus out of the window before the question
  // has it, and Orca then says "Oui" alone, without the question box
  // (Firefox). The live region stays: one that comes back with the window
  // does not say the new game's faces (Firefox).
  function openQuestion(dialog) {
    bringToFront(dialog);
    dialog.show();
    byId('question-yes').focus();
    requestAnimationFrame(() => setTimeout(() => {
      if (!dialog.open || inertBehindQuestion.length > 0)
        return;
      const stays = [dialog, byId('announcements')];
      inertBehindQuestion = [...document.body.children].filter((element) => !stays.includes(element) && !element.inert);
      for (const element of inertBehindQuestion)
        element.inert = true;
    }));
  }

  function closeQuestion(dialog) {
    for (const element of inertBehindQuestion)
      element.inert = false;
    inertBehindQuestion = [];
    if (dialog.open)
      dialog.close();
  }

  // Oui and Non take their captions from the module, as the desktop's: the
  // letter after "&" is the access key, shown underlined.
  function captionQuestion({yes, no}) {
    for (const [id, caption] of [['question-yes', yes], ['question-no', no]]) {
      const at = caption.indexOf('&');
      const key = caption[at + 1];
      const button = byId(id);
      const underlined = document.createElement('u');
      underlined.textContent = key;
      button.replaceChildren(caption.slice(0, at), underlined, caption.slice(at + 2));
      button.dataset.accessKey = key.toLocaleLowerCase('fr');
      button.setAttribute('aria-keyshortcuts', `Alt+${key.toLocaleUpperCase('fr')}`);
    }
  }

  // Oui and Non answer to their underlined letter, alone or with Alt, as
  // on the desktop.
  function questionKey(dialog, event) {
    if (event.ctrlKey || event.metaKey)
      return false;
    const key = event.key.toLocaleLowerCase('fr');
    const button = [...dialog.querySelectorAll('button')].find((entry) => entry.dataset.accessKey === key);
    button?.click();
    return button !== undefined;
  }

  function connectQuestion() {
    const dialog = byId('question');
    byId('question-yes').addEventListener('click', () => replyToQuestion?.(true));
    byId('question-no').addEventListener('click', () => replyToQuestion?.(false));
    // A press elsewhere than on its buttons, on the page or in the
    // question, leaves the focus on its button: Enter still answers the
    // default, Oui.
    document.addEventListener('mousedown', (event) => {
      if (replyToQuestion && !event.target.closest?.('#question button'))
        event.preventDefault();
    }, true);
    // Escape does nothing: the question waits for Oui or Non. Tab and
    // Shift+Tab go round its buttons.
    dialog.addEventListener('cancel', (event) => event.preventDefault());
    dialog.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' || questionKey(dialog, event))
        event.preventDefault();
      if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey)
        return;
      const buttons = [...dialog.querySelectorAll('button')];
      const at = buttons.indexOf(document.activeElement);
      event.preventDefault();
      buttons[(at + (event.shiftKey ? buttons.length - 1 : 1)) % buttons.length].focus();
    });
    dialog.addEventListener('close', () => {
      if (replyToQuestion)
        openQuestion(dialog);
    });
  }

  // Areas come in the page's pixels.
  function placeControl(element, area) {
    element.style.left = `${area.left}px`;
    element.style.top = `${area.top}px`;
    element.style.width = `${area.width}px`;
    element.style.height = `${area.height}px`;
  }

  // Of the markers only the selected one is a tab stop, as for any group
  // of option buttons; the document's order is the tab order.
  function updateMarkerTabStop() {
    for (const marker of markers)
      marker.tabIndex = marker.checked ? 0 : -1;
  }

  // The client area's controls, names and places come with the markup.
  function connectClientArea() {
    for (const marker of document.querySelectorAll('#client-area input[type=radio]'))
      markers[Number(marker.dataset.marker)] = marker;
    updateMarkerTabStop();
    for (const marker of markers)
      marker.addEventListener('change', updateMarkerTabStop);

    for (const control of document.querySelectorAll('#client-area [data-action]'))
      control.addEventListener('click', () => act(control));

    for (let die = 1; die <= 3; ++die) {
      const picture = byId(`Image${die}`);
      const failed = () => page.fail(message('unreadableDiePicture', picture.currentSrc || picture.src));
      picture.addEventListener('error', failed);
      // The page's head gave it its first picture: that may have failed
      // already.
      if (picture.src && picture.complete && picture.naturalWidth === 0)
        failed();
    }
  }

  // The windows that the page opens itself; the game's handlers run
  // every other action.
  const pageActions = {
    openInfo: () => openInfoWindow(),
    showRules: () => showRules(),
  };

  function act(control) {
    const {action, number} = control.dataset;
    if (action === 'replay' && !busy && !ended && tookUpNewVersion())
      return;
    if (!(action in pageActions))
      run((g) => g.act(action, Number(number ?? 0)));
    else if (!busy && !ended)
      pageActions[action]();
  }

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

  // A menu command gives the focus back to the control that had it, as
  // the desktop's menu bar does, before it runs.
  let focusBeforeMenu = null;

  function runMenuItem(entry) {
    closeSubmenu();
    focusBeforeMenu?.focus();
    act(entry);
  }

  // The menus come with the markup; a menu entry's id names its command.
  function connectMenus() {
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

  // Alt and the underlined letter opens a menu or runs an item of the bar;
  // in an open menu the letter alone runs its item.
  function menuKeys(event) {
    if (busy || ended || event.defaultPrevented || event.ctrlKey || event.metaKey)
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

  // `place`, where given, is where a kept info window stood.
  function openInfoWindow(place) {
    let frame = byId('vok12');
    if (!frame) {
      const layout = module.infoWindow();
      frame = buildInfoWindow(layout);
      document.body.append(frame);
      placeFrame(frame, frame.querySelector('.info-client-area'), layout.area);
      if (Number.isFinite(place?.left) && Number.isFinite(place?.top)) {
        frame.style.left = `${place.left}px`;
        frame.style.top = `${place.top}px`;
      }
    }
    bringToFront(frame);
    byId('Commande1').focus();
    keep();
  }

  // A font of the layout table, bold, with the page's script face after it.
  function makeInfoLabel(id, text, area, colour, font) {
    const label = document.createElement('div');
    label.id = id;
    label.className = 'info-label';
    label.textContent = text;
    label.style.color = colour;
    label.style.fontFamily = `"${font.family}", "torvanes artist", cursive`;
    label.style.fontSize = `${font.points}pt`;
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
    ok.style.borderColor = layout.okEdgeColour;
    placeControl(ok, layout.okArea);
    // The main window takes the focus back, as when a window closes on
    // the desktop.
    const focusBefore = document.activeElement;
    ok.addEventListener('click', () => {
      frame.remove();
      keep();
      if (focusBefore?.isConnected)
        focusBefore.focus();
    });

    client.append(picture,
      makeInfoLabel('Etiquette1', layout.titleText, layout.titleArea, layout.titleColour, layout.titleFont),
      makeInfoLabel('Etiquette2', layout.notice, layout.noticeArea, layout.noticeColour, layout.noticeFont),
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
        keep();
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
    frame.style.left = `${area.left - (clientBox.left - frameBox.left)}px`;
    frame.style.top = `${area.top - (clientBox.top - frameBox.top)}px`;
  }

  function picturesShown() {
    const dice = [1, 2, 3].map((die) => byId(`Image${die}`));
    return Promise.all(dice.map((picture) => picture.decode().catch(() => undefined)));
  }

  // The desktop's typefaces, once the dice show: they never hold back the
  // first dice. The window's boxes are of fixed size, so only glyphs change.
  const fonts = [
    ['torvanes sans', 'fonts/LiberationSans-Bold.woff2', {weight: '700'}],
    ['torvanes artist', 'fonts/Z003-MediumItalic.woff2', {}],
  ];

  function loadFonts() {
    for (const [family, file, descriptors] of fonts)
      document.fonts.add(new FontFace(family, `url("${file}") format("woff2")`, {display: 'swap', ...descriptors}));
  }

  function startFailed(error) {
    const files = ['torvanes.js', 'torvanes.wasm'].map((name) => new URL(name, location.href).href);
    page.fail(`Impossible de démarrer le jeu (${files.join(', ')}) : ${error}`);
  }

  // The module is compiled as it arrives, from the page's head on
  // (window.torvanes.compiled); the loader only instantiates it.
  function instantiateCompiled(imports, receiveInstance) {
    window.torvanes.compiled
      .then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) => receiveInstance(instance, wasm)))
      .catch(startFailed);
    return {};
  }

  // Everything that needs no module, as soon as the markup is parsed.
  function connectWindow() {
    connectQuestion();
    byId('new-game').addEventListener('click', () => location.reload());
    connectClientArea();
    connectMenus();
    // The style places the main window, at its client area's stored place.
    const mainWindow = byId('vok11');
    mainWindow.addEventListener('pointerdown', () => bringToFront(mainWindow), true);
    document.addEventListener('pointerdown', () => { lastPointerDown = performance.now(); }, true);
  }

  // The first deal, shown from the page's head on as the controller will
  // deal it from the same draws, now at the density the screen needs.
  function showFirstDeal() {
    window.torvanes.firstDeal.forEach(({picture, doubleSizePicture, name}, index) =>
      page.showDie(index + 1, picture, doubleSizePicture, name));
  }

  // Once the first deal's pictures are on screen: the module's start-up,
  // one long task, never holds back their frame. A hidden page paints no
  // frame and waits for none.
  async function firstDealPainted() {
    await picturesShown();
    if (document.visibilityState === 'visible')
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
  }

  // The window's Load, the new-game sequence, once the module runs.
  async function deal() {
    try {
      await firstDealPainted();
      await window.torvanes.loader;
      module = await createTorvanes({page, instantiateWasm: instantiateCompiled});
      game = new module.PageGame();
      captionQuestion(module.questionCaptions());
    } catch (error) {
      startFailed(error);
      return;
    }
    // The Load shows the dice already shown, even while a deal already won
    // asks its question; so does the restoring of a kept game, its info
    // window open first, as the question may be waiting for the player.
    // A kept game that the module does not take back is dealt anew.
    const restoring = kept !== null && game.canRestore(kept.game);
    if (restoring && kept.info)
      openInfoWindow(kept.info);
    await run((g) => (restoring ? g.restore(kept.game) : g.load()));
    if (ended)
      return;
    await picturesShown();
    if (ended)
      return;
    setState('playing');
    byId('Command2').focus();
    resolveReady();
    loadFonts();
  }

  const torvanes = window.torvanes ?? {};
  torvanes.ready = ready;
  window.torvanes = torvanes;
  connectWindow();
  showFirstDeal();
  deal();
})();
