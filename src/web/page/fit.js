// The windows fitted to phones, tablets and small windows, and the die pictures
// at the density they need (docs/web-edition.md, "On phones and tablets").

import {byId} from './dom.js';

const root = () => document.documentElement;
// Each die picture shown, with its two files.
const pictureFiles = new Map();
let scale = 1;

const desktopLayout = () => getComputedStyle(root()).getPropertyValue('--desktop-layout').trim() === '1';
const screenSize = () => [root().clientWidth, root().clientHeight];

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
  if (!root().hasAttribute('data-fit'))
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

export function showPicture(picture, path, doubleSizePath) {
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

// Moves a window, placed by its left and top, by (dx, dy) pixels.
function moveBy(frame, dx, dy) {
  const style = getComputedStyle(frame);
  frame.style.left = `${parseFloat(style.left) + dx}px`;
  frame.style.top = `${parseFloat(style.top) + dy}px`;
}

// Moves a window so that it lies inside the screen, as much of it as the
// screen can hold.
function keepInside(frame) {
  const box = frame.getBoundingClientRect();
  const [width, height] = screenSize();
  const left = Math.max(0, Math.min(box.left, width - box.width));
  const top = Math.max(0, Math.min(box.top, height - box.height));
  moveBy(frame, left - box.left, top - box.top);
}

// The info window keeps its client area's corner where it stands while
// its scale changes, then moves inside the screen.
function fitInfoWindow() {
  const frame = byId('vok12');
  if (!frame)
    return;
  const infoScale = root().hasAttribute('data-fit') ? String(Math.min(scale, largestScale(frame))) : '';
  if (infoScale !== root().style.getPropertyValue('--info-scale')) {
    const clientArea = () => (frame.querySelector('.info-client-area') ?? frame).getBoundingClientRect();
    const corner = clientArea();
    root().style.setProperty('--info-scale', infoScale);
    const moved = clientArea();
    moveBy(frame, corner.left - moved.left, corner.top - moved.top);
  }
  if (root().hasAttribute('data-fit'))
    keepInside(frame);
}

function fitQuestion() {
  const question = byId('question');
  if (question?.open && root().hasAttribute('data-fit'))
    keepInside(question);
}

function fitMainWindow() {
  const frame = byId('vok11');
  if (!frame || frame.offsetWidth === 0)
    return;
  scale = largestScale(frame);
  if (!matchMedia('(pointer: coarse)').matches)
    scale = Math.min(scale, 1);
  const [width, height] = screenSize();
  root().style.setProperty('--fit-scale', String(scale));
  root().style.setProperty('--fit-left', `${Math.max(0, (width - frame.offsetWidth * scale) / 2)}px`);
  root().style.setProperty('--fit-top', `${Math.max(0, (height - frame.offsetHeight * scale) / 2)}px`);
}

function fit() {
  const wanted = !desktopLayout();
  if (wanted !== root().hasAttribute('data-fit'))
    root().toggleAttribute('data-fit', wanted);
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

// The windows are looked for once the page's markup is all there.
export function connectFitting() {
  fit();
  watchWindows();
}
