'use strict';
// Fits the game's windows to the screen on phones, tablets and browser
// windows too small for the desktop layout. It finds the windows by their
// ids, whoever built them, and leaves the page as it was wherever a window
// with a mouse holds the main window at its stored place
// (torvanes-page.css sets --desktop-layout there).
//
// Elsewhere <html data-fit> is set and:
//   - the main window (vok11) is scaled uniformly to the largest size that
//     fits the screen (at most 1 without a touch screen) and centred;
//   - the info window (vok12) is scaled to fit too, no larger than the main
//     window, kept at its stored place but moved inside the screen, as is
//     the replay question (question);
//   - the die pictures are the double-size ones where the scale times the
//     device pixel ratio is over 1;
//   - a long press on the main window opens no context menu.
// Rotating the device or resizing the window fits them all again.
//
// On any touch screen, fitted or not, a finger need not hit an arrow
// exactly (a mouse still must). A tap anywhere in the client area that
// lands on no control presses the arrow it is within `tapReach` of (the
// nearest, should two be), else, on a die's picture, the arrow of the
// quarter it lands on (the picture cut along its diagonals: the top
// quarter turns the die up, the left one left...). A swipe that starts
// there and runs at least `swipeLength` CSS pixels within 30 degrees of
// one direction presses the arrow that turns that die that way, even
// from an arrow. Controls (the arrows themselves, the markers while help
// shows them) take their own taps.
//
// The page shows a die picture through window.torvanes.showPicture.

