// Taps and swipes: on a touch screen a finger need not hit an arrow exactly
// (docs/web-edition.md, "Taps and swipes").

import {byId} from './dom.js';

// Taps and swipes of a finger on the board, in the window's own pixels
// (the client area's, unscaled) unless told.
const tapReach = 23;
const swipeLength = 30;  // CSS pixels
const tapSlop = 10;  // CSS pixels: a finger that moves less taps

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

// A tap anywhere in the client area that lands on no control presses the
// arrow it is within `tapReach` of (the nearest, should two be), else, on
// a die's picture, the arrow of the quarter it lands on (the picture cut
// along its diagonals: the top quarter turns the die up, the left one
// left...). A swipe that starts there and runs at least `swipeLength` CSS
// pixels within 30 degrees of one direction presses the arrow that turns
// that die that way, even from an arrow. Controls (the arrows themselves,
// the markers while help shows them) take their own taps.
function watchFingers() {
  const area = byId('client-area');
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
    } else if (along >= swipeLength && across <= along * Math.tan(Math.PI / 6)) {  // within 30 degrees
      arrow.die.arrows[directionOf(moved)].click();
    }
  });
}

// A long press on the board opens no menu of the browser; the mouse's
// right button keeps its own.
function keepLongPressesOnTheBoard() {
  let lastPointer = 'mouse';
  addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; }, true);
  addEventListener('contextmenu', (event) => {
    if (lastPointer === 'touch' && event.target instanceof Element && event.target.closest('#vok11'))
      event.preventDefault();
  });
}

export function connectTouch() {
  keepLongPressesOnTheBoard();
  watchFingers();
}
