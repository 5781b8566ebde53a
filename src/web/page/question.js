// The replay question, modal as on the desktop: nothing else reaches the page
// until it is answered. Its markup, Oui and Non with their keys, is the build's.

import {bringToFront, byId, setState, state} from './dom.js';

// Set while the question waits: answers it.
let reply = null;
// What the question made inert.
let inertBehindQuestion = [];

// The question stands below the client area: it hides neither the banner
// nor the dice.
function placeQuestion(dialog) {
  const area = byId('client-area').getBoundingClientRect();
  dialog.style.left = `${area.left + window.scrollX}px`;
  dialog.style.top = `${area.bottom + window.scrollY + 12}px`;
}

// The rest of the page takes no pointer from the start (the style) and
// turns inert, out of reach of the keyboard and of screen readers, once
// the browser has told them of the focus on Oui. A page turned inert at
// once (as by showModal) takes Orca's focus out of the window before the
// question has it, and Orca then says "Oui" alone, without the question
// box (Firefox). The live region stays: one that comes back with the
// window does not say the new game's faces (Firefox).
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

export function closeQuestion() {
  reply = null;
  for (const element of inertBehindQuestion)
    element.inert = false;
  inertBehindQuestion = [];
  const dialog = byId('question');
  if (dialog.open)
    dialog.close();
}

// Asks `prompt` under `title`; `words`, what the win changed (the faces,
// the counter, the banner), are its description, before its prompt:
// screen readers say them as the focus enters it, in order, where a live
// region's message would race with the focus (and Firefox drops one that
// comes as the page turns inert). Resolves to true for Oui, unless
// `leavesForYes()` says that Oui leaves the page (a reload), which leaves
// the question as it stands meanwhile.
export function askQuestion(prompt, title, words, leavesForYes) {
  return new Promise((resolve) => {
    const dialog = byId('question');
    byId('question-title').textContent = title;
    byId('question-prompt').textContent = prompt;
    byId('question-words').textContent = words;
    const stateBefore = state();
    const focusBefore = document.activeElement;
    reply = (yes) => {
      if (yes && leavesForYes())
        return;
      closeQuestion();
      setState(stateBefore);
      if (focusBefore?.isConnected)
        focusBefore.focus();
      resolve(yes);
    };
    placeQuestion(dialog);
    openQuestion(dialog);
    setState('question');
  });
}

// Oui and Non answer to their underlined letter, alone or with Alt, as on
// the desktop.
function answerByAccessKey(dialog, event) {
  if (event.ctrlKey || event.metaKey)
    return false;
  const key = event.key.toLocaleLowerCase('fr');
  const button = [...dialog.querySelectorAll('button')].find((entry) => entry.dataset.accessKey === key);
  button?.click();
  return button !== undefined;
}

// Tab and Shift+Tab go round the question's buttons.
function moveFocusRound(dialog, event) {
  const buttons = [...dialog.querySelectorAll('button')];
  const at = buttons.indexOf(document.activeElement);
  event.preventDefault();
  buttons[(at + (event.shiftKey ? buttons.length - 1 : 1)) % buttons.length].focus();
}

export function connectQuestion() {
  const dialog = byId('question');
  byId('question-yes').addEventListener('click', () => reply?.(true));
  byId('question-no').addEventListener('click', () => reply?.(false));
  // A press elsewhere than on its buttons, on the page or in the question,
  // leaves the focus on its button: Enter still answers the default, Oui.
  document.addEventListener('mousedown', (event) => {
    if (reply && !event.target.closest?.('#question button'))
      event.preventDefault();
  }, true);
  // Escape does nothing: the question waits for Oui or Non.
  dialog.addEventListener('cancel', (event) => event.preventDefault());
  dialog.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' || answerByAccessKey(dialog, event))
      event.preventDefault();
    if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey)
      moveFocusRound(dialog, event);
  });
  dialog.addEventListener('close', () => {
    if (reply)
      openQuestion(dialog);
  });
}