(() => {
  const root = document.documentElement;
  const byId = (id) => document.getElementById(id);
  const touchScreen = matchMedia('(pointer: coarse)');
  // Each die picture shown, with its two files.
  const pictureFiles = new Map();
  let scale = 1;

  const desktopLayout = () => getComputedStyle(root).getPropertyValue('--desktop-layout').trim() === '1';
  const screenSize = () => [root.clientWidth, root.clientHeight];

  // The largest scale at which an element's box fits the screen; a few
  // ten-thousandths less, so that rounding never makes it overflow.
  function largestScale(element) {
    const [width, height] = screenSize();
    const fit = Math.min(width / element.offsetWidth, height / element.offsetHeight);
    return Math.floor(fit * 10000) / 10000;
  }

  // The desktop layout leaves the choice to the browser, by its pixel
  // ratio alone. Elsewhere one file is offered: the double-size one is
  // described as 2 "w" wide for a size of 1 px, that is at density 2,
  // since beside a lone "2x" the browser would still take src at a ratio
  // of 1.
  function pictureSources(path, doubleSizePath) {
    if (!root.hasAttribute('data-fit'))
      return {srcset: `${path} 1x, ${doubleSizePath} 2x`, sizes: null};
    if (scale * devicePixelRatio > 1)
      return {srcset: `${doubleSizePath} 2w`, sizes: '1px'};
    return {srcset: `${path} 1x`, sizes: null};
  }

  function setSources(picture, [path, doubleSizePath]) {
    const {srcset, sizes} = pictureSources(path, doubleSizePath);
    if (picture.getAttribute('sizes') !== sizes) {
      if (sizes === null)
        picture.removeAttribute('sizes');
      else
        picture.setAttribute('sizes', sizes);
    }
    if (picture.srcset !== srcset)
      picture.srcset = srcset;
  }

  function showPicture(picture, path, doubleSizePath) {
    pictureFiles.set(picture, [path, doubleSizePath]);
    setSources(picture, [path, doubleSizePath]);
    // Setting the same address again would load it anew.
    if (picture.getAttribute('src') !== path)
      picture.src = path;
  }

  function updatePictures() {
    for (const [picture, files] of pictureFiles)
      setSources(picture, files);
  }

  // Moves a window (placed by its left and top) so that it lies inside the
  // screen, as much of it as the screen can hold.
  function keepInside(frame) {
    const box = frame.getBoundingClientRect();
    const [width, height] = screenSize();
    const left = Math.max(0, Math.min(box.left, width - box.width));
    const top = Math.max(0, Math.min(box.top, height - box.height));
    const style = getComputedStyle(frame);
    frame.style.left = `${parseFloat(style.left) + left - box.left}px`;
    frame.style.top = `${parseFloat(style.top) + top - box.top}px`;
  }

  // The info window keeps its client area's corner where it stands while
  // its scale changes, then moves inside the screen.
  function fitInfoWindow() {
    const frame = byId('vok12');
    if (!frame)
      return;
    const infoScale = root.hasAttribute('data-fit') ? String(Math.min(scale, largestScale(frame))) : '';
    if (infoScale !== root.style.getPropertyValue('--info-scale')) {
      const corner = (frame.querySelector('.info-client-area') ?? frame).getBoundingClientRect();
      root.style.setProperty('--info-scale', infoScale);
      const moved = (frame.querySelector('.info-client-area') ?? frame).getBoundingClientRect();
      const style = getComputedStyle(frame);
      frame.style.left = `${parseFloat(style.left) + corner.left - moved.left}px`;
      frame.style.top = `${parseFloat(style.top) + corner.top - moved.top}px`;
    }
    if (root.hasAttribute('data-fit'))
      keepInside(frame);
  }

  function fitQuestion() {
    const question = byId('question');
    if (question?.open && root.hasAttribute('data-fit'))
      keepInside(question);
  }

  function fitMainWindow() {
    const frame = byId('vok11');
    if (!frame || frame.offsetWidth === 0)
      return;
    scale = largestScale(frame);
    if (!touchScreen.matches)
      scale = Math.min(scale, 1);
    const [width, height] = screenSize();
    root.style.setProperty('--fit-scale', String(scale));
    root.style.setProperty('--fit-left', `${Math.max(0, (width - frame.offsetWidth * scale) / 2)}px`);
    root.style.setProperty('--fit-top', `${Math.max(0, (height - frame.offsetHeight * scale) / 2)}px`);
  }

  function fit() {
    const wanted = !desktopLayout();
    if (wanted !== root.hasAttribute('data-fit'))
      root.toggleAttribute('data-fit', wanted);
    if (wanted)
      fitMainWindow();
    else
      scale = 1;
    updatePictures();
    fitInfoWindow();
    fitQuestion();
  }

  // A window that opens (the info window is built anew each time, the
  // question is shown) is fitted before it is painted.
  function watchWindows() {
    new MutationObserver((records) => {
      if (records.some((record) => record.addedNodes.length > 0))
        fit();
    }).observe(document.body, {childList: true});
    new MutationObserver(fit).observe(document.body, {subtree: true, attributes: true, attributeFilter: ['open', 'hidden']});
    const frame = byId('vok11');
    if (frame)
      new ResizeObserver(fit).observe(frame);
    addEventListener('resize', fit);
  }

  // A long press on the board opens no menu of the browser; the mouse's
  // right button keeps its own.
  let lastPointer = 'mouse';
  addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; }, true);
  addEventListener('contextmenu', (event) => {
    if (lastPointer === 'touch' && event.target instanceof Element && event.target.closest('#vok11'))
      event.preventDefault();
  });

  // Taps and swipes of a finger on the board, in the window's own pixels
  // (the client area's, unscaled) unless told.
  const tapReach = 23;
  const swipeLength = 30;  // CSS pixels
  const tapSlop = 10;  // CSS pixels: a finger that moves less taps
  const swipeSlant = Math.tan(Math.PI / 6);

  const boxOf = (element) => {
    const left = element.offsetLeft;
    const top = element.offsetTop;
    return {left, top, right: left + element.offsetWidth, bottom: top + element.offsetHeight};
  };
  const centreOf = (box) => [(box.left + box.right) / 2, (box.top + box.bottom) / 2];
  const distanceTo = (box, [x, y]) =>
    Math.hypot(Math.max(box.left - x, 0, x - box.right), Math.max(box.top - y, 0, y - box.bottom));
  // Where a move [dx, dy] goes, along its longer axis.
  const directionOf = ([dx, dy]) => (Math.abs(dy) >= Math.abs(dx) ? (dy < 0 ? 'up' : 'down') : (dx < 0 ? 'left' : 'right'));

  // The board as the layout places it: each die's picture and its four
  // arrows, by the way each turns it (the markup's data-die and data-turn,
  // from the coupling table).
  function board() {
    const dice = [1, 2, 3].map((die) => ({box: boxOf(byId(`Image${die}`)), arrows: {}}));
    const arrows = [...document.querySelectorAll('#client-area button[data-action="press"]')].map((element) => {
      const die = dice[Number(element.dataset.die) - 1];
      die.arrows[element.dataset.turn] = element;
      return {element, box: boxOf(element), die};
    });
    return {dice, arrows};
  }

  // The arrow that a finger at `point` means, and its die; or nothing.
  function arrowAt(point) {
    const {dice, arrows} = board();
    let nearest = null;
    for (const arrow of arrows) {
      const distance = distanceTo(arrow.box, point);
      if (distance <= tapReach && (!nearest || distance < nearest.distance))
        nearest = {...arrow, distance};
    }
    if (nearest)
      return nearest;
    const die = dice.find(({box}) => distanceTo(box, point) === 0);
    if (!die)
      return null;
    const [cx, cy] = centreOf(die.box);
    return {element: die.arrows[directionOf([point[0] - cx, point[1] - cy])], die};
  }

  // An event's place in the client area's own pixels.
  function clientPoint(event) {
    const area = byId('client-area');
    const box = area.getBoundingClientRect();
    const areaScale = box.width / area.offsetWidth;
    return [(event.clientX - box.left) / areaScale, (event.clientY - box.top) / areaScale];
  }

  function watchFingers() {
    const area = byId('client-area');
    if (!area)
      return;
    let start = null;
    // A touch that the browser gives to an arrow (it may, to the arrow
    // nearest the finger) can still be a swipe; its tap is the arrow's own.
    // A second finger (a pinch) ends the gesture.
    area.addEventListener('pointerdown', (event) => {
      start = null;
      if (event.pointerType !== 'touch' || !event.isPrimary)
        return;
      const control = event.target.closest('button, input');
      const arrow = control ? board().arrows.find(({element}) => element === control) : arrowAt(clientPoint(event));
      if (arrow)
        start = {x: event.clientX, y: event.clientY, arrow, onArrow: control !== null};
    });
    // Nor is a gesture that the browser takes, or a long press, which asks
    // for the browser's menu, a tap or a swipe.
    area.addEventListener('pointercancel', () => { start = null; });
    area.addEventListener('contextmenu', () => { start = null; });
    area.addEventListener('pointerup', (event) => {
      if (!start || !event.isPrimary)
        return;
      const {arrow, onArrow} = start;
      const moved = [event.clientX - start.x, event.clientY - start.y];
      start = null;
      const [along, across] = Math.abs(moved[0]) >= Math.abs(moved[1]) ? moved.map(Math.abs) : moved.map(Math.abs).reverse();
      if (along < tapSlop) {
        if (!onArrow)
          arrow.element.click();
      } else if (along >= swipeLength && across <= along * swipeSlant) {
        arrow.die.arrows[directionOf(moved)].click();
      }
    });
  }

  const torvanes = window.torvanes ?? {};
  torvanes.showPicture = showPicture;
  window.torvanes = torvanes;
  // The windows are looked for once the page's markup is all there,
  // however early this script runs.
  const start = () => {
    fit();
    watchWindows();
    watchFingers();
  };
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', start, {once: true});
  else
    start();
})();
